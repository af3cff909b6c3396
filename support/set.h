// Ordered set: the keys of a Map<T, bool>, walked in increasing order.
#ifndef SUPPORT_SET_H
#define SUPPORT_SET_H

#include <cstddef>
#include <iterator>
#include <utility>

#include "support/error.h"
#include "support/map.h"

template <typename T>
class Set {
public:
    class iterator {
    public:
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

    private:
        typename Map<T, bool>::iterator mapIterator;
    };

    int size() const { return items.size(); }
    bool isEmpty() const { return items.isEmpty(); }

    void add(const T& value) { items.put(value, true); }
    Set& operator+=(const T& value) {
        add(value);
        return *this;
    }

    bool contains(const T& value) const { return items.containsKey(value); }

    void clear() { items.clear(); }

    // The smallest element.
    T first() const {
        if (isEmpty()) error("first: set is empty");
        return *begin();
    }

    iterator begin() const { return iterator(items.begin()); }
    iterator end() const { return iterator(items.end()); }

    // Calls fn(element) for every element in increasing order, without an
    // iterator. fn must not change the set.
    template <typename F>
    void mapAll(F fn) const {
        items.mapAll([&fn](const T& element, bool) { fn(element); });
    }

    // Calls fn(element) for every element in no particular order; faster
    // than mapAll on a large set. fn must not change the set.
    template <typename F>
    void mapAllUnordered(F fn) const {
        items.mapAllUnordered([&fn](const T& element, bool) { fn(element); });
    }

private:
    Map<T, bool> items;
};

#endif
