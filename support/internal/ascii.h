// Plain ASCII classes on byte values, whatever the C locale says, and the
// meaning of a backslash escape: one copy for every module that reads text.
#ifndef SUPPORT_INTERNAL_ASCII_H
#define SUPPORT_INTERNAL_ASCII_H

namespace qob::detail {

constexpr bool isSpace(int ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

constexpr bool isDigit(int ch) { return ch >= '0' && ch <= '9'; }

constexpr bool isLetter(int ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// 0-9 for digits, 10-35 for letters of either case, -1 otherwise.
constexpr int digitValue(int ch) {
    if (isDigit(ch)) return ch - '0';
    if (isLetter(ch)) return (ch | 0x20) - 'a' + 10;
    return -1;
}

// The character a letter after a backslash stands for; any other character
// stands for itself. Numeric escapes are their callers' own.
constexpr char escapedCharacter(char e) {
    switch (e) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            return e;
    }
}

}  // namespace qob::detail

#endif
