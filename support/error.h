/// @file
/// The one way the library reports a failure: error() throws an
/// ErrorException that carries a message.
///
/// <!-- example: std::string text = "12"; -->
/// @code
/// try {
///     int n = stringToInteger(text);
///     std::cout << n * 2 << std::endl;
/// } catch (ErrorException& e) {
///     std::cout << "Not a number: " << e.getMessage() << std::endl;
/// }
/// @endcode
///
/// An ErrorException that escapes `Main` ends the program with "Error: " and
/// the message on the standard error stream, and exit status 1.
#ifndef SUPPORT_ERROR_H
#define SUPPORT_ERROR_H

#include <exception>
#include <string>

/// The exception every failure of the library raises, holding its message.
class ErrorException : public std::exception {
public:
    /// An exception that carries message as given.
    explicit ErrorException(std::string message);
    ~ErrorException() noexcept override;
    /// "Error: " + the message; the text lives as long as the exception.
    const char* what() const noexcept override;
    /// The message as given, without "Error: ".
    virtual std::string getMessage() const;

private:
    std::string message;
    std::string whatText;
};

/// Throws an ErrorException with message; never returns.
/// <!-- example: int count = 3; -->
/// @code
/// if (count < 0) error("setCount: negative count");
/// @endcode
[[noreturn]] void error(std::string message);

#endif
