#include "support/prompts.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>

#include "support/error.h"
#include "support/internal/console.h"
#include "support/strings.h"

namespace {

// Whether the person at the console already sees each answer where the
// prompt is: the console window and a terminal show what is typed. Lines
// an event script types, and lines from a file, are not shown by anyone.
bool answerShownAlready() {
    const char* script = std::getenv("QOBEVENTS");
    const bool scripted = script != nullptr && *script != '\0';
    if (qob::detail::consoleInWindow()) return !scripted;
    if (dynamic_cast<qob::detail::ConsoleStreambuf*>(std::cin.rdbuf()) != nullptr) return false;
    return isatty(STDIN_FILENO) == 1;
}

// Asks until parse accepts a line: parse answers the value, or nothing for
// a wrong answer, after which the reprompt line is written.
template <typename T, typename Parse>
T ask(const char* function, const std::string& prompt, const std::string& reprompt, Parse parse) {
    // A failed std::cin >> n before leaves its text for this question, which
    // then asks again, instead of taking the failed state for the end.
    if (std::cin.fail() && !std::cin.eof()) std::cin.clear();
    for (;;) {
        std::cout << prompt << std::flush;
        std::string line;
        if (!std::getline(std::cin, line)) {
            // The prompt's line is ended, so that the error starts a line of its own.
            if (!prompt.empty()) std::cout << std::endl;
            error(std::string(function) + ": the input ended before an answer to \"" + prompt +
                  "\"");
        }
        if (!answerShownAlready()) std::cout << line << '\n';
        if (std::optional<T> value = parse(line)) return *value;
        std::cout << reprompt << std::endl;
    }
}

std::optional<int> wholeNumber(const std::string& line) {
    try {
        return stringToInteger(line);
    } catch (const ErrorException&) {
        return std::nullopt;
    }
}

std::optional<double> number(const std::string& line) {
    try {
        const double value = stringToReal(line);
        if (std::isfinite(value)) return value;
    } catch (const ErrorException&) {
    }
    return std::nullopt;
}

// A real number as the library writes numbers into sentences: 0.5, 1e+06.
std::string numberText(double d) {
    std::ostringstream out;
    out << d;
    return out.str();
}

int askInteger(const std::string& prompt, int low, int high, const std::string& reprompt) {
    if (low > high) {
        error("readInteger: no number lies from " + std::to_string(low) + " to " +
              std::to_string(high));
    }
    return ask<int>("readInteger", prompt, reprompt, [low, high](const std::string& line) {
        std::optional<int> value = wholeNumber(line);
        return value && *value >= low && *value <= high ? value : std::nullopt;
    });
}

double askReal(const std::string& prompt, double low, double high, const std::string& reprompt) {
    if (!(low <= high))
        error("readReal: no number lies from " + numberText(low) + " to " + numberText(high));
    return ask<double>("readReal", prompt, reprompt, [low, high](const std::string& line) {
        std::optional<double> value = number(line);
        return value && *value >= low && *value <= high ? value : std::nullopt;
    });
}

}  // namespace

int readInteger(const std::string& prompt) {
    return readInteger(prompt, "Please enter a whole number.");
}

int readInteger(const std::string& prompt, const std::string& reprompt) {
    return ask<int>("readInteger", prompt, reprompt, wholeNumber);
}

int readInteger(const std::string& prompt, int low, int high) {
    return askInteger(prompt, low, high,
                      "Please enter a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ".");
}

int readInteger(const std::string& prompt, int low, int high, const std::string& reprompt) {
    return askInteger(prompt, low, high, reprompt);
}

double readReal(const std::string& prompt) { return readReal(prompt, "Please enter a number."); }

double readReal(const std::string& prompt, const std::string& reprompt) {
    return ask<double>("readReal", prompt, reprompt, number);
}

double readReal(const std::string& prompt, double low, double high) {
    return askReal(
        prompt, low, high,
        "Please enter a number from " + numberText(low) + " to " + numberText(high) + ".");
}

double readReal(const std::string& prompt, double low, double high, const std::string& reprompt) {
    return askReal(prompt, low, high, reprompt);
}

std::string readLine(const std::string& prompt) {
    return ask<std::string>("readLine", prompt, "", [](const std::string& line) {
        return std::optional<std::string>(line);
    });
}

bool readYesOrNo(const std::string& prompt) {
    return readYesOrNo(prompt, "Please answer yes or no.");
}

bool readYesOrNo(const std::string& prompt, const std::string& reprompt) {
    return ask<bool>("readYesOrNo", prompt, reprompt,
                     [](const std::string& line) -> std::optional<bool> {
                         const std::string answer = toLowerCase(trim(line));
                         if (answer == "y" || answer == "yes") return true;
                         if (answer == "n" || answer == "no") return false;
                         return std::nullopt;
                     });
}
