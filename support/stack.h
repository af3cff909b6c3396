/// @file
/// Stack<T>, a last-in, first-out collection.
#ifndef SUPPORT_STACK_H
#define SUPPORT_STACK_H

#include <utility>

#include "support/error.h"
#include "support/vector.h"

/// A stack: elements leave in the reverse of the order they came in. It holds
/// copies of its elements, and copying the stack copies them all.
/// @code
/// Stack<std::string> plates;
/// plates.push("red");
/// plates.push("blue");
/// plates.pop();    // "blue"
/// plates.peek();   // "red"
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

private:
    // Out of line and cold, so that pop and peek inline into the walks of
    // the map iterators that keep their path here.
    [[noreturn, gnu::cold, gnu::noinline]] static void fail(const char* message) { error(message); }

    Vector<T> elements;  // the last element is the top
};

template <typename T>
inline T Stack<T>::pop() {
    if (elements.isEmpty()) fail("pop: Attempting to pop an empty stack");
    int last = elements.size() - 1;
    T top = std::move(elements[last]);  // the slot is dropped right after
    elements.remove(last);
    return top;
}

template <typename T>
inline T Stack<T>::peek() const {
    if (elements.isEmpty()) fail("peek: Attempting to peek at an empty stack");
    return elements.get(elements.size() - 1);
}

#endif
