/*
 * Checks HashMap both from outside, through its public calls, and from inside, through an
 * inspector that reads its buckets and cell chains. Fixed cases pin down hash codes, the key
 * counts at which the table grows, chain order, removal and deep copies. A seeded random run
 * compares the map with std::unordered_map after each step. Several tests end in expectConsistent,
 * which recomputes the bucket of each stored key, so a cell misplaced by growth or copying is
 * found even if lookups happen to work.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "support/hashmap.h"

// Looks inside a map: bucket count, entry count and chain order.
struct HashMapInspector {
    template <typename K, typename V>
    static int bucketCount(const HashMap<K, V>& map) {
        return map.bucketCount;
    }

    template <typename K, typename V>
    static int entryCount(const HashMap<K, V>& map) {
        return map.entryCount;
    }

    // Lists keys from the head of the chain to its last cell; a bucket whose head is null gives an
    // empty vector.
    template <typename K, typename V>
    static std::vector<K> chain(const HashMap<K, V>& map, int bucket) {
        std::vector<K> keys;
        for (auto* cell = map.buckets.get(bucket); cell; cell = cell->link) {
            keys.push_back(cell->key);
        }
        return keys;
    }

    // Every key in its own bucket, no key twice, entryCount right.
    template <typename K, typename V>
    static void expectConsistent(const HashMap<K, V>& map) {
        // ASSERT leaves just this function, not the calling test, but that is enough to keep the
        // loop below from indexing past the buckets.
        ASSERT_EQ(map.buckets.size(), map.bucketCount);
        std::set<K> seen;
        for (int b = 0; b < map.bucketCount; b++) {
            for (const K& key : chain(map, b)) {
                int expected = hashCode(key) % map.bucketCount;
                // The remainder takes the sign of the hash code: code -1 with 101 buckets gives
                // -1, which becomes bucket 100.
                if (expected < 0) expected += map.bucketCount;
                EXPECT_EQ(b, expected);
                // The set spans all buckets, so a key stored twice is caught whether its cells
                // share a chain or not.
                EXPECT_TRUE(seen.insert(key).second);
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), map.entryCount);
    }
};

namespace {

using Inspector = HashMapInspector;

std::string key(int i) { return "k" + std::to_string(i); }

// n keys that share one bucket of a 101-bucket table.
std::vector<std::string> collidingKeys(std::size_t n) {
    // Keys are grouped by remainder until one group reaches n. With non-negative codes there are
    // 101 groups, so n = 4 needs at most 101 * 3 + 1 = 304 keys. n must be at least 1: the size is
    // compared after a push, so it would never equal 0.
    std::map<int, std::vector<std::string>> byBucket;
    for (int i = 0;; i++) {
        auto& keys = byBucket[hashCode(key(i)) % 101];
        keys.push_back(key(i));
        if (keys.size() == n) return keys;
    }
}

}  // namespace

TEST(HashCode, KnownValues) {
    EXPECT_EQ(hashCode(std::string()), 0);
    EXPECT_EQ(hashCode(std::string("a")), 97);
    EXPECT_EQ(hashCode(std::string("abc")), 1372533446);
    EXPECT_EQ(hashCode(std::string("hello world")), 283099708);
    // Bytes from 0x80 count as negative values.
    EXPECT_EQ(hashCode(std::string("\x80")), 2147483520);
    EXPECT_EQ(hashCode(std::string("a\xff")), 1789312120);

    // Integer codes have the sign bit cleared: -1 becomes 2147483647, and INT_MIN, which is
    // nothing but that bit, becomes 0 and so shares its code with key 0.
    EXPECT_EQ(hashCode(-1), 2147483647);
    EXPECT_EQ(hashCode(INT_MIN), 0);
    EXPECT_EQ(hashCode(12345), 12345);
    EXPECT_EQ(hashCode(-1L), 2147483647);
    // The low 32 bits are 0x80000005; without their top bit, 5 is left.
    EXPECT_EQ(hashCode(0x180000005L), 5);
    EXPECT_EQ(hashCode('a'), 97);
    // Char codes keep their sign, unlike those of int, so the table has to cope with negative
    // codes.
    EXPECT_EQ(hashCode('\xff'), -1);
    EXPECT_EQ(hashCode('\x80'), -128);
}

// Copies own their cells: each side changes alone, and both walk alike.
TEST(HashMap, CopiesAreDeepAndWalkAsTheirSource) {
    HashMap<std::string, int> source;
    for (int i = 0; i < 200; i++) source.put(key(i), i);
    HashMap<std::string, int> copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.keys(), source.keys());
    copy.remove(key(5));
    copy[key(6)] = -1;
    source.put("new", 1);
    EXPECT_EQ(source.get(key(5)), 5);
    EXPECT_EQ(source.get(key(6)), 6);
    EXPECT_FALSE(copy.containsKey("new"));
    source = copy;
    EXPECT_TRUE(source == copy);
    // Through the reference this is a self-assignment. Freeing the old cells before copying would
    // lose the entries. The 199 below is 200 less the key removed from copy; "new" went when copy
    // was assigned.
    HashMap<std::string, int>& self = source;
    source = self;
    EXPECT_EQ(source.size(), 199);
    Inspector::expectConsistent(source);
}

TEST(HashMap, GrowsPastSeventyPercentBeforeTheNewKeyCounts) {
    HashMap<std::string, int> map;
    EXPECT_EQ(Inspector::bucketCount(map), 101);
    // The count before the insert is held against 70% of the buckets. For 101 that is 70.7: the
    // 71st key finds 70 entries and fits, the 72nd finds 71 and the table grows to 2 * 101 + 1 =
    // 203. In the same way 142.1 lets in the 143rd key but not the 144th, and 284.9 the 285th but
    // not the 286th.
    const struct {
        int keys;
        int buckets;
    } steps[] = {{71, 101}, {72, 203}, {143, 203}, {144, 407}, {285, 407}, {286, 815}};
    int added = 0;
    for (const auto& step : steps) {
        while (added < step.keys) {
            map.put(key(added), added);
            added++;
        }
        EXPECT_EQ(Inspector::bucketCount(map), step.buckets) << step.keys << " keys";
        EXPECT_EQ(Inspector::entryCount(map), added);
        Inspector::expectConsistent(map);
    }
    for (int i = 0; i < added; i++) EXPECT_EQ(map.get(key(i)), i);
    // Existing keys never grow the table.
    map.put(key(0), -1);
    map[key(1)] = -2;
    EXPECT_EQ(Inspector::entryCount(map), added);
    EXPECT_EQ(map.get(key(0)), -1);
    EXPECT_EQ(map.get(key(1)), -2);
}

TEST(HashMap, GetNeverInsertsButSubscriptDoes) {
    HashMap<std::string, int*> map;
    EXPECT_EQ(map.get("absent"), nullptr);
    EXPECT_EQ(Inspector::entryCount(map), 0);
    // Subscripting an absent key stores an entry with a null value, which the assignment below
    // then fills without adding another.
    EXPECT_EQ(map["absent"], nullptr);
    EXPECT_EQ(Inspector::entryCount(map), 1);
    int x = 0;
    map["absent"] = &x;
    EXPECT_EQ(map.get("absent"), &x);
    EXPECT_EQ(Inspector::entryCount(map), 1);
}

TEST(HashMap, NewKeysGoToTheHeadOfTheirChain) {
    std::vector<std::string> keys = collidingKeys(3);
    HashMap<std::string, int> map;
    for (const std::string& k : keys) map.put(k, 1);
    // There is no sign correction here, so this relies on string codes not being negative.
    int bucket = hashCode(keys[0]) % 101;
    EXPECT_EQ(Inspector::chain(map, bucket), (std::vector<std::string>{keys[2], keys[1], keys[0]}));
}

TEST(HashMap, RemoveHeadMiddleOrLastOfAChain) {
    std::vector<std::string> keys = collidingKeys(4);
    int bucket = hashCode(keys[0]) % 101;
    // Chain order is keys[3], keys[2], keys[1], keys[0].
    for (int victim : {3, 2, 0}) {
        HashMap<std::string, int> map;
        for (int i = 0; i < 4; i++) map.put(keys[i], i);
        // Victim 3 is the head, 2 sits in the middle and 0 is the last cell, so both the bucket's
        // own pointer and the links between cells get rewritten.
        map.remove(keys[victim]);
        map.remove("absent");
        EXPECT_EQ(Inspector::entryCount(map), 3);
        EXPECT_EQ(Inspector::chain(map, bucket).size(), 3u);
        for (int i = 0; i < 4; i++) {
            // An absent key reads as 0, which is also the value of keys[0]; for that key the count
            // and chain length above tell whether it is gone.
            EXPECT_EQ(map.get(keys[i]), i == victim ? 0 : i) << "removed " << victim;
        }
        Inspector::expectConsistent(map);
    }
}

TEST(HashMap, AgreesWithUnorderedMapOverRandomOperations) {
    std::mt19937 random(7);
    HashMap<std::string, int> map;
    std::unordered_map<std::string, int> reference;
    for (int step = 0; step < 20000; step++) {
        std::string k = key(random() % 1500);
        switch (random() % 4) {
            case 0:
                map.put(k, step);
                reference[k] = step;
                break;
            case 1:
                // On an absent key both maps start from 0, so the entry becomes 3.
                map[k] += 3;
                reference[k] += 3;
                break;
            case 2:
                map.remove(k);
                reference.erase(k);
                break;
            default: {
                auto found = reference.find(k);
                ASSERT_EQ(map.get(k), found == reference.end() ? 0 : found->second);
                ASSERT_EQ(map.containsKey(k), found != reference.end());
            }
        }
        ASSERT_EQ(map.size(), static_cast<int>(reference.size()));
        ASSERT_EQ(map.isEmpty(), reference.empty());
        if (step % 500 == 0) {
            // The walk, keys() and values() each visit every entry once.
            std::unordered_map<std::string, int> walked;
            const Vector<std::string> keys = map.keys();
            const Vector<int> values = map.values();
            // Must hold before keys and values are indexed in step with the walk, which has to
            // follow the same order as both.
            ASSERT_EQ(keys.size(), map.size());
            int i = 0;
            for (const std::string& k : map) {
                ASSERT_EQ(k, keys[i]);
                walked[k] = values[i++];
            }
            ASSERT_EQ(walked, reference);
            HashMap<std::string, int> copy = map;
            ASSERT_TRUE(copy == map);
            if (!reference.empty()) {
                // Changes one value but no key, so the inequality shows that comparison looks at
                // values as well.
                copy[keys[0]]++;
                ASSERT_TRUE(copy != map);
            }
        }
    }
    EXPECT_EQ(Inspector::entryCount(map), static_cast<int>(reference.size()));
    for (const auto& [k, v] : reference) EXPECT_EQ(map.get(k), v);
    Inspector::expectConsistent(map);
}

TEST(HashMap, ValuesStayInPlaceAcrossGrowth) {
    HashMap<std::string, std::string> map;
    // This reference is held through the growths below, so growing must relink the existing cells
    // rather than copy their values into new ones.
    std::string& first = map["source"];
    first = std::string(100, 'v');
    // With "source" this makes 71 keys, the most that 101 buckets take. The next put then grows
    // the table while its argument still refers to a value inside the map.
    for (int i = 0; i < 70; i++) map.put(key(i), "x");
    ASSERT_EQ(Inspector::bucketCount(map), 101);
    map.put("copy", map["source"]);  // the 72nd key grows the table mid-put
    EXPECT_EQ(Inspector::bucketCount(map), 203);
    EXPECT_EQ(map.get("copy"), std::string(100, 'v'));
    for (int i = 70; i < 1000; i++) map.put(key(i), "x");
    first = "changed";
    EXPECT_EQ(map.get("source"), "changed");
}

TEST(HashMap, KeysWithNegativeHashCodes) {
    HashMap<char, int> map;
    // Where char is signed, 128 to 255 become keys -128 to -1 with negative codes. The 256 keys
    // grow the table to 407 buckets, where code -128 belongs in bucket 407 - 128 = 279, so growth
    // needs the sign correction too.
    for (int b = 0; b < 256; b++) map.put(static_cast<char>(b), b);
    for (int b = 0; b < 256; b++) EXPECT_EQ(map.get(static_cast<char>(b)), b);
    Inspector::expectConsistent(map);
}

TEST(HashMap, IntAndLongKeys) {
    HashMap<int, long> ints;
    HashMap<long, int> longs;
    for (int i = -500; i < 500; i++) {
        ints.put(i * 7919, i);
        // The factor repeats i in both halves of a 64-bit key: 3 gives 0x300000003, whose code is
        // 3.
        longs.put(i * 0x100000001L, i);
    }
    for (int i = -500; i < 500; i++) {
        EXPECT_EQ(ints.get(i * 7919), i);
        EXPECT_EQ(longs.get(i * 0x100000001L), i);
    }
    Inspector::expectConsistent(ints);
    Inspector::expectConsistent(longs);
}
