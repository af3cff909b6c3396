/// @file
/// Map<K, V>, a map from keys to values kept in the order of its keys.
#ifndef SUPPORT_MAP_H
#define SUPPORT_MAP_H

#include <algorithm>
#include <cstddef>
#include <istream>
#include <iterator>
#include <ostream>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/internal/arena.h"
#include "support/internal/collection-io.h"
#include "support/internal/fail.h"
#include "support/internal/key-order.h"
#include "support/vector.h"

/// A map from keys to values, kept in increasing order of its keys (their <
/// operator). Each key is there at most once. It holds copies of its keys and
/// values, and copying the map copies them all. A search, an insertion and a
/// step of a walk take time that grows with the logarithm of its size.
/// @code
/// Map<std::string, int> legs;
/// legs["spider"] = 8;
/// legs.put("cat", 4);
/// legs.put("snake", 0);
/// legs.remove("snake");
/// if (legs.containsKey("cat")) std::cout << legs["cat"] << std::endl;
/// legs.get("bird");                            // 0, and nothing is added
/// for (const std::string& animal : legs) {     // "cat", then "spider"
///     std::cout << animal << " " << legs[animal] << std::endl;
/// }
/// std::cout << legs << std::endl;              // {"cat":4, "spider":8}
/// @endcode
template <typename K, typename V>
class Map {
    // The balance factor between the value and the links, where it fills
    // what would otherwise be padding after a small value: a set's node
    // (a pointer key and a bool) takes 32 bytes, not 40.
    struct BSTNode {
        K key;
        V value;
        int bf;  // height(right) - height(left)
        BSTNode* left;
        BSTNode* right;
    };

    // Balancing keeps any tree of at most INT_MAX nodes below 46 levels.
    static constexpr int MAX_HEIGHT = 64;

public:
    /// Walks the keys in increasing order: `*it` is a key, and `map[*it]` its
    /// value. Reading the key at end() raises
    /// "peek: Attempting to peek at an empty stack", and stepping past it
    /// "pop: Attempting to pop an empty stack". A key added or removed during
    /// a walk leaves the walk's iterators pointing anywhere.
    class iterator {
    public:
        /// @cond
        using iterator_category = std::forward_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using pointer = const K*;
        using reference = const K&;

        iterator() : container(nullptr), index(0), depth(0) {}

        iterator(const Map* m, bool end) : container(m), index(end ? m->count : 0), depth(0) {
            if (!end) pushLeftEdge(m->root);
        }

        // Only the part of the path in use is copied.
        iterator(const iterator& other)
            : container(other.container), index(other.index), depth(other.depth) {
            std::copy(other.path, other.path + depth, path);
        }
        iterator& operator=(const iterator& other) {
            container = other.container;
            index = other.index;
            depth = other.depth;
            std::copy(other.path, other.path + depth, path);
            return *this;
        }

        const K& operator*() const {
            if (depth == 0) qob::detail::fail("peek: Attempting to peek at an empty stack");
            return path[depth - 1]->key;
        }
        const K* operator->() const { return &**this; }

        iterator& operator++() {
            if (depth == 0) qob::detail::fail("pop: Attempting to pop an empty stack");
            const BSTNode* node = path[--depth];
            pushLeftEdge(node->right);
            index++;
            return *this;
        }
        iterator operator++(int) {
            iterator old(*this);
            ++*this;
            return old;
        }

        bool operator==(const iterator& rhs) const {
            return container == rhs.container && index == rhs.index;
        }
        bool operator!=(const iterator& rhs) const { return !(*this == rhs); }
        /// @endcond

    private:
        friend class Map;

        // The current node on top of the nodes still to come whose left
        // subtree is being walked, as in mapAll. It lives in the iterator,
        // so that begin() allocates nothing.
        void pushLeftEdge(const BSTNode* node) {
            for (; node != nullptr; node = node->left) path[depth++] = node;
        }

        const Map* container;
        int index;
        int depth;
        const BSTNode* path[MAX_HEIGHT];
    };

    /// An empty map.
    Map() : root(nullptr), largest(nullptr), unused(nullptr), count(0) {}

    /// A map with copies of src's keys and values.
    Map(const Map& src) : root(nullptr), largest(nullptr), unused(nullptr), count(0) {
        copyInternalData(src);
    }

