// The text form every collection prints with << and reads back with >>:
// "{1, 2, 3}", "{"a":1, "b":2}", strings quoted, collections nested.
#ifndef SUPPORT_INTERNAL_COLLECTION_IO_H
#define SUPPORT_INTERNAL_COLLECTION_IO_H

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/strings.h"

namespace qob::detail {

// Elements print with their own <<, which for a collection nests; strings
// are quoted so that a comma or a brace inside one reads back.
template <typename T>
void writeItem(std::ostream& os, const T& value) {
    os << value;
}
inline void writeItem(std::ostream& os, const std::string& value) { writeQuotedString(os, value); }
// The shortest text that reads back as the same number, so that a printed
// collection reads back equal: 0.1 stays "0.1", a third gets all its digits.
inline void writeItem(std::ostream& os, double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    os.write(text, written.ptr - text);
}

// A char in single quotes, so that a blank, a comma or a brace reads back.
inline void writeItem(std::ostream& os, char value) {
    if (value == '\'') {
        os << "'\\''";
        return;
    }
    std::ostringstream quoted;
    writeQuotedString(quoted, std::string(1, value));
    const std::string text = quoted.str();
    os << '\'' << text.substr(1, text.size() - 2) << '\'';
}

template <typename T>
bool readItem(std::istream& is, T& value) {
    return static_cast<bool>(is >> value);
}
inline bool readItem(std::istream& is, std::string& value) {
    return static_cast<bool>(readQuotedString(is, value));
}
inline bool readItem(std::istream& is, char& value) {
    std::string text;
    if (!readQuotedString(is, text) || text.size() != 1) return false;
    value = text[0];
    return true;
}

// Puts ", " between the items of one collection.
class ItemSeparator {
public:
    explicit ItemSeparator(std::ostream& os) : os(os) {}
    void next() {
        if (!first) os << ", ";
        first = false;
    }

private:
    std::ostream& os;
    bool first = true;
};

// Reads c after any blanks; anything else is a failure of the stream.
inline bool expectChar(std::istream& is, char c) {
    char got;
    if (!(is >> std::ws).get(got)) return false;
    if (got == c) return true;
    is.unget();
    is.setstate(std::ios::failbit);
    return false;
}

// Reads "{", items through readOne, separated by commas, then "}". readOne
// answers false when an item cannot be read. On a failure the stream's
// failbit is set and the caller keeps its collection as it was.
template <typename F>
std::istream& readBraced(std::istream& is, F readOne) {
    if (!expectChar(is, '{')) return is;
    if ((is >> std::ws).peek() == '}') {
        is.get();
        return is;
    }
    for (;;) {
        if (!readOne()) {
            is.setstate(std::ios::failbit);
            return is;
        }
        char c;
        if (!(is >> std::ws).get(c)) return is;
        if (c == '}') return is;
        if (c != ',') {
            is.unget();
            is.setstate(std::ios::failbit);
            return is;
        }
    }
}

}  // namespace qob::detail

#endif
