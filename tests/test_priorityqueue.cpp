/*
 * Checks PriorityQueue by running it through random operations next to a simple ordered map,
 * comparing the two after every step, and then by giving it priorities at the limits of what a
 * double can hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "support/priorityqueue.h"
#include "tests/error-message.h"

namespace {

// Beside a std::map ordered by (priority, arrival): the lowest priority
// leaves first, and equal priorities in the order they came.
TEST(PriorityQueue, RandomOperationsMatchAnOrderedModel) {
    // The fixed seed repeats the same sequence on each run, so a reported step can be reached
    // again.
    std::mt19937 random(23);
    PriorityQueue<std::string> queue;
    // The step number makes each key unique, so equal priorities do not overwrite each other, and
    // begin() is the entry due next.
    std::map<std::pair<double, int>, std::string> model;
    for (int step = 0; step < 20000; step++) {
        const unsigned op = random() % 100;
        if (op < 50) {
            // Few distinct priorities, so that ties are common.
            const double priority = static_cast<int>(random() % 7) - 3 + (random() % 2) * 0.5;
            // Priorities go from -3 to 3.5 in halves, 14 values in all.
            queue.enqueue("v" + std::to_string(step), priority);
            model[{priority, step}] = "v" + std::to_string(step);
        } else if (op < 97) {
            if (model.empty()) {
                EXPECT_EQ(messageOf([&] { queue.dequeue(); }),
                          "dequeue: Attempting to dequeue an empty priority queue");
                EXPECT_EQ(messageOf([&] { queue.peek(); }),
                          "peek: Attempting to peek at an empty priority queue");
                EXPECT_EQ(messageOf([&] { queue.peekPriority(); }),
                          "peekPriority: Attempting to peek at an empty priority queue");
            } else {
                ASSERT_EQ(queue.peekPriority(), model.begin()->first.first);
                ASSERT_EQ(queue.peek(), model.begin()->second);
                ASSERT_EQ(queue.dequeue(), model.begin()->second) << "step " << step;
                model.erase(model.begin());
            }
        } else if (op < 99) {
            PriorityQueue<std::string> copy = queue;
            ASSERT_TRUE(copy == queue);
            // Changes the copy alone; if it shared storage with the original, the size check below
            // would fail.
            copy.enqueue("x", 0);
            ASSERT_TRUE(copy != queue);
        } else if (random() % 10 == 0) {
            queue.clear();
            model.clear();
        }
        ASSERT_EQ(queue.size(), static_cast<int>(model.size()));
        ASSERT_EQ(queue.isEmpty(), model.empty());
    }
}

// NaN compares false with every number and so has no place in the order. The refusal must leave
// the queue as it was, while minus infinity is accepted and leaves first.
TEST(PriorityQueue, APriorityThatIsNotANumberIsRefused) {
    PriorityQueue<int> queue;
    queue.enqueue(1, 2);
    EXPECT_EQ(messageOf([&] { queue.enqueue(5, std::nan("")); }),
              "enqueue: priority is not a number");
    EXPECT_EQ(queue.size(), 1);
    queue.enqueue(2, -INFINITY);
    EXPECT_EQ(queue.dequeue(), 2);
}

}  // namespace
