// Every option on, with operators that overlap each other and the comment
// openers, and 0xFF as an identifier character (the byte end of input maps to).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/error.h"
#include "support/tokenscanner.h"

namespace {

bool isDigitByte(char ch) { return ch >= '0' && ch <= '9'; }

void configure(TokenScanner& scanner) {
    scanner.ignoreWhitespace();
    scanner.ignoreComments();
    scanner.scanNumbers();
    scanner.scanStrings();
    scanner.addIdentifierCharacters("_$\xff");
    for (const char* op : {"<=", "<<=", "...", "->", "/=", "**", "*/", "==", "!="}) {
        scanner.addOperator(op);
    }
}

// A tied stream is read with get() rather than through its buffer; what the
// caller sees must not differ.
void compareWithGet(const std::string& text) {
    TokenScanner direct(text);
    std::istringstream stream(text);
    std::ostringstream tie;
    stream.tie(&tie);
    TokenScanner guarded(stream);
    configure(direct);
    configure(guarded);
    for (;;) {
        std::string a, b;
        bool failedA = false, failedB = false;
        try {
            a = direct.nextToken();
        } catch (const ErrorException&) {
            failedA = true;
        }
        try {
            b = guarded.nextToken();
        } catch (const ErrorException&) {
            failedB = true;
        }
        if (a != b || failedA != failedB || direct.getPosition() != guarded.getPosition()) {
            std::abort();
        }
        if (failedA || a.empty()) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    compareWithGet(text);
    TokenScanner scanner;
    configure(scanner);
    scanner.setInput(text);

    std::size_t consumed = 0;
    try {
        while (scanner.hasMoreTokens()) {
            std::string token = scanner.nextToken();
            consumed += token.length();
            if (consumed > size) std::abort();  // tokens are made of input bytes
            scanner.getStringValue(token);
            scanner.getPosition();
            switch (scanner.getTokenType(token)) {
                case NUMBER_TOKEN:
                    // A number never ends in an exponent letter or sign.
                    if (!isDigitByte(token.back()) && token.back() != '.') std::abort();
                    break;
                case STRING_TOKEN:
                    if (token.length() < 2 || token.back() != token.front()) std::abort();
                    break;
                case END_TOKEN:
                case WHITESPACE_TOKEN:
                    std::abort();  // neither is returned while tokens remain
                default:
                    break;
            }
        }
    } catch (const ErrorException&) {
        // an unterminated string
    }
    return 0;
}