    /// Makes this map a copy of src. The copy is made before anything is
    /// released, so a copy that fails leaves this map as it was.
    Map& operator=(const Map& src) {
        if (this != &src) {
            Map copy(src);
            std::swap(root, copy.root);
            std::swap(largest, copy.largest);
            std::swap(unused, copy.unused);
            std::swap(count, copy.count);
            nodes.swap(copy.nodes);
            rightEdge.clear();
        }
        return *this;
    }

    /// The number of keys.
    int size() const { return count; }
    /// Whether the map has no key.
    bool isEmpty() const { return count == 0; }

    /// Makes value the value of key, adding key when it is not there.
    void put(const K& key, const V& value) { *addNode(key) = value; }

    /// The value of key, to read or change. A key that is not there is added
    /// first, with the value V() (0, "", an empty collection ...).
    V& operator[](const K& key) { return *addNode(key); }

    /// The value of key, or V() (0, "", an empty collection ...) when key is
    /// not there; nothing is added.
    V get(const K& key) const {
        const V* found = findNode(key);
        return found != nullptr ? *found : V();
    }

    /// Whether key is there.
    bool containsKey(const K& key) const { return findNode(key) != nullptr; }

    /// Removes key and its value; nothing for a key that is not there.
    void remove(const K& key) {
        bool shorter;
        BSTNode* removed = removeNode(root, Order(key), shorter);
        if (removed == nullptr) return;
        count--;
        rightEdge.clear();
        if (removed == largest) {
            largest = root;
            while (largest != nullptr && largest->right != nullptr) largest = largest->right;
        }
        // Kept for the next insertion; its key and value are dropped now.
        removed->key = K();
        removed->value = V();
        removed->bf = UNUSED;
        removed->left = unused;
        unused = removed;
    }

    /// Removes every key.
    void clear() {
        nodes.clear();
        root = largest = unused = nullptr;
        count = 0;
        rightEdge.clear();
    }

    /// The keys, in increasing order.
    Vector<K> keys() const {
        Vector<K> all;
        mapAll([&all](const K& key, const V&) { all.add(key); });
        return all;
    }
    /// The values, in the increasing order of their keys.
    Vector<V> values() const {
        Vector<V> all;
        mapAll([&all](const K&, const V& value) { all.add(value); });
        return all;
    }

    /// Whether a and b hold the same keys with equal values.
    friend bool operator==(const Map& a, const Map& b) { return a.equals(b); }
    /// Whether a and b differ in some key or value.
    friend bool operator!=(const Map& a, const Map& b) { return !(a == b); }

    /// Prints the map as {"a":1, "b":2}, in the order of the keys, strings in
    /// double quotes.
    friend std::ostream& operator<<(std::ostream& os, const Map& map) {
        os << '{';
        qob::detail::ItemSeparator separator(os);
        map.mapAll([&](const K& key, const V& value) {
            separator.next();
            qob::detail::writeItem(os, key);
            os << ':';
            qob::detail::writeItem(os, value);
        });
        return os << '}';
    }
    /// Reads into map the text << prints. Text of another form sets the
    /// stream's fail state and leaves map as it was.
    friend std::istream& operator>>(std::istream& is, Map& map) {
        Map read;
        qob::detail::readBraced(is, [&] {
            K key;
            V value;
            if (!qob::detail::readItem(is, key) || !qob::detail::expectChar(is, ':') ||
                !qob::detail::readItem(is, value)) {
                return false;
            }
            read.put(key, value);
            return true;
        });
        if (!is.fail()) map = read;
        return is;
    }

    /// An iterator at the smallest key.
    iterator begin() const { return iterator(this, false); }
    /// An iterator just past the largest key.
    iterator end() const { return iterator(this, true); }

    /// Calls fn(key, value) for every entry, in increasing order of the keys;
    /// quicker than a walk with iterators. fn must not change the map.
    // The iterators' walk, with no iterator to compare and step.
    template <typename F>
    void mapAll(F fn) const {
        const BSTNode* pending[MAX_HEIGHT];
        int depth = 0;
        for (const BSTNode* node = root;;) {
            for (; node != nullptr; node = node->left) pending[depth++] = node;
            if (depth == 0) return;
            node = pending[--depth];
            fn(node->key, node->value);
            node = node->right;
        }
    }

