/// @file
/// Queue<T>, a first-in, first-out collection.
#ifndef SUPPORT_QUEUE_H
#define SUPPORT_QUEUE_H

#include <algorithm>
#include <climits>
#include <istream>
#include <ostream>
#include <utility>

#include "support/error.h"
#include "support/internal/fail.h"
#include "support/vector.h"

/// A queue: elements leave in the order they came in. It holds copies of its
/// elements, and copying the queue copies them all.
/// @code
/// Queue<std::string> line;
/// line.enqueue("first");
/// line.enqueue("second");
/// line.dequeue();   // "first"
/// line.peek();      // "second", left in the queue
/// line.size();      // 1
/// std::cout << line << std::endl;   // {"second"}
/// @endcode
template <typename T>
class Queue {
public:
    /// An empty queue.
    Queue();
    /// A queue with copies of src's elements, in the same order.
    Queue(const Queue& src) = default;
    /// Makes this queue a copy of src.
    Queue& operator=(const Queue& src) = default;
    /// Takes src's elements; src is left empty and usable.
    Queue(Queue&& src) noexcept;
    /// Takes src's elements; src is left empty and usable.
    Queue& operator=(Queue&& src) noexcept;
    /// Removes every element.
    void clear();
    /// Puts value at the back. A queue that already holds the largest number
    /// of elements an int counts raises "enqueue: Queue is full".
    void enqueue(const T& value);
    /// Takes the front element off and answers it. An empty queue raises
    /// "dequeue: Attempting to dequeue an empty queue".
    T dequeue();
    /// The front element, left in place. An empty queue raises
    /// "peek: Attempting to peek at an empty queue".
    T peek() const {
        if (count == 0) qob::detail::fail("peek: Attempting to peek at an empty queue");
        return ringBuffer[head];
    }
    /// The number of elements.
    int size() const { return count; }
    /// Whether the queue has no element.
    bool isEmpty() const { return count == 0; }

    /// Whether a and b hold equal elements in the same order.
    friend bool operator==(const Queue& a, const Queue& b) {
        if (a.count != b.count) return false;
        for (int i = 0; i < a.count; i++) {
            if (!(a.at(i) == b.at(i))) return false;
        }
        return true;
    }
    /// Whether a and b differ in size or in some element.
    friend bool operator!=(const Queue& a, const Queue& b) { return !(a == b); }

    /// Prints the queue from the front to the back: {1, 2, 3} for a queue
    /// that dequeues 1 first.
    friend std::ostream& operator<<(std::ostream& os, const Queue& queue) {
        os << '{';
        qob::detail::ItemSeparator separator(os);
        for (int i = 0; i < queue.count; i++) {
            separator.next();
            qob::detail::writeItem(os, queue.at(i));
        }
        return os << '}';
    }
    /// Reads into queue the text << prints, the first element read at the
    /// front. Text of another form sets the stream's fail state and leaves
    /// queue as it was.
    friend std::istream& operator>>(std::istream& is, Queue& queue) {
        Vector<T> read;
        if (is >> read) {
            Queue fresh;
            for (const T& element : read) fresh.enqueue(element);
            queue = std::move(fresh);
        }
        return is;
    }

private:
    // The element i places behind the front.
    const T& at(int i) const { return ringBuffer[(head + i) % capacity]; }

    // A ring of slots held by a Vector. One slot always stays free; a full
    // ring doubles and lays the elements out again from slot 0, front first.
    // A moved-from queue has no slots and builds a new ring when it is next
    // given an element.

    static constexpr int INITIAL_CAPACITY = 10;

    void expandRingBufferCapacity();

    Vector<T> ringBuffer;  // its size is always capacity
    int count;
    int capacity;
    int head;
    int tail;

    friend struct QueueInspector;  // tests look at the ring
};

template <typename T>
Queue<T>::Queue()
    : ringBuffer(INITIAL_CAPACITY, T()), count(0), capacity(INITIAL_CAPACITY), head(0), tail(0) {}

template <typename T>
Queue<T>::Queue(Queue&& src) noexcept
    : ringBuffer(std::move(src.ringBuffer)),
      count(src.count),
      capacity(src.capacity),
      head(src.head),
      tail(src.tail) {
    src.count = src.capacity = src.head = src.tail = 0;
}

template <typename T>
Queue<T>& Queue<T>::operator=(Queue&& src) noexcept {
    if (this != &src) {
        ringBuffer = std::move(src.ringBuffer);
        count = src.count;
        capacity = src.capacity;
        head = src.head;
        tail = src.tail;
        src.count = src.capacity = src.head = src.tail = 0;
    }
    return *this;
}

template <typename T>
void Queue<T>::clear() {
    ringBuffer = Vector<T>(INITIAL_CAPACITY, T());
    capacity = INITIAL_CAPACITY;
    head = tail = count = 0;
}

template <typename T>
void Queue<T>::enqueue(const T& value) {
    if (count >= capacity - 1) expandRingBufferCapacity();
    ringBuffer[tail] = value;
    if (++tail == capacity) tail = 0;
    count++;
}

template <typename T>
T Queue<T>::dequeue() {
    if (count == 0) qob::detail::fail("dequeue: Attempting to dequeue an empty queue");
    T front = std::move(ringBuffer[head]);  // the slot is free from now on
    if (++head == capacity) head = 0;
    count--;
    return front;
}

template <typename T>
void Queue<T>::expandRingBufferCapacity() {
    if (capacity == INT_MAX) qob::detail::fail("enqueue: Queue is full");
    int newCapacity = capacity == 0            ? INITIAL_CAPACITY
                      : capacity > INT_MAX / 2 ? INT_MAX
                                               : 2 * capacity;
    Vector<T> grown(newCapacity, T());
    // The front runs from head to the end of the ring, the rest wraps to slot 0.
    int front = std::min(count, capacity - head);
    auto next = std::copy_n(ringBuffer.begin() + head, front, grown.begin());
    std::copy_n(ringBuffer.begin(), count - front, next);
    ringBuffer = std::move(grown);
    head = 0;
    tail = count;
    capacity = newCapacity;
}

#endif
