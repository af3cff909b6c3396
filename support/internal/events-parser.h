// For the back-end link's own use, left out of the reference: event lines
// of the back end turned into event records, and the value texts that
// results carry. The three tables turn the object ids named in event lines
// back into objects; the command set keeps them current.
#ifndef SUPPORT_INTERNAL_EVENTS_PARSER_H
#define SUPPORT_INTERNAL_EVENTS_PARSER_H

#include <string>

#include "support/events.h"
#include "support/geometry.h"
#include "support/hashmap.h"
#include "support/tokenscanner.h"

namespace qob::detail {

// Id to timer, window and button; an id not there gives null.
HashMap<std::string, GTimer*>& timerTable();
HashMap<std::string, GWindow*>& windowTable();
HashMap<std::string, GObject*>& sourceTable();

// The record for the text of one event line (without "event:"). An unknown
// event name gives GEvent(); "windowClosed" also closes the program's side
// of the window; "lastWindowClosed" ends the process with 0. A malformed
// line raises the scanner's or the number conversion's error.
GEvent parseEvent(const std::string& text);

// A number, or "-" and a number.
double scanDouble(TokenScanner& scanner);
// "GRectangle(x, y, width, height)" and "GDimension(width, height)"; any
// other text raises the scanner's "Found ... when expecting ..." error.
GRectangle scanRectangle(const std::string& text);
GDimension scanDimension(const std::string& text);

}  // namespace qob::detail

#endif
