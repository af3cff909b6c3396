/// @file
/// HashSet<T>, a collection of distinct values with quick look-ups and no
/// order.
#ifndef SUPPORT_HASHSET_H
#define SUPPORT_HASHSET_H

#include <cstddef>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <ostream>

#include "support/hashmap.h"
#include "support/internal/collection-io.h"

/// A collection in which each value is at most once, found in about the same
/// time however many it holds. Its values need a function
/// `int hashCode(const T&)` (int, long, char, std::string, pointers and the
/// geometry types have one) and ==. They are in no particular order. It holds copies
/// of its values, and copying the set copies them all.
/// @code
/// HashSet<std::string> seen;
/// seen.add("cat");
/// seen += "dog";
/// seen.add("cat");                 // already there
/// seen.size();                     // 2
/// seen.contains("dog");            // true
/// HashSet<std::string> pets = {"dog", "fish"};
/// std::cout << (seen * pets) << std::endl;   // {"dog"}
/// @endcode
template <typename T>
class HashSet {
public:
    /// Walks the values in no particular order. Reading or stepping at end()
    /// raises "HashMap: no key past the last one".
    class iterator {
    public:
        /// @cond
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        explicit iterator(typename HashMap<T, bool>::iterator it) : mapIterator(it) {}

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
        typename HashMap<T, bool>::iterator mapIterator;
    };

    /// An empty set.
    HashSet() = default;
    /// A set of the values listed: `HashSet<int> primes = {2, 3, 5};`.
    HashSet(std::initializer_list<T> values) {
        for (const T& value : values) add(value);
    }

    /// The number of values.
    int size() const { return items.size(); }
    /// Whether the set has no value.
    bool isEmpty() const { return items.isEmpty(); }
    /// Adds value; nothing when it is already there.
    void add(const T& value) { items.put(value, true); }
    /// Adds value, as add, and answers the set.
    HashSet& operator+=(const T& value) {
        add(value);
        return *this;
    }
    /// Whether value is there.
    bool contains(const T& value) const { return items.containsKey(value); }
    /// Removes value; nothing when it is not there.
    void remove(const T& value) { items.remove(value); }
    /// Removes every value.
    void clear() { items.clear(); }

    /// Whether every value of this set is in other.
    bool isSubsetOf(const HashSet& other) const {
        if (size() > other.size()) return false;
        for (const T& value : *this) {
            if (!other.contains(value)) return false;
        }
        return true;
    }

    /// Adds every value of other: this set becomes the union.
    HashSet& operator+=(const HashSet& other) {
        for (const T& value : other) add(value);
        return *this;
    }
    /// Keeps only the values also in other: this set becomes the intersection.
    HashSet& operator*=(const HashSet& other) {
        *this = *this * other;
        return *this;
    }
    /// Removes every value of other: this set becomes the difference.
    HashSet& operator-=(const HashSet& other) {
        for (const T& value : other) remove(value);
        return *this;
    }
    /// The values in a, in b or in both.
    friend HashSet operator+(HashSet a, const HashSet& b) { return a += b; }
    /// The values in both a and b.
    friend HashSet operator*(const HashSet& a, const HashSet& b) {
        HashSet both;
        for (const T& value : a) {
            if (b.contains(value)) both.add(value);
        }
        return both;
    }
    /// The values of a that are not in b.
    friend HashSet operator-(HashSet a, const HashSet& b) { return a -= b; }

    /// Whether a and b hold the same values.
    friend bool operator==(const HashSet& a, const HashSet& b) { return a.items == b.items; }
    /// Whether a value is in one of a and b only.
    friend bool operator!=(const HashSet& a, const HashSet& b) { return !(a == b); }

    /// An iterator at the first value of a walk.
    iterator begin() const { return iterator(items.begin()); }
    /// An iterator just past the last value.
    iterator end() const { return iterator(items.end()); }

    /// Prints the set as {1, 2, 3}, in the order of a walk, strings in double
    /// quotes.
    friend std::ostream& operator<<(std::ostream& os, const HashSet& set) {
        os << '{';
        qob::detail::ItemSeparator separator(os);
        for (const T& value : set) {
            separator.next();
            qob::detail::writeItem(os, value);
        }
        return os << '}';
    }
    /// Reads into set the text << prints. Text of another form sets the
    /// stream's fail state and leaves set as it was.
    friend std::istream& operator>>(std::istream& is, HashSet& set) {
        HashSet read;
        qob::detail::readBraced(is, [&] {
            T value;
            if (!qob::detail::readItem(is, value)) return false;
            read.add(value);
            return true;
        });
        if (!is.fail()) set = read;
        return is;
    }

private:
    HashMap<T, bool> items;  // the values are its keys
};

#endif
