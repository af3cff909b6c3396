/*
 * Checks Set's order, iteration, errors and algebra, first with small fixed cases and then against
 * std::set. elementsOf turns a set into a vector in iteration order, so one comparison covers both
 * content and order. The random test keeps an array of sets and an array of models in step: a
 * change to one is made to the other under the same index, and their sizes are compared after
 * every step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/set.h"

namespace {

// Collects through begin() and end(), so the vector shows the order in which the set is walked,
// with any repeat still in it.
template <typename T>
std::vector<T> elementsOf(const Set<T>& set) {
    std::vector<T> out;
    for (const T& x : set) out.push_back(x);
    return out;
}

TEST(Set, OrdersElementsAndIgnoresRepeats) {
    Set<int> set;
    set.add(10);
    set += 9;
    set += 2;
    set.add(9);
    EXPECT_EQ(set.size(), 3);
    EXPECT_EQ(elementsOf(set), (std::vector<int>{2, 9, 10}));
    std::vector<int> walked;
    set.mapAll([&walked](int x) { walked.push_back(x); });
    EXPECT_EQ(walked, (std::vector<int>{2, 9, 10}));
    walked.clear();
    set.mapAllUnordered([&walked](int x) { walked.push_back(x); });
    // The unordered walk promises no order, so the elements are sorted before they are compared.
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, (std::vector<int>{2, 9, 10}));
    EXPECT_EQ(set.first(), 2);
    EXPECT_TRUE(set.contains(9));
    EXPECT_FALSE(set.contains(3));
    // The lookup of the absent 3 must not have inserted it.
    EXPECT_EQ(set.size(), 3);

    Set<int>::iterator it = set.begin();
    // The postfix form gives the old position, 2, and moves on to 9; the two prefix steps then
    // reach 10 and the end.
    EXPECT_EQ(*it++, 2);
    EXPECT_EQ(*it, 9);
    EXPECT_EQ(*++it, 10);
    EXPECT_TRUE(++it == set.end());
}

TEST(Set, FirstOfAnEmptySetRaises) {
    Set<std::string> set;
    EXPECT_TRUE(set.isEmpty());
    EXPECT_TRUE(set.begin() == set.end());
    try {
        set.first();
        // FAIL returns from the test and throws nothing, so the catch below sees only what first()
        // raised.
        FAIL() << "first() returned";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.getMessage(), "first: set is empty");
    }
    set.add("x");
    set.clear();
    EXPECT_THROW(set.first(), ErrorException);
}

TEST(Set, PointersOrderByAddress) {
    int cells[4];
    Set<int*> set;
    // Only the addresses are used, so the cells need no values. Within one array addresses rise
    // with the index, which makes index order the expected order; cells[0] comes twice and must be
    // kept once.
    for (int* p : {&cells[2], &cells[0], &cells[3], &cells[1], &cells[0]}) set.add(p);
    EXPECT_EQ(elementsOf(set), (std::vector<int*>{&cells[0], &cells[1], &cells[2], &cells[3]}));
}

TEST(Set, RandomOperationsWithCopiesMatchStdSet) {
    std::mt19937 rng(5);
    constexpr int kSets = 3;
    Set<std::string> sets[kSets];
    std::set<std::string> models[kSets];
    for (int step = 0; step < 10000; step++) {
        int s = static_cast<int>(rng() % kSets);
        // May equal s, so copies, assignments and the set operators are also tried with a set and
        // itself.
        int other = static_cast<int>(rng() % kSets);
        // With just 300 different words, adds often meet a word already present, and removes often
        // find theirs.
        std::string word = std::to_string(rng() % 300);
        switch (rng() % 60) {
            case 0: {
                Set<std::string> copy(sets[other]);
                copy.add(word);
                // The copy has gained the word; the set it was made from must still answer as its
                // own model does.
                ASSERT_EQ(sets[other].contains(word), models[other].count(word) == 1);
                sets[s] = copy;
                models[s] = models[other];
                models[s].insert(word);
                break;
            }
            case 2:
                sets[s].clear();
                models[s].clear();
                break;
            case 1:
                sets[s] = sets[other];
                models[s] = models[other];
                break;
            case 3:
            case 4:
            case 5: {
                using Model = std::set<std::string>;
                const Model &a = models[s], &b = models[other];
                Model both, either, only;
                // The std algorithms need sorted input, which std::set gives. They also write in
                // ascending order, so end() is the right insertion hint each time.
                std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                                      std::inserter(both, both.end()));
                std::set_union(a.begin(), a.end(), b.begin(), b.end(),
                               std::inserter(either, either.end()));
                std::set_difference(a.begin(), a.end(), b.begin(), b.end(),
                                    std::inserter(only, only.end()));
                ASSERT_EQ(elementsOf(sets[s] * sets[other]),
                          std::vector<std::string>(both.begin(), both.end()));
                ASSERT_EQ(elementsOf(sets[s] + sets[other]),
                          std::vector<std::string>(either.begin(), either.end()));
                ASSERT_EQ(elementsOf(sets[s] - sets[other]),
                          std::vector<std::string>(only.begin(), only.end()));
                // std::includes asks whether its first range contains its second, so b comes first
                // to ask whether a is a subset of b.
                ASSERT_EQ(sets[s].isSubsetOf(sets[other]),
                          std::includes(b.begin(), b.end(), a.begin(), a.end()));
                ASSERT_EQ(sets[s] == sets[other], a == b);
                // The compound operators work on a copy, so the sets stay as they were and the
                // models need no change.
                Set<std::string> compound = sets[s];
                switch (rng() % 3) {
                    case 0:
                        compound += sets[other];
                        ASSERT_TRUE(compound == sets[s] + sets[other]);
                        break;
                    case 1:
                        compound *= sets[other];
                        ASSERT_TRUE(compound == sets[s] * sets[other]);
                        break;
                    default:
                        compound -= sets[other];
                        ASSERT_TRUE(compound == sets[s] - sets[other]);
                }
                break;
            }
            // Reached for 54 of the 60 values: an add, a remove or a lookup, equally likely.
            default:
                switch (rng() % 3) {
                    case 0:
                        sets[s].add(word);
                        models[s].insert(word);
                        break;
                    case 1:
                        sets[s].remove(word);
                        models[s].erase(word);
                        break;
                    default:
                        ASSERT_EQ(sets[s].contains(word), models[s].count(word) == 1);
                }
        }
        // The size is cheap enough to compare at each step; the elements themselves are compared
        // in full after the loop.
        ASSERT_EQ(sets[s].size(), static_cast<int>(models[s].size()));
    }
    for (int s = 0; s < kSets; s++) {
        EXPECT_EQ(elementsOf(sets[s]),
                  std::vector<std::string>(models[s].begin(), models[s].end()));
        // first() raises on an empty set, so it is asked only where the model has an element.
        if (!models[s].empty()) {
            EXPECT_EQ(sets[s].first(), *models[s].begin());
        }
    }
}

}  // namespace
