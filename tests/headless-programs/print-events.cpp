// Prints every event it gets, with the title of its window, and reads console
// lines at the start and whenever its button is pressed. Two windows; ends
// when both are closed.
#include <iostream>
#include <string>

#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

namespace {

// An event without a window gives the text "null", so the title is asked of a real window only.
std::string title(GWindow* window) { return window ? window->getWindowTitle() : "null"; }

}  // namespace

int Main() {
    std::string line;
    // Read before either window is made, so the program stays here until a line or the end of the
    // input comes.
    std::getline(std::cin, line);
    std::cout << "line: " << line << std::endl;

    GWindow first(300, 200);
    first.setWindowTitle("first");
    GWindow second(200, 100);
    second.setWindowTitle("second");
    GButton ok("OK");
    first.add(&ok, 200, 150);
    GTimer timer(100);
    timer.start();

    int ticks = 0;
    // Counts the windows still open: 2, then 1, then 0 after the second WINDOW_CLOSED, which ends
    // the loop. Other window events leave it alone.
    for (int open = 2; open > 0;) {
        GEvent e;
        waitForEvent(e);
        switch (e.getEventClass()) {
            case TIMER_EVENT:
                std::cout << "tick at " << e.getEventTime() << std::endl;
                // Equality, not a lower bound: a tick already queued when the timer stops is still
                // printed, as the fourth, and does not stop it again.
                if (++ticks == 3) timer.stop();
                break;
            case ACTION_EVENT: {
                GActionEvent action(e);
                std::cout << action.toString() << (action.getSource() == &ok ? " from OK" : "")
                          << std::endl;
                // Blocks the event loop, so later events are printed only after the line arrives.
                // Once the input has ended, getline leaves the earlier text in line, which is then
                // echoed again.
                std::getline(std::cin, line);
                std::cout << "line: " << line << std::endl;
                break;
            }
            case MOUSE_EVENT:
                std::cout << title(GMouseEvent(e).getGWindow()) << ": " << e.toString()
                          << std::endl;
                break;
            case KEY_EVENT:
                std::cout << title(GKeyEvent(e).getGWindow()) << ": " << e.toString() << std::endl;
                break;
            case WINDOW_EVENT: {
                GWindowEvent window(e);
                std::cout << title(window.getGWindow()) << ": " << e.toString() << std::endl;
                if (window.getEventType() == WINDOW_CLOSED) open--;
                break;
            }
        }
    }
    std::cout << "done" << std::endl;
    return 0;
}
