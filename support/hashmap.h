/// @file
/// HashMap<K, V>, a map from keys to values with quick look-ups and no order,
/// and the hash codes of its keys.
#ifndef SUPPORT_HASHMAP_H
#define SUPPORT_HASHMAP_H

#include <string>
#include <utility>

#include "support/vector.h"

/// A hash code for HashMap keys: equal keys have equal codes. Non-negative.
int hashCode(int key);
/// A hash code for HashMap keys: equal keys have equal codes. Non-negative.
int hashCode(long key);
/// The byte value of key, as a signed char (so negative for bytes above 127).
int hashCode(char key);
/// A hash code for HashMap keys, from every byte of key. Non-negative.
int hashCode(const std::string& key);

/// A map from keys to values that finds a key in about the same time however
/// many it holds. Its keys need a function `int hashCode(const K&)` (int,
/// long, char, std::string and the geometry types have one) and ==. It has
/// no order and no walk over its keys, and it cannot be copied.
/// @code
/// HashMap<std::string, int> ages;
/// ages.put("Ada", 36);
/// ages["Alan"] = 41;
/// ages.get("Grace");   // 0: not there
/// ages.remove("Ada");
/// @endcode
template <typename K, typename V>
class HashMap {
public:
    /// An empty map.
    HashMap();
    ~HashMap();
    // Cells are owned by the map; a shallow copy would free them twice.
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;

    /// The value of key, or V() (0, "" ...) when key is not there; the map is
    /// not changed.
    V get(const K& key) const;
    /// The value of key, to read or change; a key that is not there is added
    /// with V(). The reference stays valid until the key is removed, however
    /// the map grows meanwhile.
    V& operator[](const K& key);
    /// Makes value the value of key, adding key when it is not there.
    void put(const K& key, const V& value);
    /// Removes key and its value; nothing for a key that is not there.
    void remove(const K& key);

private:
    // Separate chaining over a Vector of singly linked cells. The table
    // starts at 101 buckets and grows to 2n + 1 once more than 70 % full.
    struct Cell {
        K key;
        V value;
        Cell* link;
    };

    Vector<Cell*> buckets;
    int bucketCount;
    int entryCount;

    int bucketOf(const K& key) const;
    void createBuckets(int n);
    static void deleteBuckets(Vector<Cell*>& heads);
    Cell* findCell(int bucket, const K& key) const;
    Cell* findCell(int bucket, const K& key, Cell*& before) const;
    void expandAndRehash();

    friend struct HashMapInspector;  // tests look at buckets and chains
};

template <typename K, typename V>
HashMap<K, V>::HashMap() {
    createBuckets(101);
}

template <typename K, typename V>
HashMap<K, V>::~HashMap() {
    deleteBuckets(buckets);
}

template <typename K, typename V>
V HashMap<K, V>::get(const K& key) const {
    Cell* cell = findCell(bucketOf(key), key);
    return cell ? cell->value : V();
}

template <typename K, typename V>
V& HashMap<K, V>::operator[](const K& key) {
    int bucket = bucketOf(key);
    if (Cell* cell = findCell(bucket, key)) return cell->value;
    // Tested before the new key counts: 101 buckets hold 71 keys.
    if (static_cast<long long>(entryCount) * 100 > static_cast<long long>(bucketCount) * 70) {
        expandAndRehash();
        bucket = bucketOf(key);
    }
    Cell* cell = new Cell{key, V(), buckets.get(bucket)};
    buckets[bucket] = cell;
    entryCount++;
    return cell->value;
}

template <typename K, typename V>
void HashMap<K, V>::put(const K& key, const V& value) {
    (*this)[key] = value;
}

template <typename K, typename V>
void HashMap<K, V>::remove(const K& key) {
    int bucket = bucketOf(key);
    Cell* before;
    Cell* cell = findCell(bucket, key, before);
    if (!cell) return;
    if (before) {
        before->link = cell->link;
    } else {
        buckets[bucket] = cell->link;
    }
    delete cell;
    entryCount--;
}

template <typename K, typename V>
int HashMap<K, V>::bucketOf(const K& key) const {
    // A negative hash code (a char above 0x7F, a caller's own hashCode) must
    // still land in range.
    int bucket = hashCode(key) % bucketCount;
    return bucket < 0 ? bucket + bucketCount : bucket;
}

template <typename K, typename V>
void HashMap<K, V>::createBuckets(int n) {
    if (n == 0) n = 1;
    buckets = Vector<Cell*>(n, nullptr);
    bucketCount = n;
    entryCount = 0;
}

template <typename K, typename V>
void HashMap<K, V>::deleteBuckets(Vector<Cell*>& heads) {
    for (int i = 0; i < heads.size(); i++) {
        Cell* cell = heads[i];
        while (cell) {
            Cell* next = cell->link;
            delete cell;
            cell = next;
        }
        heads[i] = nullptr;
    }
}

template <typename K, typename V>
typename HashMap<K, V>::Cell* HashMap<K, V>::findCell(int bucket, const K& key) const {
    Cell* before;
    return findCell(bucket, key, before);
}

template <typename K, typename V>
typename HashMap<K, V>::Cell* HashMap<K, V>::findCell(int bucket, const K& key,
                                                      Cell*& before) const {
    before = nullptr;
    Cell* cell = buckets.get(bucket);
    while (cell && !(cell->key == key)) {
        before = cell;
        cell = cell->link;
    }
    return cell;
}

template <typename K, typename V>
void HashMap<K, V>::expandAndRehash() {
    // Cells move over as they are, so references to values stay valid; the
    // order is that of re-putting every key, old buckets in index order.
    Vector<Cell*> old = std::move(buckets);
    int entries = entryCount;
    createBuckets(bucketCount * 2 + 1);
    for (int i = 0; i < old.size(); i++) {
        Cell* cell = old[i];
        while (cell) {
            Cell* next = cell->link;
            int bucket = bucketOf(cell->key);
            cell->link = buckets[bucket];
            buckets[bucket] = cell;
            cell = next;
        }
    }
    entryCount = entries;
}

#endif
