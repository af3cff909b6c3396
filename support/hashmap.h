// HashMap<K, V>: separate chaining over a Vector of singly linked cells. The
// table starts at 101 buckets and grows to 2n + 1 once more than 70 % full.
#ifndef SUPPORT_HASHMAP_H
#define SUPPORT_HASHMAP_H

#include <string>
#include <utility>

#include "support/vector.h"

// Non-negative except for char, which is its signed byte value.
int hashCode(int key);
int hashCode(long key);
int hashCode(char key);
int hashCode(const std::string& key);

template <typename K, typename V>
class HashMap {
public:
    HashMap();
    ~HashMap();
    // Cells are owned by the map; a shallow copy would free them twice.
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;

    // V() for an absent key, which is not inserted.
    V get(const K& key) const;
    // Inserts the key with V() when absent. The reference stays valid until
    // the key is removed, growth included.
    V& operator[](const K& key);
    void put(const K& key, const V& value);
    void remove(const K& key);

private:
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
