#include "support/console.h"

#include <cstring>
#include <sstream>

#include "support/error.h"
#include "support/pipe.h"

void putConsole(const std::string& text) {
    putPipe("QOBConsole.print(\"" + text + "\")");
}

void endLineConsole() {
    putPipe("QOBConsole.println()");
}

std::string getConsole() {
    putPipe("QOBConsole.getLine()");
    return getResult();
}

void setConsoleSize(double width, double height) {
    std::ostringstream command;
    command << "QOBConsole.setSize(" << width << ", " << height << ")";
    putPipe(command.str());
}

void setConsoleFont(const std::string& font) {
    putPipe("QOBConsole.setFont(\"" + font + "\")");
}

ConsoleStreambuf::ConsoleStreambuf() {
    setg(inputBuffer, inputBuffer, inputBuffer);
    setp(outputBuffer, outputBuffer + BUFFER_SIZE);
}

ConsoleStreambuf::~ConsoleStreambuf() = default;

int ConsoleStreambuf::sync() {
    return overflow(traits_type::eof());
}

int ConsoleStreambuf::overflow(int ch) {
    char* start = pbase();
    for (char* p = pbase(); p < pptr(); p++) {
        if (*p == '\n') {
            putConsole(std::string(start, p));
            endLineConsole();
            start = p + 1;
        }
    }
    if (start < pptr()) putConsole(std::string(start, pptr()));
    setp(outputBuffer, outputBuffer + BUFFER_SIZE);
    if (traits_type::eq_int_type(ch, traits_type::eof())) return 0;
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return 1;
}

int ConsoleStreambuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    std::string line = getConsole();
    if (line.size() + 1 >= BUFFER_SIZE) error("String too long");
    std::memcpy(inputBuffer, line.data(), line.size());
    inputBuffer[line.size()] = '\n';
    inputBuffer[line.size() + 1] = '\0';
    setg(inputBuffer, inputBuffer, inputBuffer + line.size() + 1);
    return traits_type::to_int_type(inputBuffer[0]);
}