    /// Calls fn(key, value) for every entry, in no particular order; quicker
    /// than mapAll on a large map. fn must not change the map.
    // It sweeps the nodes where they are stored instead of walking the tree.
    template <typename F>
    void mapAllUnordered(F fn) const {
        nodes.forEach([&fn](const BSTNode& node) {
            if (node.bf != UNUSED) fn(node.key, node.value);
        });
    }

private:
    template <typename M>
    friend struct MapInspector;  // lets the tests examine the tree's shape

    using Order = qob::detail::KeyOrder<K>;

    // Both walked side by side, in key order.
    bool equals(const Map& other) const {
        if (count != other.count) return false;
        iterator walk = other.begin();
        bool same = true;
        mapAll([&](const K& key, const V& value) {
            if (!same) return;
            const BSTNode* node = walk.path[walk.depth - 1];
            same = Order(key).compareTo(node->key) == 0 && value == node->value;
            ++walk;
        });
        return same;
    }

    V* findNode(const K& key) const { return findNode(root, Order(key)); }

    // Numbers and pointers: one test a level, as the standard's lower_bound,
    // keeping the lowest key not below the search key and checking it for
    // equality at the end. Random look-ups mispredict about half of these
    // tests, and a three-way branch would pay twice. Other keys, whose
    // comparison costs more, stop as soon as they meet their key.
    static V* findNode(BSTNode* node, const Order& order) {
        if constexpr (std::is_arithmetic_v<K> || std::is_pointer_v<K>) {
            BSTNode* candidate = nullptr;
            while (node != nullptr) {
                if (order.compareTo(node->key) <= 0) {
                    candidate = node;
                    node = node->left;
                } else {
                    node = node->right;
                }
            }
            return candidate != nullptr && order.compareTo(candidate->key) == 0 ? &candidate->value
                                                                                : nullptr;
        } else {
            while (node != nullptr) {
                const int c = order.compareTo(node->key);
                if (c == 0) return &node->value;
                node = c < 0 ? node->left : node->right;
            }
            return nullptr;
        }
    }

    // The value of key, added with V() when absent. Keys often arrive in
    // rising order (numbered players, records allocated one after another):
    // such a key is compared with the largest only and goes to its right.
    V* addNode(const K& key) {
        const Order order(key);
        if (largest != nullptr) {
            const int c = order.compareTo(largest->key);
            if (c > 0) return appendLargest(key);
            if (c == 0) return &largest->value;
        }
        return addInside(key, order);
    }

    // Walks down without recursion, remembering the slots passed. Plain
    // branches, not a computed child: keys often arrive nearly in order,
    // and then every branch is predicted and the walk runs ahead of the
    // comparisons.
    V* addInside(const K& key, const Order& order) {
        rightEdge.clear();  // a rotation on the way up may reshape it
        BSTNode** path[MAX_HEIGHT];
        int depth = 0;
        BSTNode** at = &root;
        for (BSTNode* node = root; node != nullptr; node = *at) {
            const int c = order.compareTo(node->key);
            if (c < 0) {
                path[depth++] = at;
                at = &node->left;
            } else if (c > 0) {
                path[depth++] = at;
                at = &node->right;
            } else {
                return &node->value;
            }
        }
        BSTNode* node = newLeaf(key, at);
        if (largest == nullptr) largest = node;
        rebalanceAfterInsert(at, path, depth);
        return &node->value;
    }

    // key is above every key. The largest node has no right child; with a
    // left one it leans left, takes the new leaf as its right child and
    // keeps its height. Otherwise the new leaf lengthens the right edge.
    // A small tree's edge is walked without comparisons; a larger one's is
    // kept between such insertions, so that keys arriving in rising order
    // cost O(1) amortized instead of a walk down and back up each.
    V* appendLargest(const K& key) {
        if (largest->left != nullptr) {
            BSTNode* node = newLeaf(key, &largest->right);
            largest->bf = 0;
            largest = node;
            if (!rightEdge.empty()) rightEdge.push_back(node);
            return &node->value;
        }
        if (!rightEdge.empty() || count >= KEPT_EDGE_FROM) return appendAlongEdge(key);
        BSTNode** path[MAX_HEIGHT];
        int depth = 0;
        BSTNode** at = &root;
        while (*at != nullptr) {
            path[depth++] = at;
            at = &(*at)->right;
        }
        BSTNode* node = newLeaf(key, at);
        largest = node;
        rebalanceAfterInsert(at, path, depth);
        return &node->value;
    }

