// Stack<T>: last in, first out, on a Vector whose last element is the top.
#ifndef SUPPORT_STACK_H
#define SUPPORT_STACK_H

#include <utility>

#include "support/error.h"
#include "support/vector.h"

template <typename T>
class Stack {
public:
    void push(const T& value) { elements.add(value); }
    T pop();
    T peek() const;
    int size() const { return elements.size(); }
    bool isEmpty() const { return elements.isEmpty(); }
    void clear() { elements.clear(); }

private:
    // Out of line and cold, so that pop and peek inline into the walks of
    // the map iterators that keep their path here.
    [[noreturn, gnu::cold, gnu::noinline]] static void fail(const char* message) { error(message); }

    Vector<T> elements;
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
