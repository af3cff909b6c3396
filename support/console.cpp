/*
 * Carries console text to one of two places. While the shared flag inWindow is true, the functions
 * send QOBConsole commands through putPipe, and a read is a request followed by its reply. When it
 * is false, text uses the program's standard streams, and size and font calls do nothing.
 * ConsoleStreambuf does not consult the flag: its output and input go through the pipe.
 */
#include "support/internal/console.h"

#include <iostream>
#include <sstream>

#include "support/internal/pipe.h"

namespace qob::detail {

namespace {

bool inWindow = true;

// A line request; false at the end of input.
bool requestLine(std::string& line) {
    putPipe("QOBConsole.getLine()");
    return getLineResult(line);
}

}  // namespace

void setConsoleInWindow(bool window) { inWindow = window; }

bool consoleInWindow() { return inWindow; }

void putConsole(const std::string& text) {
    if (!inWindow) {
        std::cout << text;
        return;
    }
    putPipe("QOBConsole.print(\"" + text + "\")");
}

void endLineConsole() {
    if (!inWindow) {
        std::cout << '\n';
        return;
    }
    putPipe("QOBConsole.println()");
}

std::string getConsole() {
    std::string line;
    if (!inWindow) {
        // A prompt printed without a newline must be visible before the read blocks.
        std::cout.flush();
        std::getline(std::cin, line);
        return line;
    }
    return requestLine(line) ? line : "";
}

void putConsoleError(const std::string& text) {
    if (!inWindow) {
        std::cerr << text << std::endl;
        return;
    }
    putPipe("QOBConsole.printError(\"" + text + "\")");
}

void setConsoleSize(double width, double height) {
    if (!inWindow) return;
    std::ostringstream command;
    command << "QOBConsole.setSize(" << width << ", " << height << ")";
    putPipe(command.str());
}

void setConsoleFont(const std::string& font) {
    if (!inWindow) return;
    putPipe("QOBConsole.setFont(\"" + font + "\")");
}

ConsoleStreambuf::ConsoleStreambuf() {
    // An empty get area makes the first read call underflow.
    setg(nullptr, nullptr, nullptr);
    setp(outputBuffer, outputBuffer + BUFFER_SIZE);
}

ConsoleStreambuf::~ConsoleStreambuf() = default;

int ConsoleStreambuf::sync() { return overflow(traits_type::eof()); }

int ConsoleStreambuf::overflow(int ch) {
    char* start = pbase();
    // "ab\ncd" goes out as a print of ab, a println and a print of cd.
    for (char* p = pbase(); p < pptr(); p++) {
        if (*p == '\n') {
            putPipe("QOBConsole.print(\"" + std::string(start, p) + "\")");
            putPipe("QOBConsole.println()");
            start = p + 1;
        }
    }
    if (start < pptr()) putPipe("QOBConsole.print(\"" + std::string(start, pptr()) + "\")");
    setp(outputBuffer, outputBuffer + BUFFER_SIZE);
    // sync passes eof: the buffer is sent and there is no character to keep.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return 0;
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return 1;
}

int ConsoleStreambuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    setg(nullptr, nullptr, nullptr);
    if (!requestLine(line)) return traits_type::eof();
    // Marks the line's end for readers, and ensures line[0] exists even for an empty line.
    line += '\n';
    // The get area points into line, which must stay unchanged until the next underflow.
    setg(&line[0], &line[0], &line[0] + line.size());
    return traits_type::to_int_type(line[0]);
}

}  // namespace qob::detail