    // Apart, so that the way in of small maps and of other keys stays as
    // short as it was.
    [[gnu::noinline]] V* appendAlongEdge(const K& key) {
        if (rightEdge.empty()) {
            // Room for the tallest tree, so that no later push allocates
            // (and fails) midway through an insertion.
            rightEdge.reserve(MAX_HEIGHT);
            for (BSTNode* node = root; node != nullptr; node = node->right)
                rightEdge.push_back(node);
        }
        BSTNode* node = newLeaf(key, &largest->right);
        largest = node;
        rightEdge.push_back(node);
        // Up the edge from the old largest, which had no child, as far as
        // the subtree grew taller.
        for (std::size_t i = rightEdge.size() - 1; i-- > 0;) {
            BSTNode* parent = rightEdge[i];
            if (parent->bf == -1) {
                parent->bf = 0;
                break;
            }
            if (parent->bf == 0) {
                parent->bf = +1;
                continue;
            }
            // The right child grew taller on its right (bf +1): one left
            // rotation, after which parent leaves the edge for the left of
            // its old child.
            rotateLeft(i == 0 ? root : rightEdge[i - 1]->right);
            parent->bf = 0;
            rightEdge[i + 1]->bf = 0;
            // Rotations happen near the bottom of the edge, so this moves
            // a node or two. Swaps, because a loop of copies, like erase,
            // becomes a call to memmove, which costs more than the moves.
            for (std::size_t k = i; k + 1 < rightEdge.size(); k++)
                std::swap(rightEdge[k], rightEdge[k + 1]);
            rightEdge.pop_back();
            break;
        }
        return &node->value;
    }

    // A removed node is taken again before the arena gives a new one.
    BSTNode* newLeaf(const K& key, BSTNode** slot) {
        BSTNode* node;
        if (unused != nullptr) {
            node = unused;
            node->key = key;
            unused = node->left;
            node->left = node->right = nullptr;
            node->bf = 0;
        } else {
            node = nodes.make(key, V(), 0, nullptr, nullptr);
        }
        *slot = node;
        count++;
        return node;
    }

    // Goes back up the slots passed only as far as the new leaf in slot at
    // made a subtree taller. Inlined into both ways in: as a call it costs
    // a third of a small map's insertion.
    [[gnu::always_inline]] static void rebalanceAfterInsert(BSTNode** at, BSTNode** path[],
                                                            int depth) {
        bool taller = true;
        while (taller && depth > 0) {
            BSTNode*& parent = *path[--depth];
            updateBF(parent, at == &parent->left ? -1 : +1);
            // After a rotation the slot holds a subtree root of bf 0.
            taller = parent->bf != 0;
            at = &parent;
        }
    }

    static void updateBF(BSTNode*& slot, int delta) {
        slot->bf += delta;
        if (slot->bf < -1) {
            fixLeftImbalance(slot);
        } else if (slot->bf > +1) {
            fixRightImbalance(slot);
        }
    }

    static void fixLeftImbalance(BSTNode*& slot) {
        BSTNode* child = slot->left;
        if (child->bf == +1) {
            int g = child->right->bf;
            rotateLeft(slot->left);
            rotateRight(slot);
            slot->bf = 0;
            slot->left->bf = g == +1 ? -1 : 0;
            slot->right->bf = g == -1 ? +1 : 0;
        } else if (child->bf == 0) {
            rotateRight(slot);
            slot->bf = +1;
            slot->right->bf = -1;
        } else {
            rotateRight(slot);
            slot->bf = 0;
            slot->right->bf = 0;
        }
    }

