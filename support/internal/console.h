// The console: standard input and output as the program sees them. In a
// console window they go through the back end: output leaves as print
// commands when the stream is flushed or 1024 characters wait, and each line
// read is one request. On the terminal the standard streams keep their own
// buffers and these functions use them.
#ifndef SUPPORT_INTERNAL_CONSOLE_H
#define SUPPORT_INTERNAL_CONSOLE_H

#include <streambuf>
#include <string>

namespace qob::detail {

// Chosen once by start-up; until then the console is the back end's.
void setConsoleInWindow(bool window);
bool consoleInWindow();

// Text, and an end of line, on the console; nothing is added or flushed.
void putConsole(const std::string& text);
void endLineConsole();
// The next line; "" at the end of input.
std::string getConsole();
// A line in the console's error colour; on the terminal, on standard error.
void putConsoleError(const std::string& text);
// Only a console window has a size and a font of its own.
void setConsoleSize(double width, double height);
void setConsoleFont(const std::string& font);

class ConsoleStreambuf : public std::streambuf {
public:
    ConsoleStreambuf();
    // Sends nothing: start-up flushes the stream before the end.
    ~ConsoleStreambuf() override;

protected:
    int sync() override;
    // Sends the pending text, one print per stretch of a line and a newline
    // command for each newline, then keeps ch as the first pending character.
    int overflow(int ch) override;
    // Fetches one console line, of any length up to the pipe's limit; end of
    // file once the user has ended the input.
    int underflow() override;

private:
    static constexpr int BUFFER_SIZE = 1024;
    // The last line fetched and its newline.
    std::string line;
    char outputBuffer[BUFFER_SIZE];
};

}  // namespace qob::detail

#endif
