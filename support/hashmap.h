/// @file
/// HashMap<K, V>, a map from keys to values with quick look-ups and no order,
/// and the hash codes of its keys.
#ifndef SUPPORT_HASHMAP_H
#define SUPPORT_HASHMAP_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "support/internal/collection-io.h"
#include "support/internal/fail.h"
#include "support/vector.h"

/// A hash code for HashMap keys: equal keys have equal codes. Non-negative.
int hashCode(int key);
/// A hash code for HashMap keys: equal keys have equal codes. Non-negative.
int hashCode(long key);
/// The byte value of key, as a signed char (so negative for bytes above 127).
int hashCode(char key);
/// A hash code for HashMap keys, from every byte of key. Non-negative.
int hashCode(const std::string& key);
/// A hash code for pointer keys, from the address: two pointers are the same
/// key when they point to the same object. Non-negative.
template <typename T>
int hashCode(T* key) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(key);
    return static_cast<int>((address ^ (address >> 31)) & 0x7FFFFFFF);
}

/// A map from keys to values that finds a key in about the same time however
/// many it holds. Its keys need a function `int hashCode(const K&)` (int,
/// long, char, std::string, pointers and the geometry types have one) and ==. Its
/// keys are in no particular order. It holds copies of its keys and values,
/// and copying the map copies them all.
/// @code
/// HashMap<std::string, int> ages;
/// ages.put("Ada", 36);
/// ages["Alan"] = 41;
/// ages.get("Grace");   // 0: not there
/// ages.remove("Ada");
/// ages.size();         // 1
/// for (const std::string& name : ages) std::cout << name << " " << ages[name] << std::endl;
/// @endcode
template <typename K, typename V>
class HashMap {
    struct Cell;

public:
    /// Walks the keys in no particular order: `*it` is a key, and `map[*it]`
    /// its value. Reading or stepping at end() raises
    /// "HashMap: no key past the last one". A key added or removed during a
    /// walk leaves the walk's iterators pointing anywhere.
    class iterator {
    public:
        /// @cond
        using iterator_category = std::forward_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using pointer = const K*;
        using reference = const K&;

        iterator() : map(nullptr), bucket(0), cell(nullptr) {}
        iterator(const HashMap* map, int bucket) : map(map), bucket(bucket), cell(nullptr) {
            settle();
        }

        const K& operator*() const {
            if (cell == nullptr) qob::detail::fail("HashMap: no key past the last one");
            return cell->key;
        }
        const K* operator->() const { return &**this; }
        iterator& operator++() {
            if (cell == nullptr) qob::detail::fail("HashMap: no key past the last one");
            cell = cell->link;
            if (cell == nullptr) {
                bucket++;
                settle();
            }
            return *this;
        }
        iterator operator++(int) {
            iterator old(*this);
            ++*this;
            return old;
        }
        bool operator==(const iterator& rhs) const { return map == rhs.map && cell == rhs.cell; }
        bool operator!=(const iterator& rhs) const { return !(*this == rhs); }
        /// @endcond

    private:
        // Moves on from bucket to the first cell of a bucket that has one.
        void settle() {
            for (; cell == nullptr && bucket < map->bucketCount; bucket++) {
                cell = map->buckets[bucket];
                if (cell != nullptr) return;
            }
        }

        const HashMap* map;
        int bucket;
        const Cell* cell;  // null at the end
    };

    /// An empty map.
    HashMap();
    /// A map with copies of src's keys and values.
    HashMap(const HashMap& src);
    /// Makes this map a copy of src.
    HashMap& operator=(const HashMap& src);
    ~HashMap();

    /// The number of keys.
    int size() const { return entryCount; }
    /// Whether the map has no key.
    bool isEmpty() const { return entryCount == 0; }
    /// Whether key is there.
    bool containsKey(const K& key) const { return findCell(bucketOf(key), key) != nullptr; }
    /// Removes every key.
    void clear();
    /// The keys, in the order of a walk.
    Vector<K> keys() const;
    /// The values, in the order of a walk over the keys.
    Vector<V> values() const;

    /// An iterator at the first key of a walk.
    iterator begin() const { return iterator(this, 0); }
    /// An iterator just past the last key.
    iterator end() const { return iterator(this, bucketCount); }

    /// Whether a and b hold the same keys with equal values.
    friend bool operator==(const HashMap& a, const HashMap& b) {
        if (a.size() != b.size()) return false;
        bool same = true;
        a.forEachCell([&](const Cell& cell) {
            const Cell* other = same ? b.findCell(b.bucketOf(cell.key), cell.key) : nullptr;
            same = other != nullptr && other->value == cell.value;
        });
        return same;
    }
    /// Whether a and b differ in some key or value.
    friend bool operator!=(const HashMap& a, const HashMap& b) { return !(a == b); }

    /// Prints the map as {"a":1, "b":2}, in the order of a walk, strings in
    /// double quotes.
    friend std::ostream& operator<<(std::ostream& os, const HashMap& map) {
        os << '{';
        qob::detail::ItemSeparator separator(os);
        map.forEachCell([&](const Cell& cell) {
            separator.next();
            qob::detail::writeItem(os, cell.key);
            os << ':';
            qob::detail::writeItem(os, cell.value);
        });
        return os << '}';
    }
    /// Reads into map the text << prints. Text of another form sets the
    /// stream's fail state and leaves map as it was.
    friend std::istream& operator>>(std::istream& is, HashMap& map) {
        HashMap read;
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

    // In the order of a walk: buckets in index order, each chain from its head.
    template <typename F>
    void forEachCell(F fn) const {
        for (int i = 0; i < bucketCount; i++) {
            for (const Cell* cell = buckets[i]; cell != nullptr; cell = cell->link) fn(*cell);
        }
    }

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

// Each chain is copied in its order, so that a copy walks as its source.
// The copy is complete before the old cells go.
template <typename K, typename V>
HashMap<K, V>::HashMap(const HashMap& src) : bucketCount(0), entryCount(0) {
    createBuckets(src.bucketCount);
    try {
        for (int i = 0; i < src.bucketCount; i++) {
            Cell** tail = &buckets[i];
            for (const Cell* cell = src.buckets[i]; cell != nullptr; cell = cell->link) {
                *tail = new Cell{cell->key, cell->value, nullptr};
                tail = &(*tail)->link;
            }
        }
    } catch (...) {
        deleteBuckets(buckets);
        throw;
    }
    entryCount = src.entryCount;
}

template <typename K, typename V>
HashMap<K, V>& HashMap<K, V>::operator=(const HashMap& src) {
    if (this != &src) {
        HashMap copy(src);
        std::swap(buckets, copy.buckets);
        std::swap(bucketCount, copy.bucketCount);
        std::swap(entryCount, copy.entryCount);
    }
    return *this;
}

template <typename K, typename V>
void HashMap<K, V>::clear() {
    deleteBuckets(buckets);
    entryCount = 0;
}

template <typename K, typename V>
Vector<K> HashMap<K, V>::keys() const {
    Vector<K> all;
    forEachCell([&all](const Cell& cell) { all.add(cell.key); });
    return all;
}

template <typename K, typename V>
Vector<V> HashMap<K, V>::values() const {
    Vector<V> all;
    forEachCell([&all](const Cell& cell) { all.add(cell.value); });
    return all;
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
