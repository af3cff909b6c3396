// The one failure mechanism of the library: error() throws ErrorException.
#ifndef SUPPORT_ERROR_H
#define SUPPORT_ERROR_H

#include <exception>
#include <string>

class ErrorException : public std::exception {
public:
    explicit ErrorException(std::string message);
    ~ErrorException() noexcept override;
    // "Error: " + message; lives as long as the exception.
    const char* what() const noexcept override;
    virtual std::string getMessage() const;

private:
    std::string message;
    std::string whatText;
};

[[noreturn]] void error(std::string message);

#endif