    static void fixRightImbalance(BSTNode*& slot) {
        BSTNode* child = slot->right;
        if (child->bf == -1) {
            int g = child->left->bf;
            rotateRight(slot->right);
            rotateLeft(slot);
            slot->bf = 0;
            slot->left->bf = g == +1 ? -1 : 0;
            slot->right->bf = g == -1 ? +1 : 0;
        } else if (child->bf == 0) {
            rotateLeft(slot);
            slot->bf = -1;
            slot->left->bf = +1;
        } else {
            rotateLeft(slot);
            slot->bf = 0;
            slot->left->bf = 0;
        }
    }

    static void rotateRight(BSTNode*& slot) {
        BSTNode* t = slot;
        BSTNode* child = t->left;
        t->left = child->right;
        child->right = t;
        slot = child;
    }

    static void rotateLeft(BSTNode*& slot) {
        BSTNode* t = slot;
        BSTNode* child = t->right;
        t->right = child->left;
        child->left = t;
        slot = child;
    }

    // Unlinks the node of the key from the subtree in slot and answers it,
    // or null when the key is not there; shorter tells whether the subtree
    // lost height. The recursion is as deep as the tree, below MAX_HEIGHT.
    static BSTNode* removeNode(BSTNode*& slot, const Order& order, bool& shorter) {
        shorter = false;
        if (slot == nullptr) return nullptr;
        const int c = order.compareTo(slot->key);
        BSTNode* removed;
        if (c < 0) {
            removed = removeNode(slot->left, order, shorter);
            if (shorter) shrunk(slot, +1, shorter);
        } else if (c > 0) {
            removed = removeNode(slot->right, order, shorter);
            if (shorter) shrunk(slot, -1, shorter);
        } else {
            removed = slot;
            if (removed->left == nullptr || removed->right == nullptr) {
                slot = removed->left != nullptr ? removed->left : removed->right;
                shorter = true;
            } else {
                // The next larger node takes the removed one's place.
                BSTNode* next = removeSmallest(removed->right, shorter);
                next->left = removed->left;
                next->right = removed->right;
                next->bf = removed->bf;
                slot = next;
                if (shorter) shrunk(slot, -1, shorter);
            }
        }
        return removed;
    }

    static BSTNode* removeSmallest(BSTNode*& slot, bool& shorter) {
        if (slot->left == nullptr) {
            BSTNode* smallest = slot;
            slot = smallest->right;
            shorter = true;
            return smallest;
        }
        BSTNode* smallest = removeSmallest(slot->left, shorter);
        if (shorter) shrunk(slot, +1, shorter);
        return smallest;
    }

    // One side of the subtree in slot lost a level (delta +1: the left). The
    // subtree is then shorter unless it leaned the other way before or a
    // rotation kept its height.
    static void shrunk(BSTNode*& slot, int delta, bool& shorter) {
        updateBF(slot, delta);
        shorter = slot->bf == 0;
    }

    // Same shape as the source. The nodes are made in key order, so that a
    // walk of the copy runs through memory in order. A partial copy is
    // freed with the arena.
    BSTNode* copyTree(const BSTNode* node) {
        if (node == nullptr) return nullptr;
        BSTNode* left = copyTree(node->left);
        BSTNode* copy = nodes.make(node->key, node->value, node->bf, left, nullptr);
        copy->right = copyTree(node->right);
        return copy;
    }

    // On a failure the map is left empty, its nodes freed.
    void copyInternalData(const Map& src) {
        try {
            nodes.reserve(src.count);
            root = copyTree(src.root);
            count = src.count;
        } catch (...) {
            clear();
            throw;
        }
        rightEdge.clear();
        for (largest = root; largest != nullptr && largest->right != nullptr;)
            largest = largest->right;
    }

    // An AVL tree. Its nodes come from an arena of the map's own and leave
    // it in one sweep (clear, assignment, destruction); a removed node waits
    // for the next insertion.
    // The balance factor of a removed node waiting in the unused list.
    static constexpr int UNUSED = 99;

    BSTNode* root;
    BSTNode* largest;  // the node of the largest key, null when empty
    BSTNode* unused;   // removed nodes, linked through left
    int count;
    qob::detail::Arena<BSTNode> nodes;
    // The nodes from the root down the right edge to the largest, kept
    // while only larger keys are added (empty when not kept).
    std::vector<BSTNode*> rightEdge;
    static constexpr int KEPT_EDGE_FROM = 32;  // nodes; below, walking is cheaper
};

#endif
