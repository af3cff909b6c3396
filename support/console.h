// Standard input and output through the back end's console: output leaves
// as print commands when the stream is flushed or 1024 characters wait, and
// each line read is one request to the back end.
#ifndef SUPPORT_CONSOLE_H
#define SUPPORT_CONSOLE_H

#include <streambuf>
#include <string>

void putConsole(const std::string& text);
void endLineConsole();
std::string getConsole();
void setConsoleSize(double width, double height);
void setConsoleFont(const std::string& font);

class ConsoleStreambuf : public std::streambuf {
public:
    ConsoleStreambuf();
    // Sends nothing: output after the last flush is dropped.
    ~ConsoleStreambuf() override;

protected:
    int sync() override;
    // Sends the pending text, one print per stretch of a line and a newline
    // command for each newline, then keeps ch as the first pending character.
    int overflow(int ch) override;
    // Fetches one console line; a line of 1023 characters or more raises
    // "String too long".
    int underflow() override;

private:
    static constexpr int BUFFER_SIZE = 1024;
    // The last line fetched, its newline and a zero byte.
    char inputBuffer[BUFFER_SIZE];
    char outputBuffer[BUFFER_SIZE];
};

#endif
