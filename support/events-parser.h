// Event lines of the back end turned into event records, and the value
// texts that results carry. The three tables turn the object ids named in
// event lines back into objects; the command set keeps them current.
#ifndef SUPPORT_EVENTS_PARSER_H
#define SUPPORT_EVENTS_PARSER_H

#include <string>

#include "support/events.h"
#include "support/geometry.h"
#include "support/hashmap.h"
#include "support/tokenscanner.h"

HashMap<std::string, GTimer*>& timerTable();
HashMap<std::string, GWindow*>& windowTable();
HashMap<std::string, GObject*>& sourceTable();

// The record for the text of one event line (without "event:"). An unknown
// event name gives GEvent(); "lastWindowClosed" ends the process with 0.
GEvent parseEvent(const std::string& text);

// A number, or "-" and a number.
double scanDouble(TokenScanner& scanner);
// "GRectangle(x, y, width, height)" and "GDimension(width, height)".
GRectangle scanRectangle(const std::string& text);
GDimension scanDimension(const std::string& text);

#endif
