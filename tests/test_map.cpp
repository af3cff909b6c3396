/*
 * Checks Map, a balanced search tree, against expected shapes, against a std::map that receives
 * the same operations, and with a key type whose copies can be made to fail. MapInspector reads
 * the nodes directly, so the tests can also check the stored balance factors and the key order,
 * which the public methods do not show. Random tests apply an operation to map and model, inspect
 * the tree and compare keys and values in order. Their generators have fixed seeds, so a failure
 * returns at the same step on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/map.h"

// Reads the tree of a map; a friend of Map.
template <typename M>
struct MapInspector {
    using Node = typename M::BSTNode;

    // "k" for a leaf, "k(left,right)" otherwise, "-" for a missing child.
    static std::string shape(const M& map) { return shapeOf(map.root); }

    // Checks every balance factor and the key order; returns the node count.
    static int checkTree(const M& map) {
        std::vector<int> keys;
        int height = 0;
        // One pass collects the keys from left to right, measures the height and counts the nodes.
        int nodes = check(map.root, keys, height);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        // is_sorted accepts equal neighbours, so repeated keys need a check of their own.
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "duplicate key";
        EXPECT_EQ(nodes, map.size());
        return nodes;
    }

    // Runs the rebalancing of `slot` on a hand-built tree given in the
    // insertion order of its keys and the balance factors to store.
    static std::string rebalance(const std::vector<std::pair<int, int>>& keysAndBf, bool left) {
        qob::detail::Arena<Node> nodes;
        Node* root = nullptr;
        // The nodes are hung in without any rotation, so the order of the keys alone fixes the
        // shape and the first key becomes the root.
        for (auto [key, bf] : keysAndBf) insertPlain(nodes, root, key, bf);
        if (left) {
            // The root pointer itself is changed: a tree that began with 5 on top comes back with
            // 3 there, and the text is read from the new root.
            M::fixLeftImbalance(root);
        } else {
            M::fixRightImbalance(root);
        }
        return shapeOf(root) + " bf " + bfsOf(root);
    }

private:
    static std::string shapeOf(const Node* node) {
        if (node == nullptr) return "-";
        std::string key = std::to_string(node->key);
        // Both children must be missing for the short form; with one child the other is written as
        // "-", as in "5(-,8)".
        if (node->left == nullptr && node->right == nullptr) return key;
        return key + "(" + shapeOf(node->left) + "," + shapeOf(node->right) + ")";
    }

    static std::string bfsOf(const Node* node) {
        if (node == nullptr) return "";
        // The entries come in key order with a blank after each, which is why the expected texts
        // end in a blank.
        return bfsOf(node->left) + std::to_string(node->key) + ":" + std::to_string(node->bf) +
               " " + bfsOf(node->right);
    }

    static int check(const Node* node, std::vector<int>& keys, int& height) {
        if (node == nullptr) {
            // An empty subtree has height 0 and a leaf height 1, so a node with a single leaf
            // below it has a factor of 1 or -1.
            height = 0;
            return 0;
        }
        int leftHeight, rightHeight;
        int n = check(node->left, keys, leftHeight);
        // The key is added between the two recursive calls, which is what puts the keys in the
        // order a sorted tree must show.
        keys.push_back(node->key);
        n += 1 + check(node->right, keys, rightHeight);
        // The factor is the right height minus the left, so a negative one leans left. The stored
        // value is compared with measured heights, because a wrong factor may do no visible harm
        // until a later insertion.
        EXPECT_EQ(node->bf, rightHeight - leftHeight) << "at key " << node->key;
        EXPECT_LE(std::abs(node->bf), 1) << "at key " << node->key;
        height = 1 + std::max(leftHeight, rightHeight);
        return n;
    }

    // The slot is a reference to the parent's link, or to the root, so filling it attaches the new
    // node. Equal keys would go to the right.
    static void insertPlain(qob::detail::Arena<Node>& nodes, Node*& slot, int key, int bf) {
        if (slot == nullptr) {
            slot = nodes.make(key, 0, bf, nullptr, nullptr);
        } else {
            insertPlain(nodes, key < slot->key ? slot->left : slot->right, key, bf);
        }
    }
};

namespace {

using IntMap = Map<int, int>;
using Inspect = MapInspector<IntMap>;

IntMap mapOf(const std::vector<int>& keys) {
    IntMap map;
    // Tests below rely on the value being ten times the key.
    for (int k : keys) map.put(k, k * 10);
    return map;
}

std::vector<int> keysOf(const IntMap& map) {
    std::vector<int> keys;
    for (int k : map) keys.push_back(k);
    return keys;
}

TEST(Map, InsertionShapes) {
    struct Case {
        std::vector<int> keys;
        std::string shape;
    };
    // In the case 5, 2, 8, 1, 4, 3 the last key goes below 4, so 5 leans left by two while 2 leans
    // right. The 4 moves to the top, hands its left child 3 to 2, and leaves 5 without a left
    // child: "4(2(1,3),5(-,8))".
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, "4(2(1,3),6(5,7))"},
        {{7, 6, 5, 4, 3, 2, 1}, "4(2(1,3),6(5,7))"},
        {{3, 1, 2}, "2(1,3)"},                     // left-right
        {{1, 3, 2}, "2(1,3)"},                     // right-left
        {{5, 2, 8, 1, 4, 3}, "4(2(1,3),5(-,8))"},  // left-right, inner child leans left
        {{5, 2, 8, 1, 3, 4}, "3(2(1,-),5(4,8))"},  // left-right, inner child leans right
        {{2, 1, 5, 4, 7, 3}, "4(2(1,3),5(-,7))"},  // right-left, inner child leans left
        {{2, 1, 6, 4, 7, 5}, "4(2(1,-),6(5,7))"},  // right-left, inner child leans right
        {{2, 1, 5, 4, 7, 6}, "5(2(1,4),7(6,-))"},  // right-right
    };
    for (const Case& c : cases) {
        IntMap map = mapOf(c.keys);
        EXPECT_EQ(Inspect::shape(map), c.shape);
        // The shape does not show the stored balance factors, so they are checked separately.
        Inspect::checkTree(map);
    }
}

TEST(Map, BalanceHoldsAfterEveryInsertion) {
    std::mt19937 rng(7);
    IntMap random, ascending;
    std::map<int, int> model;
    for (int i = 0; i < 3000; i++) {
        // With 3000 draws from 2000 keys many puts hit an existing key, so the expected size comes
        // from the model and not from i.
        int key = static_cast<int>(rng() % 2000);
        random.put(key, i);
        model[key] = i;
        // Ascending keys always land at the far right, which keeps the rebalancing on one side of
        // the tree.
        ascending.put(i, i);
        ASSERT_EQ(Inspect::checkTree(random), static_cast<int>(model.size())) << "after " << i;
        ASSERT_EQ(Inspect::checkTree(ascending), i + 1);
    }
}

// Rising keys take a short way in past the largest key, along a right edge
// kept between them; keys below it, the largest again, removes, copies and
// clear must leave that way pointing right.
TEST(Map, RisingKeysWithStragglers) {
    std::mt19937 rng(9);
    IntMap map;
    std::map<int, int> model;
    // The next rising key. It is not reset by removes or by clear, so later rising keys still
    // exceed everything in the map.
    int next = 0;
    for (int i = 0; i < 6000; i++) {
        int key = next;
        bool removing = false;
        switch (rng() % 12) {
            case 0:
                // Adding 1 also keeps the divisor from being zero before the first rising key.
                key = static_cast<int>(rng() % (next + 1));
                break;  // below the largest
            case 1:
                key = next - 1;
                break;  // the largest again
            case 2:
                key = static_cast<int>(rng() % (next + 1));
                removing = true;
                break;
            case 3:
                // On an empty map this asks to remove a key that is absent, which must change
                // nothing.
                key = model.empty() ? 0 : model.rbegin()->first;
                removing = true;
                break;
            default:
                // Eight of the twelve draws come here, so runs of rising keys are common and the
                // other cases interrupt them.
                next++;
        }
        if (removing) {
            map.remove(key);
            model.erase(key);
        } else {
            map.put(key, i);
            model[key] = i;
        }
        // The map carries on as a copy of itself, so the following insertions work on copied nodes
        // and must not use a link into the old tree.
        if (i % 500 == 0) map = IntMap(map);
        if (i == 3000) {
            map.clear();
            model.clear();
        }
        ASSERT_EQ(Inspect::checkTree(map), static_cast<int>(model.size())) << "after " << i;
    }
    std::vector<int> expected;
    for (const auto& entry : model) {
        expected.push_back(entry.first);
        EXPECT_EQ(map[entry.first], entry.second);
    }
    EXPECT_EQ(keysOf(map), expected);
}

TEST(Map, RebalancingWithABalancedChild) {
    // Insertion never produces these, but the rotations must leave the
    // balance factors right for them too.
    EXPECT_EQ(Inspect::rebalance({{5, -2}, {3, 0}, {2, 0}, {4, 0}}, true),
              "3(2,5(4,-)) bf 2:0 3:1 4:0 5:-1 ");
    // The mirror image: 1 keeps 2 as its right child, so its factor is 1, and 3 gets -1.
    EXPECT_EQ(Inspect::rebalance({{1, 2}, {3, 0}, {2, 0}, {4, 0}}, false),
              "3(1(-,2),4) bf 1:1 2:0 3:-1 4:0 ");
}

TEST(Map, PutIndexAndContainsKey) {
    IntMap map = mapOf({2, 1});
    // Putting an existing key replaces its value and must not add a node.
    map.put(2, 99);
    EXPECT_EQ(map.size(), 2);
    EXPECT_EQ(map[2], 99);

    EXPECT_FALSE(map.containsKey(5));
    EXPECT_EQ(map.size(), 2);
    // Indexing adds a missing key with the value 0, whereas containsKey above must leave the size
    // alone.
    EXPECT_EQ(map[5], 0);
    EXPECT_EQ(map.size(), 3);
    EXPECT_TRUE(map.containsKey(5));
    map[5] += 4;
    EXPECT_EQ(map[5], 4);

    map.clear();
    EXPECT_TRUE(map.isEmpty());
    EXPECT_FALSE(map.containsKey(1));
    // A cleared map must accept new keys, with nothing left of the old tree.
    map.put(1, 1);
    EXPECT_EQ(keysOf(map), std::vector<int>{1});
}

TEST(Map, StringKeysInByteOrder) {
    Map<std::string, int> map;
    // A new key starts at 0 before the increment, so these counts are 1 and the second use of "a"
    // makes 2.
    for (const char* key : {"b", "ab", "", "a", "\xff", "B", "abc"}) map[key]++;
    map["a"]++;
    std::vector<std::string> keys(map.begin(), map.end());
    // Bytes compare as unsigned, so "\xff" comes last even where char is signed, and capitals come
    // before small letters.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "ab", "abc", "b", "\xff"}));
    EXPECT_EQ(map["a"], 2);
    EXPECT_EQ(map.begin()->size(), 0u);
}

// Short keys compare as whole words; mix them with longer ones, zero and
// high bytes, and strings whose heap buffer outlived a longer value.
TEST(Map, StringKeysAgreeWithStdMap) {
    std::mt19937 rng(5);
    const std::string alphabet("\0\x01a\x7f\x80\xff", 6);
    Map<std::string, int> map;
    std::map<std::string, int> model;
    for (int i = 0; i < 4000; i++) {
        std::string key;
        if (rng() % 4 == 0) key.assign(40, 'a');  // on the heap, then cut short
        // Growing the string fills it with zero bytes, which the next line overwrites. Length 0
        // occurs too, so the empty key is among those tested.
        key.resize(rng() % 12);
        for (char& c : key) c = alphabet[rng() % alphabet.size()];
        if (rng() % 2 == 0) {
            // Adding to a value finds or creates the key, so a wrong comparison shows up either as
            // a second node for one key or as a sum that differs from the model.
            map[key] += i;
            model[key] += i;
        } else {
            ASSERT_EQ(map.containsKey(key), model.count(key) == 1) << i;
        }
    }
    std::vector<std::string> keys(map.begin(), map.end());
    std::vector<std::string> expected;
    for (const auto& entry : model) {
        expected.push_back(entry.first);
        EXPECT_EQ(map[entry.first], entry.second);
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(map.size(), static_cast<int>(model.size()));
}

TEST(Map, IteratorPositions) {
    IntMap empty;
    EXPECT_TRUE(empty.begin() == empty.end());

    IntMap map = mapOf({4, 2, 6, 1, 3, 5, 7});
    IntMap::iterator it = map.begin();
    for (int i = 1; i <= 7; i++) {
        EXPECT_FALSE(it == map.end());
        EXPECT_EQ(*it, i);
        // The postfix form must return the position before the step, so it gives the same key as
        // the line above.
        EXPECT_EQ(*it++, i);
    }
    EXPECT_TRUE(it == map.end());
    EXPECT_FALSE(mapOf({4}).begin() == map.begin());  // different maps

    // An iterator that was walked to the end, one from end() and one from an empty map must all
    // behave alike. Each is copied into the loop, so the step below leaves the original as it was.
    for (IntMap::iterator end : {it, map.end(), empty.begin()}) {
        try {
            (void)*end;
            ADD_FAILURE() << "dereference at the end";
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.getMessage(), "peek: Attempting to peek at an empty stack");
        }
        try {
            // Stepping past the end must throw and not move on silently; the message is that of
            // the stack operation that failed.
            ++end;
            ADD_FAILURE() << "increment at the end";
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.getMessage(), "pop: Attempting to pop an empty stack");
        }
    }
}

TEST(Map, CopiesKeepTheShapeAndStayIndependent) {
    IntMap source = mapOf({1, 2, 3, 4, 5, 6, 7, 8, 9});
    IntMap copy(source);
    // A copy must have the very same tree, not just the same keys in some other balanced shape.
    EXPECT_EQ(Inspect::shape(copy), Inspect::shape(source));
    Inspect::checkTree(copy);

    copy.put(100, 1);
    copy[1] = -1;
    source.put(0, 0);
    EXPECT_FALSE(source.containsKey(100));
    EXPECT_EQ(source[1], 10);
    EXPECT_FALSE(copy.containsKey(0));

    IntMap assigned = mapOf({50});
    assigned = source;
    EXPECT_EQ(keysOf(assigned), keysOf(source));
    source.clear();
    // The keys 0 to 9 make ten: 0 was put into the source before the assignment, and the 50 that
    // the target held is gone.
    EXPECT_EQ(assigned.size(), 10);
    EXPECT_EQ(assigned[9], 90);

    IntMap& self = assigned;
    // Assigning a map to itself must not free the nodes before reading them.
    assigned = self;
    EXPECT_EQ(assigned.size(), 10);
    Inspect::checkTree(assigned);
}

// The walks inside the map give what the iterator gives: mapAll in the same
// order with each key's value, mapAllUnordered the same entries once each.
TEST(Map, InternalWalksAgreeWithTheIterator) {
    std::mt19937 rng(3);
    for (int n : {0, 1, 2, 7, 100, 5000}) {
        IntMap map;
        // A drawn key may repeat, so the loop goes by the size and not by the number of puts.
        while (map.size() < n) {
            const int key = static_cast<int>(rng() % 100000);
            map.put(key, key * 10);
        }
        for (int round = 0; round < 2; round++) {
            std::vector<int> inOrder;
            map.mapAll([&](int key, int value) {
                // Round 0 expects ten times the key and round 1 one more, so a walk that still
                // reached the old values would be noticed.
                EXPECT_EQ(value, key * 10 + round);
                inOrder.push_back(key);
            });
            EXPECT_EQ(inOrder, keysOf(map)) << n << " keys";

            std::vector<int> unordered;
            map.mapAllUnordered([&](int key, int value) {
                EXPECT_EQ(value, key * 10 + round);
                unordered.push_back(key);
            });
            // mapAllUnordered promises no order. Once sorted, its keys equal the ordered list only
            // if none is missing or visited twice.
            std::sort(unordered.begin(), unordered.end());
            EXPECT_EQ(unordered, inOrder) << n << " keys";

            // Round two walks a copy whose values changed.
            IntMap copy(map);
            for (int key : keysOf(copy)) copy[key] = key * 10 + 1;
            map = copy;
        }
    }
}

TEST(Map, RandomOperationsMatchStdMap) {
    std::mt19937 rng(11);
    constexpr int kMaps = 4;
    IntMap maps[kMaps];
    std::map<int, int> models[kMaps];
    for (int step = 0; step < 20000; step++) {
        int m = static_cast<int>(rng() % kMaps);
        // Keys run from -250 to 249, few enough that puts and removes often meet a key that is
        // present.
        int key = static_cast<int>(rng() % 500) - 250;
        // Operations on a whole map get one draw in a hundred each, which lets the maps grow large
        // enough between them.
        switch (rng() % 100) {
            case 0: {  // copy construction
                int other = static_cast<int>(rng() % kMaps);
                IntMap copy(maps[other]);
                // The other map may be the same one. The local copy is destroyed at the end of the
                // block, so the target must not share its nodes.
                maps[m] = copy;
                models[m] = models[other];
                break;
            }
            case 1: {
                int other = static_cast<int>(rng() % kMaps);
                maps[m] = maps[other];
                models[m] = models[other];
                break;
            }
            case 2:
                maps[m].clear();
                models[m].clear();
                break;
            case 3: {
                int other = static_cast<int>(rng() % kMaps);
                // Equality is that of the models, so it depends on keys and values and not on the
                // shape, which may differ for the same keys.
                ASSERT_EQ(maps[m] == maps[other], models[m] == models[other]);
                ASSERT_EQ(maps[m] != maps[other], models[m] != models[other]);
                std::vector<int> keys, values;
                for (const auto& [k, v] : models[m]) {
                    keys.push_back(k);
                    values.push_back(v);
                }
                const Vector<int> gotKeys = maps[m].keys(), gotValues = maps[m].values();
                ASSERT_EQ(std::vector<int>(gotKeys.begin(), gotKeys.end()), keys);
                ASSERT_EQ(std::vector<int>(gotValues.begin(), gotValues.end()), values);
                break;
            }
            default:
                switch (rng() % 5) {
                    case 0:
                        maps[m].put(key, step);
                        models[m][key] = step;
                        break;
                    case 1:
                        // On a missing key both sides insert 0, return it and store 1.
                        ASSERT_EQ(maps[m][key]++, models[m][key]++);
                        break;
                    case 2:
                    case 3:
                        // The key may be absent, in which case neither side changes; the size
                        // check below would show it.
                        maps[m].remove(key);
                        models[m].erase(key);
                        break;
                    default: {
                        ASSERT_EQ(maps[m].containsKey(key), models[m].count(key) == 1);
                        auto found = models[m].find(key);
                        // get gives 0 for a missing key and, unlike indexing, must not add it.
                        ASSERT_EQ(maps[m].get(key), found == models[m].end() ? 0 : found->second);
                    }
                }
        }
        ASSERT_EQ(maps[m].size(), static_cast<int>(models[m].size()));
        // A full check visits every node, so it is made at one step in fifty; the sizes are
        // compared at each step.
        if (step % 50 == 0) Inspect::checkTree(maps[m]);
    }
    for (int m = 0; m < kMaps; m++) {
        Inspect::checkTree(maps[m]);
        std::vector<int> expected;
        for (const auto& entry : models[m]) {
            expected.push_back(entry.first);
            // These keys are in the map already, so indexing them adds nothing before the order is
            // compared below.
            EXPECT_EQ(maps[m][entry.first], entry.second);
        }
        EXPECT_EQ(keysOf(maps[m]), expected);
    }
}

// A key whose copies start failing after a set number, to check that a
// failed copy frees what it built and leaves the target alone.
struct FragileKey {
    // The number of keys that exist now. It rises in both constructors and falls in the
    // destructor, so a leaked key leaves it too high and one destroyed twice leaves it too low.
    static int live;
    // How many more copies succeed: at 5, five copies work and the sixth throws. A negative value
    // never comes to 0 by counting down, so -1 turns failures off.
    static int copiesLeft;
    int value;
    explicit FragileKey(int value = 0) : value(value) { live++; }
    FragileKey(const FragileKey& other) : value(other.value) {
        // This must come before the count goes up, since no destructor runs for an object whose
        // constructor threw.
        if (copiesLeft-- == 0) throw std::runtime_error("copy failed");
        live++;
    }
    // Assignment creates no object, so it neither counts nor fails.
    FragileKey& operator=(const FragileKey&) = default;
    ~FragileKey() { live--; }
    bool operator<(const FragileKey& other) const { return value < other.value; }
};
int FragileKey::live = 0;
int FragileKey::copiesLeft = -1;
using FragileMap = Map<FragileKey, int>;

TEST(Map, FailedCopyLeavesNothingBehind) {
    const int before = FragileKey::live;
    {
        FragileMap source, target;
        for (int i = 0; i < 20; i++) source.put(FragileKey(i), i);
        target.put(FragileKey(-1), -1);

        // Twelve of the twenty keys can be copied, so the failure comes midway, with a partly
        // built tree to free.
        FragileKey::copiesLeft = 12;
        EXPECT_THROW(FragileMap copy(source), std::runtime_error);
        FragileKey::copiesLeft = 5;
        // The assignment fails while copying, so the target must still hold its old contents, as
        // checked below.
        EXPECT_THROW(target = source, std::runtime_error);
        // A throw has already left the counter at -1. Setting it again keeps the rest usable if an
        // expected failure did not happen.
        FragileKey::copiesLeft = -1;

        EXPECT_EQ(target.size(), 1);
        EXPECT_TRUE(target.containsKey(FragileKey(-1)));
        target.put(FragileKey(3), 3);  // still usable
        EXPECT_EQ(target.size(), 2);
    }
    // The maps went out of scope with the block above, so any difference here is a key that a
    // failed copy left behind or freed twice.
    EXPECT_EQ(FragileKey::live, before);
}

}  // namespace
