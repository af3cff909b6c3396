/// @file
/// PriorityQueue<T>, a queue whose elements leave lowest priority first.
#ifndef SUPPORT_PRIORITYQUEUE_H
#define SUPPORT_PRIORITYQUEUE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <istream>
#include <ostream>
#include <utility>
#include <vector>

#include "support/internal/collection-io.h"
#include "support/internal/fail.h"

/// A queue in which every element comes with a priority, a number: the
/// element of the lowest priority leaves first, and of elements with equal
/// priorities the one that came first. It holds copies of its elements, and
/// copying the queue copies them all. Adding and taking an element take time
/// that grows with the logarithm of its size.
/// @code
/// PriorityQueue<std::string> tasks;
/// tasks.enqueue("sleep", 3);
/// tasks.enqueue("eat", 1);
/// tasks.enqueue("drink", 1);
/// tasks.dequeue();          // "eat": priority 1, and it came before "drink"
/// tasks.peekPriority();     // 1
/// std::cout << tasks << std::endl;   // {"drink":1, "sleep":3}
/// @endcode
template <typename T>
class PriorityQueue {
public:
    /// The number of elements.
    int size() const { return static_cast<int>(heap.size()); }
    /// Whether the queue has no element.
    bool isEmpty() const { return heap.empty(); }
    /// Removes every element.
    void clear() {
        heap.clear();
        arrivals = 0;
    }

    /// Adds value with priority. A priority that is not a number (NaN)
    /// raises "enqueue: priority is not a number"; a queue that already holds
    /// the largest number of elements an int counts raises
    /// "enqueue: PriorityQueue is full".
    void enqueue(const T& value, double priority) {
        if (std::isnan(priority)) qob::detail::fail("enqueue: priority is not a number");
        if (heap.size() >= static_cast<std::size_t>(INT_MAX)) {
            qob::detail::fail("enqueue: PriorityQueue is full");
        }
        heap.push_back(Entry{priority, arrivals++, value});
        std::push_heap(heap.begin(), heap.end(), Later());
    }

    /// Takes the element of the lowest priority off and answers it. An empty
    /// queue raises "dequeue: Attempting to dequeue an empty priority queue".
    T dequeue() {
        if (heap.empty())
            qob::detail::fail("dequeue: Attempting to dequeue an empty priority queue");
        std::pop_heap(heap.begin(), heap.end(), Later());
        T front = std::move(heap.back().value);
        heap.pop_back();
        return front;
    }

    /// The element dequeue would answer, left in place. An empty queue raises
    /// "peek: Attempting to peek at an empty priority queue".
    T peek() const {
        if (heap.empty()) qob::detail::fail("peek: Attempting to peek at an empty priority queue");
        return heap.front().value;
    }

    /// The priority of the element dequeue would answer. An empty queue
    /// raises "peekPriority: Attempting to peek at an empty priority queue".
    double peekPriority() const {
        if (heap.empty()) {
            qob::detail::fail("peekPriority: Attempting to peek at an empty priority queue");
        }
        return heap.front().priority;
    }

    /// Whether a and b would give equal elements with equal priorities in the
    /// same order.
    friend bool operator==(const PriorityQueue& a, const PriorityQueue& b) {
        if (a.size() != b.size()) return false;
        const std::vector<Entry> x = a.inOrder(), y = b.inOrder();
        for (std::size_t i = 0; i < x.size(); i++) {
            if (!(x[i].priority == y[i].priority && x[i].value == y[i].value)) return false;
        }
        return true;
    }
    /// Whether a and b differ in some element, priority or order.
    friend bool operator!=(const PriorityQueue& a, const PriorityQueue& b) { return !(a == b); }

    /// Prints the queue in the order it would be dequeued, each element with
    /// its priority: {"eat":1, "sleep":3}.
    friend std::ostream& operator<<(std::ostream& os, const PriorityQueue& queue) {
        os << '{';
        qob::detail::ItemSeparator separator(os);
        for (const Entry& entry : queue.inOrder()) {
            separator.next();
            qob::detail::writeItem(os, entry.value);
            os << ':';
            qob::detail::writeItem(os, entry.priority);
        }
        return os << '}';
    }
    /// Reads into queue the text << prints, enqueueing in the order read.
    /// Text of another form sets the stream's fail state and leaves queue as
    /// it was.
    friend std::istream& operator>>(std::istream& is, PriorityQueue& queue) {
        PriorityQueue read;
        qob::detail::readBraced(is, [&] {
            T value;
            double priority;
            if (!qob::detail::readItem(is, value) || !qob::detail::expectChar(is, ':') ||
                !(is >> priority) || std::isnan(priority)) {
                return false;
            }
            read.enqueue(value, priority);
            return true;
        });
        if (!is.fail()) queue = std::move(read);
        return is;
    }

private:
    // A binary heap with the lowest priority on top; the arrival number
    // breaks ties, so that equal priorities leave first in, first out.
    struct Entry {
        double priority;
        unsigned long long arrival;
        T value;
    };

    // The heap functions keep the largest on top: "later" is the order in
    // which entries leave, turned around. A type rather than a function, so
    // that the heap's steps inline it.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.priority > b.priority || (a.priority == b.priority && a.arrival > b.arrival);
        }
    };

    std::vector<Entry> inOrder() const {
        std::vector<Entry> sorted(heap);
        std::sort(sorted.begin(), sorted.end(),
                  [](const Entry& a, const Entry& b) { return Later()(b, a); });
        return sorted;
    }

    std::vector<Entry> heap;
    unsigned long long arrivals = 0;  // the arrival number of the next element
};

#endif
