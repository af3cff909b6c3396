// The message of the ErrorException that an action throws, for tables of
// failure cases.
#ifndef TESTS_ERROR_MESSAGE_H
#define TESTS_ERROR_MESSAGE_H

#include <string>

#include "support/error.h"

// The bare message, or "(no error)" when the action throws nothing.
template <typename F>
std::string messageOf(F action) {
    try {
        action();
    } catch (const ErrorException& e) {
        return e.getMessage();
    }
    return "(no error)";
}

#endif
