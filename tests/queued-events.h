// Event lines as the pipe queues them and as the program takes them.
#ifndef TESTS_QUEUED_EVENTS_H
#define TESTS_QUEUED_EVENTS_H

#include <string>
#include <vector>

#include "support/internal/events-parser.h"
#include "support/internal/pipe.h"
#include "support/internal/platform.h"

// The record for an event text, its ids looked up in the platform's tables;
// nothing the event does is done.
inline GEvent parsed(const std::string& text) {
    using namespace qob::detail;
    return parseEvent(text, {windowTable(), timerTable(), sourceTable()}).event;
}

// Takes every queued event, as the program would, and answers their texts.
inline std::vector<std::string> takeQueuedEvents() {
    std::vector<std::string> texts;
    for (GEvent event; qob::detail::takeEvent(event);) texts.push_back(event.toString());
    return texts;
}

#endif
