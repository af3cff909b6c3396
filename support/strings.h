/// @file
/// Converting between numbers and text, changing and testing case, trimming,
/// and quoting strings. Character classes are plain ASCII, whatever the
/// locale.
///
/// <!-- example: std::string answer = "Yes"; -->
/// @code
/// int n = stringToInteger(" 42 ");          // 42
/// std::string s = realToString(1e6);         // "1E+06"
/// if (equalsIgnoreCase(answer, "yes")) std::cout << "yes it is" << std::endl;
/// @endcode
#ifndef SUPPORT_STRINGS_H
#define SUPPORT_STRINGS_H

#include <istream>
#include <ostream>
#include <string>

// Numbers cross every text boundary of the library through these functions,
// so their formats are part of the file and wire formats.

/// n in decimal: "42", "-7".
std::string integerToString(int n);
/// d with six significant digits, the exponent in upper case: "0.1",
/// "1E+06", "1.23457E+08", "INF".
std::string realToString(double d);
/// The int that str holds; blanks may surround it. Anything else, or a value
/// out of range, raises "stringToInteger: Illegal integer format (" + str + ")".
int stringToInteger(std::string str);
/// The number that str holds, in any form C++ reads ("2.5", "1e-3"); blanks
/// may surround it. Anything else raises
/// "stringToReal: Illegal floating-point format (" + str + ")".
double stringToReal(std::string str);

/// str with its letters a to z in upper case.
std::string toUpperCase(std::string str);
/// str with its letters A to Z in lower case.
std::string toLowerCase(std::string str);
/// Whether s1 and s2 are equal but for the case of their letters.
bool equalsIgnoreCase(std::string s1, std::string s2);
/// Whether str begins with the character prefix.
bool startsWith(std::string str, char prefix);
/// Whether str begins with prefix; every string begins with "".
bool startsWith(std::string str, std::string prefix);
/// Whether str ends with the character suffix.
bool endsWith(std::string str, char suffix);
/// Whether str ends with suffix; every string ends with "".
bool endsWith(std::string str, std::string suffix);
/// str without the blanks, tabs and line ends at either end.
std::string trim(std::string str);

/// Writes str to os between double quotes, with C escapes (`\n`, `\"`, `\\`,
/// octal for other unprintable bytes), so that readQuotedString gives
/// str back. Answers os.
std::ostream& writeQuotedString(std::ostream& os, const std::string& str);
/// Reads into str, after any blanks, either a quoted literal ('...' or
/// "...", with C escapes) or an unquoted word that ends before one of
/// ",:)}]" or a line end, its trailing blanks dropped. Answers is; at the end
/// of the stream str is "". A quote that is never closed raises
/// "Unterminated string".
std::istream& readQuotedString(std::istream& is, std::string& str);

#endif
