/*
 * Checks Stack's order, its errors on an empty stack and the independence of copies, then runs
 * random operations beside a std::vector whose back is the top of the stack. Each random step
 * makes the same change to both and ends by comparing their sizes; a pop or peek on an empty model
 * must raise the exact message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/stack.h"
#include "tests/error-message.h"

namespace {

TEST(Stack, LastInFirstOut) {
    Stack<int> s;
    for (int x : {1, 2, 3}) s.push(x);
    EXPECT_EQ(s.peek(), 3);
    EXPECT_EQ(s.pop(), 3);
    EXPECT_EQ(s.pop(), 2);
    EXPECT_EQ(s.size(), 1);
    s.push(4);
    EXPECT_EQ(s.pop(), 4);
    EXPECT_EQ(s.pop(), 1);
    EXPECT_TRUE(s.isEmpty());
}

TEST(Stack, EmptyStackErrorsLeaveItUsable) {
    Stack<std::string> s;
    EXPECT_EQ(messageOf([&] { s.pop(); }), "pop: Attempting to pop an empty stack");
    EXPECT_EQ(messageOf([&] { s.peek(); }), "peek: Attempting to peek at an empty stack");
    s.push("a");
    s.clear();
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(messageOf([&] { s.pop(); }), "pop: Attempting to pop an empty stack");
    // Two failed pops and a failed peek must not have disturbed the size, or this push would not
    // end up on top.
    s.push("b");
    EXPECT_EQ(s.peek(), "b");
}

TEST(Stack, CopiesAreIndependent) {
    Stack<std::string> s;
    s.push("x");
    s.push("y");
    Stack<std::string> copy = s;
    copy.pop();
    copy.push("z");
    Stack<std::string>& self = s;
    // Self-assignment must keep both elements: the y popped next was there before it.
    s = self;
    EXPECT_EQ(s.pop(), "y");
    EXPECT_EQ(copy.pop(), "z");
    s = copy;
    EXPECT_EQ(s.size(), 1);
    EXPECT_EQ(s.peek(), "x");
}

TEST(Stack, RandomOperationsMatchStdVector) {
    std::mt19937 random(99);
    Stack<std::string> s;
    std::vector<std::string> model;
    for (int step = 0; step < 20000; step++) {
        // Out of 100 steps about 55 push and 44 pop, so the stack tends to grow; the rest copy it
        // or, more rarely, clear it.
        unsigned op = random() % 100;
        if (op < 55) {
            std::string value = std::to_string(step) + std::string(20, '#');
            s.push(value);
            model.push_back(value);
        } else if (op < 99) {
            if (model.empty()) {
                EXPECT_EQ(messageOf([&] { s.pop(); }), "pop: Attempting to pop an empty stack");
                EXPECT_EQ(messageOf([&] { s.peek(); }),
                          "peek: Attempting to peek at an empty stack");
            } else {
                ASSERT_EQ(s.peek(), model.back()) << "step " << step;
                ASSERT_EQ(s.pop(), model.back()) << "step " << step;
                model.pop_back();
            }
        } else if (random() % 2 == 0) {
            Stack<std::string> copy = s;
            ASSERT_TRUE(copy == s);
            copy.push("x");
            ASSERT_TRUE(copy != s);
            copy.pop();
            // The copy is back to the content of s. Replacing its top by the same text with "!"
            // added gives two stacks of equal size that differ in one element, so equality has to
            // look at the elements.
            if (!model.empty()) {
                copy.pop();
                copy.push(model.back() + "!");
                ASSERT_FALSE(copy == s);
            }
        } else if (random() % 10 == 0) {
            s.clear();
            model.clear();
        }
        ASSERT_EQ(s.size(), static_cast<int>(model.size())) << "step " << step;
    }
}

}  // namespace
