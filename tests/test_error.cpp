/*
 * Checks that error() throws an ErrorException that keeps the bare message, puts "Error: " before
 * it in what(), and can be caught as std::exception.
 */
#include "support/error.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Error, ThrowsExceptionCarryingTheBareMessage) {
    try {
        error("get: index out of range");
        FAIL() << "error() returned";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.getMessage(), "get: index out of range");
        EXPECT_STREQ(e.what(), "Error: get: index out of range");
    }
}

TEST(Error, WhatStaysValidWhileTheExceptionLives) {
    ErrorException e("x");
    const char* text = e.what();
    ErrorException copy = e;
    EXPECT_STREQ(text, "Error: x");
    EXPECT_STREQ(copy.what(), "Error: x");
    EXPECT_NE(copy.what(), text);  // the copy owns its own text
}

TEST(Error, CaughtAsStdException) {
    try {
        // Caught by reference, so what() is still the one of the thrown type.
        error("");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Error: ");
    }
}
