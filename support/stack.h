/// @file
/// Stack<T>, a last-in, first-out collection.
#ifndef SUPPORT_STACK_H
#define SUPPORT_STACK_H

#include <istream>
#include <ostream>
#include <utility>

#include "support/error.h"
#include "support/internal/fail.h"
#include "support/vector.h"

/// A stack: elements leave in the reverse of the order they came in. It holds
/// copies of its elements, and copying the stack copies them all.
/// @code
/// Stack<std::string> plates;
/// plates.push("red");
/// plates.push("blue");
/// plates.pop();    // "blue"
/// plates.peek();   // "red"
/// plates.push("green");
/// std::cout << plates << std::endl;   // {"red", "green"}: the top is last
/// @endcode
template <typename T>
class Stack {
public:
    /// Puts value on top.
    void push(const T& value) { elements.add(value); }
    /// Takes the top element off and answers it. An empty stack raises
    /// "pop: Attempting to pop an empty stack".
    T pop();
    /// The top element, left in place. An empty stack raises
    /// "peek: Attempting to peek at an empty stack".
    T peek() const;
    /// The number of elements.
    int size() const { return elements.size(); }
    /// Whether the stack has no element.
    bool isEmpty() const { return elements.isEmpty(); }
    /// Removes every element.
    void clear() { elements.clear(); }

    /// Whether a and b hold equal elements in the same order.
    friend bool operator==(const Stack& a, const Stack& b) { return a.elements == b.elements; }
    /// Whether a and b differ in size or in some element.
    friend bool operator!=(const Stack& a, const Stack& b) { return !(a == b); }

    /// Prints the stack from the bottom to the top, as {1, 2, 3} for a stack
    /// whose top is 3.
    friend std::ostream& operator<<(std::ostream& os, const Stack& stack) {
        return os << stack.elements;
    }
    /// Reads into stack the text << prints, the last element read on top.
    /// Text of another form sets the stream's fail state and leaves stack as
    /// it was.
    friend std::istream& operator>>(std::istream& is, Stack& stack) { return is >> stack.elements; }

private:
    Vector<T> elements;  // the last element is the top
};

template <typename T>
inline T Stack<T>::pop() {
    if (elements.isEmpty()) qob::detail::fail("pop: Attempting to pop an empty stack");
    int last = elements.size() - 1;
    T top = std::move(elements[last]);  // the slot is dropped right after
    elements.remove(last);
    return top;
}

template <typename T>
inline T Stack<T>::peek() const {
    if (elements.isEmpty()) qob::detail::fail("peek: Attempting to peek at an empty stack");
    return elements.get(elements.size() - 1);
}

#endif
