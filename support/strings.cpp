/*
 * Converts numbers to and from text, changes and compares ASCII case, tests prefixes and suffixes,
 * trims blanks, and writes and reads quoted strings. Both parsers go through one template that
 * accepts a string only if the whole of it is the value, and raise an error otherwise. The quoting
 * pair must stay in step: the writer emits octal escapes whose length the reader finds only by
 * meeting a character that is not an octal digit. No state is kept between calls.
 */
#include "support/strings.h"

#include <sstream>
#include <string_view>

#include "support/error.h"
#include "support/internal/ascii.h"

namespace {

// Ends an unquoted word in readQuotedString.
constexpr std::string_view STRING_DELIMITERS = ",:)}]\n";

using qob::detail::digitValue;
using qob::detail::isDigit;
using qob::detail::isSpace;

// Independent of the locale. Bytes from 0x80 up fail whether char is signed or not, so the writer
// escapes them.
bool isPrintable(char c) { return c >= 0x20 && c <= 0x7E; }

// Only ASCII letters change; the bytes of a UTF-8 sequence pass through untouched.
char lowerOf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char upperOf(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True if the stream holds exactly one value of type T, blanks aside.
template <typename T>
bool parseWhole(const std::string& str, T& value) {
    std::istringstream in(str);
    in >> value;
    // A number out of range for T also sets the fail state, so it is refused like malformed text.
    if (in.fail()) return false;
    if (!in.eof()) in >> std::ws;
    // "12 " passes, as skipping the blank reaches the end; "12x" stops at the x and is refused.
    return in.eof();
}

char readEscapedChar(std::istream& is) {
    char ch;
    if (!is.get(ch)) error("Unterminated string");
    return ch;
}

// The character after a backslash has been read; returns the byte it stands
// for. The character that ends a numeric escape is left in the stream.
char readEscape(std::istream& is, char ch) {
    unsigned base = 0;
    if (isDigit(ch)) {
        base = 8;
    } else if (ch == 'x') {
        base = 16;
        ch = readEscapedChar(is);
    }
    if (base != 0) {
        // Unsigned, so that any number of digits wraps instead of overflowing;
        // the low 8 bits are what counts.
        unsigned value = 0;
        for (int d = digitValue(ch); d >= 0 && static_cast<unsigned>(d) < base;
             d = digitValue(ch)) {
            value = value * base + static_cast<unsigned>(d);
            ch = readEscapedChar(is);
        }
        // The loop has read one character too many. It may be the closing quote, which
        // readQuotedString must still see. In \101B the value goes 1, 8, 65, giving 'A', and the B
        // is put back.
        is.unget();
        return static_cast<char>(value & 0xFF);
    }
    return qob::detail::escapedCharacter(ch);
}

}  // namespace

std::string integerToString(int n) { return std::to_string(n); }

std::string realToString(double d) {
    std::ostringstream out;
    // The stream's default of six significant digits applies, so 1234567.0 gives "1.23457E+06" and
    // may not read back as the same number.
    out << std::uppercase << d;
    return out.str();
}

int stringToInteger(std::string str) {
    int value = 0;
    if (!parseWhole(str, value)) {
        error("stringToInteger: Illegal integer format (" + str + ")");
    }
    return value;
}

double stringToReal(std::string str) {
    double value = 0;
    if (!parseWhole(str, value)) {
        error("stringToReal: Illegal floating-point format (" + str + ")");
    }
    return value;
}

std::string toUpperCase(std::string str) {
    for (char& c : str) c = upperOf(c);
    return str;
}

std::string toLowerCase(std::string str) {
    for (char& c : str) c = lowerOf(c);
    return str;
}

bool equalsIgnoreCase(std::string s1, std::string s2) {
    // Equal lengths also keep the index into s2 in range below.
    if (s1.size() != s2.size()) return false;
    for (std::size_t i = 0; i < s1.size(); i++) {
        if (lowerOf(s1[i]) != lowerOf(s2[i])) return false;
    }
    return true;
}

bool startsWith(std::string str, char prefix) { return !str.empty() && str.front() == prefix; }

bool startsWith(std::string str, std::string prefix) {
    return str.size() >= prefix.size() && str.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(std::string str, char suffix) { return !str.empty() && str.back() == suffix; }

bool endsWith(std::string str, std::string suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a suffix longer
    // than the string.
    return str.size() >= suffix.size() &&
           str.compare(str.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string trim(std::string str) {
    std::size_t end = str.size();
    while (end > 0 && isSpace(str[end - 1])) end--;
    std::size_t start = 0;
    while (start < end && isSpace(str[start])) start++;
    // An all-blank string has end at 0 by now, so start stays 0 and the result is empty.
    return str.substr(start, end - start);
}

std::ostream& writeQuotedString(std::ostream& os, const std::string& str) {
    std::string out = "\"";
    bool afterNumericEscape = false;
    for (char c : str) {
        // An octal digit right after a numeric escape would be read as part of
        // it, so such a digit is escaped as well.
        bool numeric = afterNumericEscape && c >= '0' && c <= '7';
        afterNumericEscape = false;
        switch (c) {
            case '\a':
                out += "\\a";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\v':
                out += "\\v";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            default:
                break;
        }
        if (isPrintable(c) && !numeric) {
            out += c;
            continue;
        }
        // Through unsigned char the value is at most 255, octal 377, so three digits fit the
        // buffer; a negative char converted directly would become huge and overrun it.
        unsigned value = static_cast<unsigned char>(c);
        char digits[4];
        int n = 0;
        // Digits come out lowest first and are appended in reverse: 200 yields 0, 1, 3 and is
        // written \310. The body runs at least once, so a zero byte becomes \0.
        do {
            digits[n++] = static_cast<char>('0' + value % 8);
            value /= 8;
        } while (value != 0);
        out += '\\';
        while (n > 0) out += digits[--n];
        // Byte 1 followed by '7' is thus written \1\67; a plain 7 would make it \17, a single byte
        // 15.
        afterNumericEscape = true;
    }
    out += '"';
    // Inserted in one piece, so a field width set on the stream pads the whole quoted text.
    return os << out;
}

std::istream& readQuotedString(std::istream& is, std::string& str) {
    str.clear();
    char ch;
    do {
        // With nothing but blanks left, str stays empty and the stream is in its fail state.
        if (!is.get(ch)) return is;
    } while (isSpace(ch));
    if (ch == '"' || ch == '\'') {
        const char quote = ch;
        // Either quote mark may open the string and only the same one closes it, so "it's" needs
        // no escape.
        while ((ch = readEscapedChar(is)) != quote) {
            str += (ch == '\\') ? readEscape(is, readEscapedChar(is)) : ch;
        }
        return is;
    }
    // The first character is taken even if it is a delimiter. Backslashes in an unquoted word are
    // kept as they are.
    str += ch;
    std::size_t length = 1;
    while (is.get(ch)) {
        if (STRING_DELIMITERS.find(ch) != std::string_view::npos) {
            is.unget();
            break;
        }
        str += ch;
        // Remembers the size up to the last non-blank, so that inner blanks stay and trailing ones
        // go: "ab cd  ," gives "ab cd", with the comma left in the stream.
        if (!isSpace(ch)) length = str.size();
    }
    str.resize(length);
    return is;
}
