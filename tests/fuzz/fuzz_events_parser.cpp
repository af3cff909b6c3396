// Feeds arbitrary text to the event-line parser and the rectangle parser:
// each must build a value or raise ErrorException, never crash or hang.
// A valid record must convert to its own kind, so it prints as a valid one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/error.h"
#include "support/internal/events-parser.h"

using namespace qob::detail;

namespace {

// "lastWindowClosed" ends the process by design, which would end the run.
bool endsTheProcess(const std::string& text) {
    TokenScanner scanner(text);
    scanner.ignoreWhitespace();
    scanner.scanNumbers();
    scanner.scanStrings();
    try {
        return scanner.nextToken() == "lastWindowClosed";
    } catch (const ErrorException&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!endsTheProcess(text)) {
        try {
            GEvent event = parseEvent(text);
            std::string printed = event.toString();
            if (event && event.getEventClass() == NULL_EVENT) std::abort();
            // Valid texts read "GKind:TYPE(...)"; invalid ones "GKind(?)".
            if (event && printed.find(':') > printed.find('(')) std::abort();
        } catch (const ErrorException&) {
        }
    }
    try {
        GRectangle r = scanRectangle(text);
        (void)r.getWidth();
    } catch (const ErrorException&) {
    }
    try {
        GDimension d = scanDimension(text);
        (void)d.getWidth();
    } catch (const ErrorException&) {
    }
    return 0;
}
