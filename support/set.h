/// @file
/// Set<T>, a collection of distinct values kept in increasing order.
#ifndef SUPPORT_SET_H
#define SUPPORT_SET_H

#include <cstddef>
#include <iterator>
#include <utility>

#include "support/error.h"
#include "support/map.h"

/// A collection in which each value is at most once, kept in increasing
/// order (the values' < operator). It holds copies of its values, and
/// copying the set copies them all.
/// @code
/// Set<int> seen;
/// seen.add(3);
/// seen += 1;
/// seen.add(3);           // already there
/// seen.size();           // 2
/// seen.first();          // 1
/// for (int n : seen) std::cout << n << std::endl;   // 1, then 3
/// @endcode
template <typename T>
class Set {
public:
    /// Walks the values in increasing order. Reading a value at end() raises
    /// "peek: Attempting to peek at an empty stack".
    class iterator {
    public:
        /// @cond
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        // Taken by value and moved in: a map iterator carries a stack.
        explicit iterator(typename Map<T, bool>::iterator it) : mapIterator(std::move(it)) {}

        const T& operator*() const { return *mapIterator; }
        const T* operator->() const { return &*mapIterator; }
        iterator& operator++() {
            ++mapIterator;
            return *this;
        }
        iterator operator++(int) {
            iterator old(*this);
            ++mapIterator;
            return old;
        }
        bool operator==(const iterator& rhs) const { return mapIterator == rhs.mapIterator; }
        bool operator!=(const iterator& rhs) const { return !(mapIterator == rhs.mapIterator); }
        /// @endcond

    private:
        typename Map<T, bool>::iterator mapIterator;
    };

    /// The number of values.
    int size() const { return items.size(); }
    /// Whether the set has no value.
    bool isEmpty() const { return items.isEmpty(); }

    /// Adds value; nothing when it is already there.
    void add(const T& value) { items.put(value, true); }
    /// Adds value, as add, and answers the set.
    Set& operator+=(const T& value) {
        add(value);
        return *this;
    }

    /// Whether value is there.
    bool contains(const T& value) const { return items.containsKey(value); }

    /// Removes every value.
    void clear() { items.clear(); }

    /// The smallest value. An empty set raises "first: set is empty".
    T first() const {
        if (isEmpty()) error("first: set is empty");
        return *begin();
    }

    /// An iterator at the smallest value.
    iterator begin() const { return iterator(items.begin()); }
    /// An iterator just past the largest value.
    iterator end() const { return iterator(items.end()); }

    /// Calls fn(element) for every element, in increasing order; quicker than
    /// a walk with iterators. fn must not change the set.
    template <typename F>
    void mapAll(F fn) const {
        items.mapAll([&fn](const T& element, bool) { fn(element); });
    }

    /// Calls fn(element) for every element, in no particular order; quicker
    /// than mapAll on a large set. fn must not change the set.
    template <typename F>
    void mapAllUnordered(F fn) const {
        items.mapAllUnordered([&fn](const T& element, bool) { fn(element); });
    }

private:
    Map<T, bool> items;  // the values are its keys
};

#endif
