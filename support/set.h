/// @file
/// Set<T>, a collection of distinct values kept in increasing order.
#ifndef SUPPORT_SET_H
#define SUPPORT_SET_H

#include <cstddef>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <ostream>
#include <utility>

#include "support/internal/collection-io.h"
#include "support/internal/fail.h"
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
/// Set<int> more = seen + Set<int>{3, 7};             // {1, 3, 7}
/// more.remove(1);
/// std::cout << (more * seen) << std::endl;           // {3}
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
        explicit iterator(const typename Map<T, bool>::iterator& it) : mapIterator(it) {}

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

    /// An empty set.
    Set() = default;
    /// A set of the values listed: `Set<int> primes = {2, 3, 5};`.
    Set(std::initializer_list<T> values) {
        for (const T& value : values) add(value);
    }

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

    /// Removes value; nothing when it is not there.
    void remove(const T& value) { items.remove(value); }

    /// Removes every value.
    void clear() { items.clear(); }

    /// The smallest value. An empty set raises "first: set is empty".
    T first() const {
        if (isEmpty()) qob::detail::fail("first: set is empty");
        return *begin();
    }

    /// Whether every value of this set is in other.
    bool isSubsetOf(const Set& other) const {
        if (size() > other.size()) return false;
        bool all = true;
        mapAll([&](const T& value) { all = all && other.contains(value); });
        return all;
    }

    /// Adds every value of other: this set becomes the union.
    Set& operator+=(const Set& other) {
        other.mapAll([this](const T& value) { add(value); });
        return *this;
    }
    /// Keeps only the values also in other: this set becomes the intersection.
    Set& operator*=(const Set& other) {
        *this = *this * other;
        return *this;
    }
    /// Removes every value of other: this set becomes the difference.
    Set& operator-=(const Set& other) {
        other.mapAll([this](const T& value) { remove(value); });
        return *this;
    }
    /// The values in a, in b or in both.
    friend Set operator+(Set a, const Set& b) { return a += b; }
    /// The values in both a and b.
    friend Set operator*(const Set& a, const Set& b) {
        Set both;
        a.mapAll([&](const T& value) {
            if (b.contains(value)) both.add(value);
        });
        return both;
    }
    /// The values of a that are not in b.
    friend Set operator-(Set a, const Set& b) { return a -= b; }

    /// Whether a and b hold the same values.
    friend bool operator==(const Set& a, const Set& b) { return a.items == b.items; }
    /// Whether a value is in one of a and b only.
    friend bool operator!=(const Set& a, const Set& b) { return !(a == b); }

    /// Prints the set as {1, 2, 3}, in increasing order, strings in double
    /// quotes.
    friend std::ostream& operator<<(std::ostream& os, const Set& set) {
        os << '{';
        qob::detail::ItemSeparator separator(os);
        set.mapAll([&](const T& value) {
            separator.next();
            qob::detail::writeItem(os, value);
        });
        return os << '}';
    }
    /// Reads into set the text << prints. Text of another form sets the
    /// stream's fail state and leaves set as it was.
    friend std::istream& operator>>(std::istream& is, Set& set) {
        Set read;
        qob::detail::readBraced(is, [&] {
            T value;
            if (!qob::detail::readItem(is, value)) return false;
            read.add(value);
            return true;
        });
        if (!is.fail()) set = read;
        return is;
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
