/*
 * Checks Queue with scripted cases and against std::deque, looking at what comes out and also at
 * the ring that holds it. QueueInspector reads the ring's fields, and its capacity() checks their
 * invariants on the way, so a test that asks for the capacity checks the layout as well. The error
 * tests compare the text that messageOf gets from a failing call.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <string>

#include "support/error.h"
#include "support/queue.h"
#include "tests/error-message.h"

// Reads the ring of a queue; a friend of Queue.
struct QueueInspector {
    // Gives the capacity after checking that the fields agree. The checks are EXPECTs because
    // gtest's ASSERTs can stand only in functions that return void.
    template <typename T>
    static int capacity(const Queue<T>& q) {
        EXPECT_EQ(q.ringBuffer.size(), q.capacity);
        // tail is the slot for the next element: head 2 with nine queued in ten slots gives (2 +
        // 9) % 10 = 1.
        EXPECT_EQ(q.tail, (q.head + q.count) % q.capacity);
        // One slot stays free, so head equal to tail means an empty ring and cannot also mean a
        // full one.
        EXPECT_LE(q.count, q.capacity - 1);
        return q.capacity;
    }
    template <typename T>
    static int head(const Queue<T>& q) {
        return q.head;
    }
};

namespace {

TEST(Queue, GrowsAtTheTenthAndTwentiethElement) {
    Queue<int> q;
    EXPECT_EQ(QueueInspector::capacity(q), 10);
    for (int i = 1; i <= 20; i++) {
        q.enqueue(i);
        // The ring doubles when an element would take its last free slot: nine fit in ten slots,
        // the tenth makes it 20, nineteen fit there, and the twentieth makes it 40.
        EXPECT_EQ(QueueInspector::capacity(q), i < 10 ? 10 : i < 20 ? 20 : 40) << "after " << i;
    }
    for (int i = 1; i <= 20; i++) EXPECT_EQ(q.dequeue(), i);
    EXPECT_TRUE(q.isEmpty());
}

TEST(Queue, WrappedRingGrowsInArrivalOrder) {
    Queue<std::string> q;
    int next = 0, expected = 0;
    auto enqueue = [&](int n) {
        for (int i = 0; i < n; i++) q.enqueue("e" + std::to_string(next++));
    };
    auto dequeue = [&](int n) {
        for (int i = 0; i < n; i++) EXPECT_EQ(q.dequeue(), "e" + std::to_string(expected++));
    };
    // The first two calls leave head at 6 with two queued; the next two leave head at 12 % 10 = 2
    // with one queued.
    enqueue(8);
    dequeue(6);
    enqueue(5);
    dequeue(6);
    enqueue(8);  // nine queued in slots 2 to 9 and 0
    ASSERT_EQ(QueueInspector::head(q), 2);
    ASSERT_EQ(QueueInspector::capacity(q), 10);
    // The first of these four finds nine elements in ten slots, so the ring grows and is laid out
    // again from slot 0; 13 are queued afterwards.
    enqueue(4);
    EXPECT_EQ(QueueInspector::capacity(q), 20);
    EXPECT_EQ(QueueInspector::head(q), 0);
    dequeue(13);
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(next, 25);
}

TEST(Queue, ClearGoesBackToTenSlots) {
    Queue<int> q;
    for (int i = 0; i < 30; i++) q.enqueue(i);
    ASSERT_EQ(QueueInspector::capacity(q), 40);
    q.clear();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.size(), 0);
    EXPECT_EQ(QueueInspector::capacity(q), 10);
    q.enqueue(5);
    EXPECT_EQ(q.dequeue(), 5);
}

TEST(Queue, DequeueOnEmptyRaisesAndChangesNothing) {
    Queue<int> q;
    EXPECT_EQ(messageOf([&] { q.dequeue(); }), "dequeue: Attempting to dequeue an empty queue");
    q.enqueue(1);
    q.dequeue();
    EXPECT_EQ(messageOf([&] { q.dequeue(); }), "dequeue: Attempting to dequeue an empty queue");
    // One dequeue has succeeded, so head is 1; the failed one must leave it there and must not
    // take the count below zero.
    EXPECT_EQ(QueueInspector::head(q), 1);
    q.enqueue(2);
    EXPECT_EQ(q.size(), 1);
    EXPECT_EQ(q.dequeue(), 2);
}

TEST(Queue, CopiesAreIndependent) {
    Queue<std::string> q;
    for (const char* s : {"a", "b", "c"}) q.enqueue(s);
    Queue<std::string> copy = q;
    copy.dequeue();
    copy.enqueue("d");
    EXPECT_EQ(q.dequeue(), "a");
    q = copy;
    EXPECT_EQ(q.dequeue(), "b");
    EXPECT_EQ(copy.dequeue(), "b");
    EXPECT_EQ(copy.size(), 2);
}

TEST(Queue, AMovedFromQueueIsEmptyAndUsable) {
    Queue<std::string> q;
    for (const char* s : {"a", "b"}) q.enqueue(s);
    Queue<std::string> taken(std::move(q));
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(messageOf([&] { q.dequeue(); }), "dequeue: Attempting to dequeue an empty queue");
    for (int i = 0; i < 12; i++) q.enqueue("n" + std::to_string(i));  // a new ring, and growth
    EXPECT_EQ(q.dequeue(), "n0");

    Queue<std::string> target;
    target.enqueue("old");
    target = std::move(taken);
    EXPECT_TRUE(taken.isEmpty());
    taken.enqueue("c");
    EXPECT_EQ(taken.dequeue(), "c");
    EXPECT_EQ(target.dequeue(), "a");
    EXPECT_EQ(target.dequeue(), "b");
    EXPECT_TRUE(target.isEmpty());
    EXPECT_EQ(QueueInspector::capacity(q), 20);
}

TEST(Queue, RandomOperationsMatchStdDeque) {
    std::mt19937 random(5);
    Queue<std::string> q;
    std::deque<std::string> model;
    for (int step = 0; step < 30000; step++) {
        unsigned op = random() % 100;
        if (op < 52) {
            std::string value = std::to_string(step) + std::string(20, '~');
            q.enqueue(value);
            model.push_back(value);
        } else if (op < 99) {
            if (model.empty()) {
                EXPECT_EQ(messageOf([&] { q.dequeue(); }),
                          "dequeue: Attempting to dequeue an empty queue");
                EXPECT_EQ(messageOf([&] { q.peek(); }),
                          "peek: Attempting to peek at an empty queue");
            } else {
                ASSERT_EQ(q.peek(), model.front()) << "step " << step;
                ASSERT_EQ(q.dequeue(), model.front()) << "step " << step;
                model.pop_front();
            }
        } else if (random() % 2 == 0) {
            // A copy lays its ring out anew; equality looks past the layout.
            Queue<std::string> copy = q;
            ASSERT_TRUE(copy == q);
            copy.enqueue("x");
            ASSERT_TRUE(copy != q);
            // The copy now has the size of q but ends in "x", which no queued value equals. With
            // an empty q both would be empty here, and so equal.
            if (!model.empty()) {
                copy.dequeue();
                ASSERT_FALSE(copy == q);
            }
        } else if (random() % 15 == 0) {
            q.clear();
            model.clear();
        }
        ASSERT_EQ(q.size(), static_cast<int>(model.size())) << "step " << step;
    }
    // Called for its checks on the ring; the number itself is not needed.
    QueueInspector::capacity(q);
}

}  // namespace
