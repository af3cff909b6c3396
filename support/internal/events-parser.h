// For the back-end link's own use, left out of the reference: the text of
// an event line turned into an event record, and the value texts that
// results carry. Parsing has no effects: what an event does besides being
// handed over is named in the result and left to the platform.
#ifndef SUPPORT_INTERNAL_EVENTS_PARSER_H
#define SUPPORT_INTERNAL_EVENTS_PARSER_H

#include <string>

#include "support/event-records.h"
#include "support/geometry.h"
#include "support/hashmap.h"
#include "support/tokenscanner.h"

namespace qob::detail {

// The objects that event lines name by id; an id not there gives null.
struct EventSources {
    const HashMap<std::string, GWindow*>& windows;
    const HashMap<std::string, GTimer*>& timers;
    const HashMap<std::string, GObject*>& buttons;
};

// What taking an event does besides handing over its record.
enum class EventEffect {
    NONE,
    // "windowClosed": the program's side of the window closes too.
    CLOSE_WINDOW,
    // "lastWindowClosed": no window is left, and the run ends with status 0.
    END_RUN
};

struct ParsedEvent {
    GEvent event;
    EventEffect effect;
};

// The record for the text of one event line (without "event:"). An unknown
// event name gives GEvent(). A malformed line raises the scanner's or the
// number conversion's error.
ParsedEvent parseEvent(const std::string& text, const EventSources& sources);

// A number, or "-" and a number.
double scanDouble(TokenScanner& scanner);
// "GRectangle(x, y, width, height)" and "GDimension(width, height)"; any
// other text raises the scanner's "Found ... when expecting ..." error.
GRectangle scanRectangle(const std::string& text);
GDimension scanDimension(const std::string& text);

}  // namespace qob::detail

#endif
