// The first, recursive wildcard matcher, kept as the reference for the
// answers and errors of matchFilenamePattern. It takes exponential time on
// many stars and recurses once per star, so it only sees small cases.
#ifndef TESTS_RECURSIVE_MATCH_H
#define TESTS_RECURSIVE_MATCH_H

#include <cstddef>
#include <string>

#include "support/error.h"

namespace recursive {

// Expects p at the opening bracket and leaves it just past the closing one, whether or not c is in
// the set, so the caller must not advance p again.
inline bool matchSet(const std::string& pattern, std::size_t& p, unsigned char c) {
    const std::size_t end = pattern.size();
    p++;
    if (p == end) error("matchFilenamePattern: missing ]");
    bool invert = pattern[p] == '^';
    if (invert) p++;
    bool found = false;
    // The first ] closes the set, even straight after [ or ^: "[]" matches no character and "[^]"
    // matches any.
    while (p < end && pattern[p] != ']') {
        unsigned char low = static_cast<unsigned char>(pattern[p]);
        unsigned char high = low;
        // Whatever follows the dash is the upper end, even a ]. So "[a-]" takes ] into the range,
        // runs to the end of the pattern and reports the missing ].
        if (p + 2 < end && pattern[p + 1] == '-') {
            high = static_cast<unsigned char>(pattern[p + 2]);
            p += 3;
        } else {
            p++;
        }
        // No early exit on a hit: the scan must still reach the ] to move p and to find out if it
        // is missing.
        if (low <= c && c <= high) found = true;
    }
    if (p == end) error("matchFilenamePattern: missing ]");
    p++;
    return found != invert;
}

inline bool matchFrom(const std::string& name, std::size_t n, const std::string& pattern,
                      std::size_t p) {
    while (p < pattern.size()) {
        char element = pattern[p];
        if (element == '*') {
            while (p < pattern.size() && pattern[p] == '*') p++;
            // Runs up to and including name.size(), so that a star can also take all that is left:
            // "a*" matches "a" with i = 1.
            for (std::size_t i = n; i <= name.size(); i++) {
                if (matchFrom(name, i, pattern, p)) return true;
            }
            return false;
        }
        // Comes before the set is read, so "[" against an empty name gives false, not an error.
        if (n == name.size()) return false;
        unsigned char c = static_cast<unsigned char>(name[n]);
        if (element == '[') {
            if (!matchSet(pattern, p, c)) return false;
        } else {
            if (element != '?' && element != name[n]) return false;
            p++;
        }
        n++;
    }
    return n == name.size();
}

}  // namespace recursive

// Takes its strings by value to fit the function pointer that outcome expects.
inline bool recursiveMatch(std::string name, std::string pattern) {
    return recursive::matchFrom(name, 0, pattern, 0);
}

// "true", "false" or the error message.
inline std::string outcome(bool (*match)(std::string, std::string), const std::string& name,
                           const std::string& pattern) {
    try {
        return match(name, pattern) ? "true" : "false";
    } catch (const ErrorException& e) {
        return e.getMessage();
    }
}

#endif
