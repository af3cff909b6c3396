#include "support/error.h"

#include <utility>

// The member message is declared before whatText and so is set first; this->message is needed
// because the parameter has been moved from.
ErrorException::ErrorException(std::string message)
    : message(std::move(message)), whatText("Error: " + this->message) {}

ErrorException::~ErrorException() noexcept = default;

const char* ErrorException::what() const noexcept { return whatText.c_str(); }

std::string ErrorException::getMessage() const { return message; }

void error(std::string message) { throw ErrorException(std::move(message)); }
