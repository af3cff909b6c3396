/*
 * Checks HashSet against std::unordered_set. A seeded random run keeps three sets beside three
 * models and mixes assignment, clearing, set algebra, adding, removing and lookups, comparing
 * sizes after each step and full contents at the end. Two short tests cover pointer elements and
 * an iterator that has reached the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/hashset.h"
#include "tests/error-message.h"

namespace {

using Model = std::unordered_set<int>;

// The two kinds of set walk in different orders, so both are sorted before comparing. A vector
// keeps repeats, so a value walked twice would show.
std::vector<int> sorted(const HashSet<int>& set) {
    std::vector<int> out(set.begin(), set.end());
    std::sort(out.begin(), out.end());
    return out;
}
std::vector<int> sorted(const Model& set) {
    std::vector<int> out(set.begin(), set.end());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(HashSet, RandomOperationsMatchUnorderedSet) {
    std::mt19937 random(31);
    constexpr int kSets = 3;
    HashSet<int> sets[kSets];
    Model models[kSets];
    for (int step = 0; step < 10000; step++) {
        // Both may pick the same set, which brings in self-assignment and a set combined with
        // itself.
        const int s = static_cast<int>(random() % kSets),
                  other = static_cast<int>(random() % kSets);
        // Negative values too: their hash codes clear the sign bit.
        const int value = static_cast<int>(random() % 400) - 200;
        const unsigned op = random() % 40;
        if (op == 0) {
            sets[s] = sets[other];
            models[s] = models[other];
        } else if (op == 1) {
            sets[s].clear();
            models[s].clear();
        } else if (op < 5) {
            const Model &a = models[s], &b = models[other];
            Model both, either = a, only;
            // With a = {1, 2} and b = {2, 3}, both is {2}, only is {1} and either becomes {1, 2,
            // 3}. An empty only means that a is a subset of b.
            for (int x : a) (b.count(x) ? both : only).insert(x);
            either.insert(b.begin(), b.end());
            ASSERT_EQ(sorted(sets[s] * sets[other]), sorted(both));
            ASSERT_EQ(sorted(sets[s] + sets[other]), sorted(either));
            ASSERT_EQ(sorted(sets[s] - sets[other]), sorted(only));
            ASSERT_EQ(sets[s].isSubsetOf(sets[other]), only.empty());
            ASSERT_EQ(sets[s] == sets[other], a == b);
            // Works on a copy so that sets[s] stays in step with its model. In the example above
            // it goes from {1, 2} to {1}, {1, 2, 3} and back to {1, 2}.
            HashSet<int> compound = sets[s];
            compound -= sets[other];
            compound += sets[other];
            compound *= sets[s];
            ASSERT_TRUE(compound == sets[s] * (sets[s] + sets[other]));
        } else if (op < 20) {
            sets[s].add(value);
            models[s].insert(value);
        } else if (op < 30) {
            sets[s].remove(value);
            models[s].erase(value);
        } else {
            ASSERT_EQ(sets[s].contains(value), models[s].count(value) == 1);
        }
        ASSERT_EQ(sets[s].size(), static_cast<int>(models[s].size()));
        ASSERT_EQ(sets[s].isEmpty(), models[s].empty());
    }
    for (int s = 0; s < kSets; s++) EXPECT_EQ(sorted(sets[s]), sorted(models[s]));
}

TEST(HashSet, PointersAreTheirAddresses) {
    // The values are never read, just the addresses, so the array needs no initial contents.
    int cells[50];
    HashSet<int*> set;
    for (int& cell : cells) set.add(&cell);
    // A repeated address must not count again, so the size stays 50.
    set.add(&cells[3]);
    EXPECT_EQ(set.size(), 50);
    set.remove(&cells[7]);
    int other = 0;
    EXPECT_FALSE(set.contains(&cells[7]));
    EXPECT_TRUE(set.contains(&cells[49]));
    EXPECT_FALSE(set.contains(&other));
    EXPECT_GE(hashCode(&cells[0]), 0);
}

TEST(HashSet, ReadingPastTheEndRaises) {
    HashSet<std::string> set = {"only"};
    auto it = set.begin();
    EXPECT_EQ(*it, "only");
    ++it;
    EXPECT_TRUE(it == set.end());
    // The message names HashMap, so the error comes from the map's iteration. The failed read
    // leaves the iterator at the end, where advancing must raise too.
    EXPECT_EQ(messageOf([&] { (void)*it; }), "HashMap: no key past the last one");
    EXPECT_EQ(messageOf([&] { ++it; }), "HashMap: no key past the last one");
}

}  // namespace
