// What a program does once its window is closed (CLOSE_RULE): "loop" counts
// clicks in an event loop and reports after it; "pause" runs an animation
// that pauses and then polls, and reports after it ("drain" polls until
// nothing is left, as a loop that empties the queue does); "draws" draws after the
// close, which ends it. A report is printed and written to RESULT_FILE.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

namespace {

void report(const std::string& text) {
    std::cout << text << std::endl;
    const char* file = std::getenv("RESULT_FILE");
    if (file) std::ofstream(file) << text << "\n";
}

bool closes(const GEvent& e) {
    return e.getEventClass() == WINDOW_EVENT && GWindowEvent(e).getEventType() == WINDOW_CLOSED;
}

}  // namespace

int Main() {
    const char* setting = std::getenv("CLOSE_RULE");
    const std::string mode = setting ? setting : "";
    GWindow window(200, 100);
    window.setWindowTitle("close rule");
    GRect ball(10, 40, 10, 10);
    window.add(&ball);
    if (mode == "pause" || mode == "drain") {
        const bool drains = mode == "drain";
        int steps = 0;
        for (bool open = true; open; steps++) {
            pause(20);
            ball.move(1, 0);
            GEvent e;
            while ((drains || open) && getNextEvent(e)) open = open && !closes(e);
        }
        report("the ball stopped");
        return 0;
    }
    int clicks = 0;
    for (;;) {
        GEvent e;
        waitForEvent(e);
        if (closes(e)) break;
        if (e.getEventClass() == MOUSE_EVENT && GMouseEvent(e).getEventType() == MOUSE_CLICKED)
            clicks++;
    }
    report("You clicked " + std::to_string(clicks) + " times");
    if (mode == "draws") {
        ball.move(5, 0);
        report("drawn after the close");
    }
    return 0;
}
