/// @file
/// Vector<T>, a growable array whose indexes are checked.
#ifndef SUPPORT_VECTOR_H
#define SUPPORT_VECTOR_H

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>
#include <type_traits>

#include "support/error.h"
#include "support/internal/collection-io.h"
#include "support/internal/fail.h"

/// A growable array: elements are numbered from 0 to size() - 1, and an index
/// outside that range raises an error instead of reading stray memory. It
/// holds copies of its elements, and copying the vector copies them all.
/// Adding at the end is quick; inserting or removing elsewhere moves the
/// elements after that place.
/// @code
/// Vector<int> squares;
/// for (int i = 1; i <= 5; i++) squares.add(i * i);
/// squares.insert(0, 0);      // 0 1 4 9 16 25
/// squares[2] = 3;            // 0 1 3 9 16 25
/// squares.get(10);           // raises "get: index out of range"
/// for (int n : squares) std::cout << n << std::endl;
/// squares.indexOf(9);        // 3
/// squares.contains(4);       // false
/// squares.reverse();         // 25 16 9 3 1 0
/// squares.sort();            // 0 1 3 9 16 25
/// std::cout << squares.subList(1, 3) << std::endl;   // {1, 3, 9}
/// @endcode
template <typename T>
class Vector {
public:
    /// A random-access iterator type over the elements, E being T or const T.
    /// Ordering or subtracting iterators of two vectors raises "Iterators are
    /// in different vectors".
    template <typename E>
    class BasicIterator;
    /// Walks the elements in index order and may change them.
    using iterator = BasicIterator<T>;
    /// Walks the elements in index order, read only.
    using const_iterator = BasicIterator<const T>;

    /// An empty vector.
    Vector();
    /// A vector of n copies of value. A negative n raises "Vector: negative size".
    Vector(int n, const T& value);
    /// A vector with copies of src's elements.
    Vector(const Vector& src);
    /// Takes src's elements; src is left empty and usable.
    Vector(Vector&& src) noexcept;
    /// Makes this vector a copy of src.
    Vector& operator=(const Vector& src);
    /// Takes src's elements; src is left empty and usable.
    Vector& operator=(Vector&& src) noexcept;
    ~Vector();

    /// The number of elements.
    int size() const { return count; }
    /// Whether the vector has no element.
    bool isEmpty() const { return count == 0; }
    /// A copy of the element at index. An index outside 0 to size() - 1 raises
    /// "get: index out of range".
    T get(int index) const;
    /// The element at index, to read or change. An index outside 0 to
    /// size() - 1 raises "Selection index out of range".
    T& operator[](int index);
    /// The element at index, read only; fails as the other operator[].
    const T& operator[](int index) const;
    /// Adds value at the end. A vector that already holds the largest number
    /// of elements an int counts raises "insert: Vector is full".
    // Appending to a vector with room needs no shift and no growth check.
    void add(const T& value) {
        if (elements != nullptr && count < capacity) {
            elements[count] = value;
            count++;
        } else {
            insert(count, value);
        }
    }
    /// Puts value at index, moving the elements from there on up by one; index
    /// may be size(), which adds at the end. Any other index outside 0 to
    /// size() raises "insert: index out of range".
    void insert(int index, const T& value);
    /// Removes the element at index, moving those after it down by one. An
    /// index outside 0 to size() - 1 raises "remove: index out of range".
    void remove(int index);
    /// Removes every element.
    void clear();

    /// Whether an element equals value (its == operator).
    bool contains(const T& value) const { return indexOf(value) >= 0; }
    /// The index of the first element equal to value, or -1 when there is none.
    int indexOf(const T& value) const;
    /// Puts the elements in increasing order (their < operator). Equal
    /// elements keep their order.
    void sort() { std::stable_sort(begin(), end()); }
    /// Puts the elements in the order of lessThan(a, b), a function or lambda
    /// that answers whether a goes before b. Elements that neither goes
    /// before keep their order.
    /// @code
    /// Vector<std::string> words;
    /// words.add("banana");
    /// words.add("fig");
    /// words.sort([](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    /// std::cout << words << std::endl;   // {"fig", "banana"}
    /// @endcode
    template <typename F>
    void sort(F lessThan) {
        std::stable_sort(begin(), end(), lessThan);
    }
    /// A new vector of the length elements from index start on. A range that
    /// does not lie within 0 to size() raises "subList: index out of range".
    Vector subList(int start, int length) const;
    /// Turns the order of the elements around.
    void reverse() { std::reverse(begin(), end()); }

    /// An iterator at the first element.
    iterator begin() { return iterator(this, 0); }
    /// An iterator just past the last element.
    iterator end() { return iterator(this, count); }
    /// A read-only iterator at the first element.
    const_iterator begin() const { return const_iterator(this, 0); }
    /// A read-only iterator just past the last element.
    const_iterator end() const { return const_iterator(this, count); }

private:
    // Every slot of the backing array holds a constructed T at all times;
    // elements move by assignment. A new or cleared vector has 100 slots, a
    // copy 100 more than it needs, and a full vector doubles on insertion.
    // An empty vector allocates its slots only when the first element
    // arrives: many are made and dropped unused, as the path of every end()
    // iterator of a Map.
    static constexpr int INITIAL_CAPACITY = 100;

