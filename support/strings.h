// String conversions, ASCII case mapping and tests, trimming and quoting.
// Numbers cross every text boundary of the library through these functions,
// so their formats are part of the file and wire formats.
#ifndef SUPPORT_STRINGS_H
#define SUPPORT_STRINGS_H

#include <istream>
#include <ostream>
#include <string>

std::string integerToString(int n);
// "%G" with precision 6: "0.1", "1E+06", "1.23457E+08", "INF".
std::string realToString(double d);
// Whitespace is allowed on both sides; anything else raises error().
int stringToInteger(std::string str);
double stringToReal(std::string str);

std::string toUpperCase(std::string str);
std::string toLowerCase(std::string str);
bool equalsIgnoreCase(std::string s1, std::string s2);
bool startsWith(std::string str, char prefix);
bool startsWith(std::string str, std::string prefix);
bool endsWith(std::string str, char suffix);
bool endsWith(std::string str, std::string suffix);
std::string trim(std::string str);

// Writes str as a double-quoted literal with C-style escapes.
std::ostream& writeQuotedString(std::ostream& os, const std::string& str);
// Reads a quoted literal ('...' or "...") or an unquoted word ending before
// one of ",:)}]" or a newline (trailing blanks dropped) into str.
std::istream& readQuotedString(std::istream& is, std::string& str);

#endif
