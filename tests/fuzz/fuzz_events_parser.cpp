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

// Parsing is pure: the fuzzer gives it tables of its own.
const HashMap<std::string, GWindow*> windows;
const HashMap<std::string, GTimer*> timers;
const HashMap<std::string, GObject*> buttons;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        GEvent event = parseEvent(text, {windows, timers, buttons}).event;
        std::string printed = event.toString();
        if (event && event.getEventClass() == NULL_EVENT) std::abort();
        // Valid texts read "GKind:TYPE(...)"; invalid ones "GKind(?)".
        if (event && printed.find(':') > printed.find('(')) std::abort();
    } catch (const ErrorException&) {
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