    static bool outside(int index, int limit) {
        return static_cast<unsigned>(index) >= static_cast<unsigned>(limit);
    }
    void copyInternalData(const Vector& src);
    void expandCapacity();
    void shiftIn(int index, const T& value);

    T* elements;  // null until the first element arrives
    int capacity;
    int count;

    friend struct VectorInspector;  // tests look at the capacity
};

/// Whether a and b hold equal elements in the same order.
template <typename T>
bool operator==(const Vector<T>& a, const Vector<T>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
/// Whether a and b differ in size or in some element.
template <typename T>
bool operator!=(const Vector<T>& a, const Vector<T>& b) {
    return !(a == b);
}
/// Whether a comes before b in dictionary order: at the first element where
/// they differ, or a being the shorter when one begins the other.
template <typename T>
bool operator<(const Vector<T>& a, const Vector<T>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}
/// b < a.
template <typename T>
bool operator>(const Vector<T>& a, const Vector<T>& b) {
    return b < a;
}
/// !(b < a).
template <typename T>
bool operator<=(const Vector<T>& a, const Vector<T>& b) {
    return !(b < a);
}
/// !(a < b).
template <typename T>
bool operator>=(const Vector<T>& a, const Vector<T>& b) {
    return !(a < b);
}

/// Prints v as {1, 2, 3}, strings in double quotes, nested collections in
/// their own braces.
template <typename T>
std::ostream& operator<<(std::ostream& os, const Vector<T>& v) {
    os << '{';
    qob::detail::ItemSeparator separator(os);
    for (const T& element : v) {
        separator.next();
        qob::detail::writeItem(os, element);
    }
    return os << '}';
}

/// Reads into v the text << prints. Text of another form sets the stream's
/// fail state and leaves v as it was.
template <typename T>
std::istream& operator>>(std::istream& is, Vector<T>& v) {
    Vector<T> read;
    qob::detail::readBraced(is, [&] {
        T element;
        if (!qob::detail::readItem(is, element)) return false;
        read.add(element);
        return true;
    });
    if (!is.fail()) v = std::move(read);
    return is;
}

/// @cond
// The usual random-access iterator operations, left out of the reference.
template <typename T>
template <typename E>
class Vector<T>::BasicIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<E>;
    using difference_type = std::ptrdiff_t;
    using pointer = E*;
    using reference = E&;

    BasicIterator() : container(nullptr), index(0) {}
    BasicIterator(const Vector* container, int index) : container(container), index(index) {}
    // An iterator converts to a const_iterator, not the other way round.
    template <typename F, typename = std::enable_if_t<std::is_const_v<E> && std::is_same_v<F, T>>>
    BasicIterator(const BasicIterator<F>& other) : container(other.container), index(other.index) {}

    reference operator*() const { return container->elements[index]; }
    pointer operator->() const { return std::addressof(container->elements[index]); }
    reference operator[](difference_type n) const { return container->elements[index + n]; }

    BasicIterator& operator++() {
        ++index;
        return *this;
    }
    BasicIterator operator++(int) {
        BasicIterator old = *this;
        ++index;
        return old;
    }
    BasicIterator& operator--() {
        --index;
        return *this;
    }
    BasicIterator operator--(int) {
        BasicIterator old = *this;
        --index;
        return old;
    }
    BasicIterator& operator+=(difference_type n) {
        index += static_cast<int>(n);
        return *this;
    }
    BasicIterator& operator-=(difference_type n) {
        index -= static_cast<int>(n);
        return *this;
    }
    friend BasicIterator operator+(BasicIterator it, difference_type n) { return it += n; }
    friend BasicIterator operator+(difference_type n, BasicIterator it) { return it += n; }
    friend BasicIterator operator-(BasicIterator it, difference_type n) { return it -= n; }

    friend difference_type operator-(const BasicIterator& a, const BasicIterator& b) {
        sameVector(a, b);
        return a.index - b.index;
    }
    friend bool operator<(const BasicIterator& a, const BasicIterator& b) {
        sameVector(a, b);
        return a.index < b.index;
    }
    friend bool operator>(const BasicIterator& a, const BasicIterator& b) { return b < a; }
    friend bool operator<=(const BasicIterator& a, const BasicIterator& b) { return !(b < a); }
    friend bool operator>=(const BasicIterator& a, const BasicIterator& b) { return !(a < b); }
    friend bool operator==(const BasicIterator& a, const BasicIterator& b) {
        return a.container == b.container && a.index == b.index;
    }
    friend bool operator!=(const BasicIterator& a, const BasicIterator& b) { return !(a == b); }

private:
    static void sameVector(const BasicIterator& a, const BasicIterator& b) {
        if (a.container != b.container) qob::detail::fail("Iterators are in different vectors");
    }

    template <typename>
    friend class BasicIterator;

    const Vector* container;
    int index;
};
/// @endcond

template <typename T>
Vector<T>::Vector() : elements(nullptr), capacity(INITIAL_CAPACITY), count(0) {}

template <typename T>
Vector<T>::Vector(int n, const T& value) : elements(nullptr), capacity(0), count(0) {
    if (n < 0) qob::detail::fail("Vector: negative size");
    if (n == 0) return;
    std::unique_ptr<T[]> fresh(new T[n]);
    std::fill_n(fresh.get(), n, value);
    elements = fresh.release();
    capacity = count = n;
}

template <typename T>
Vector<T>::Vector(const Vector& src) : elements(nullptr), capacity(0), count(0) {
    copyInternalData(src);
}

template <typename T>
Vector<T>::Vector(Vector&& src) noexcept
    : elements(src.elements), capacity(src.capacity), count(src.count) {
    src.elements = nullptr;
    src.capacity = src.count = 0;
}

template <typename T>
Vector<T>& Vector<T>::operator=(const Vector& src) {
    if (this != &src) copyInternalData(src);
    return *this;
}

template <typename T>
Vector<T>& Vector<T>::operator=(Vector&& src) noexcept {
    if (this != &src) {
        delete[] elements;
        elements = src.elements;
        capacity = src.capacity;
        count = src.count;
        src.elements = nullptr;
        src.capacity = src.count = 0;
    }
    return *this;
}

template <typename T>
Vector<T>::~Vector() {
    delete[] elements;
}

template <typename T>
inline T Vector<T>::get(int index) const {
    if (outside(index, count)) qob::detail::fail("get: index out of range");
    return elements[index];
}

template <typename T>
inline T& Vector<T>::operator[](int index) {
    if (outside(index, count)) qob::detail::fail("Selection index out of range");
    return elements[index];
}

template <typename T>
inline const T& Vector<T>::operator[](int index) const {
    if (outside(index, count)) qob::detail::fail("Selection index out of range");
    return elements[index];
}

template <typename T>
void Vector<T>::insert(int index, const T& value) {
    if (index < 0 || index > count) qob::detail::fail("insert: index out of range");
    if (elements == nullptr || count == capacity) {
        T saved = value;  // value may be an element of the array that growth releases
        expandCapacity();
        shiftIn(index, saved);
    } else {
        shiftIn(index, value);
    }
}

// Opens slot index and stores value there. value may itself be one of the
// elements that move up by one; it is then read from its new slot, by index
// rather than through its address, which may be that of a lone object.
template <typename T>
void Vector<T>::shiftIn(int index, const T& value) {
    const T* source = std::addressof(value);
    std::less<const T*> before;
    int movedTo = !before(source, elements + index) && before(source, elements + count)
                      ? static_cast<int>(source - elements) + 1
                      : -1;
    std::move_backward(elements + index, elements + count, elements + count + 1);
    elements[index] = movedTo < 0 ? value : elements[movedTo];
    count++;
}

template <typename T>
inline void Vector<T>::remove(int index) {
    if (outside(index, count)) qob::detail::fail("remove: index out of range");
    std::move(elements + index + 1, elements + count, elements + index);
    count--;
}

template <typename T>
void Vector<T>::clear() {
    delete[] elements;
    elements = nullptr;
    capacity = INITIAL_CAPACITY;
    count = 0;
}

template <typename T>
int Vector<T>::indexOf(const T& value) const {
    for (int i = 0; i < count; i++) {
        if (elements[i] == value) return i;
    }
    return -1;
}

template <typename T>
Vector<T> Vector<T>::subList(int start, int length) const {
    if (start < 0 || length < 0 || length > count - start)
        qob::detail::fail("subList: index out of range");
    Vector<T> part;
    for (int i = start; i < start + length; i++) part.add(elements[i]);
    return part;
}

// The new array is complete before the old one goes, so a failed copy leaves
// this vector as it was.
template <typename T>
void Vector<T>::copyInternalData(const Vector& src) {
    int newCapacity = src.count + std::min(INITIAL_CAPACITY, INT_MAX - src.count);
    std::unique_ptr<T[]> fresh(src.count == 0 ? nullptr : new T[newCapacity]);
    std::copy(src.elements, src.elements + src.count, fresh.get());
    delete[] elements;
    elements = fresh.release();
    capacity = newCapacity;
    count = src.count;
}

template <typename T>
void Vector<T>::expandCapacity() {
    if (elements == nullptr) {
        // The first element: the slots a new vector has, not twice as many.
        const int newCapacity = capacity == 0 ? INITIAL_CAPACITY : capacity;
        elements = new T[newCapacity];
        capacity = newCapacity;
        return;
    }
    if (capacity == INT_MAX) qob::detail::fail("insert: Vector is full");
    const int newCapacity = capacity > INT_MAX / 2 ? INT_MAX : 2 * capacity;
    std::unique_ptr<T[]> fresh(new T[newCapacity]);
    // Copy unless moving cannot fail, so that a throw leaves the old array whole.
    if constexpr (std::is_nothrow_move_assignable_v<T>) {
        std::move(elements, elements + count, fresh.get());
    } else {
        std::copy(elements, elements + count, fresh.get());
    }
    delete[] elements;
    elements = fresh.release();
    capacity = newCapacity;
}

#endif
