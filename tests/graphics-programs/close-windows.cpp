// Opens the windows "first" (200 by 150) and "second" (300 by 200), then
// prints "closed first" or "closed second" for each window closed, and
// retitles "second" to "second alone" once "first" has gone. It never
// returns: only the back end ends it, when the last window has gone.
#include <iostream>

#include "support/events.h"
#include "support/main.h"
#include "support/window.h"

int Main() {
    GWindow first(200, 150);
    first.setWindowTitle("first");
    GWindow second(300, 200);
    second.setWindowTitle("second");
    while (true) {
        GWindowEvent event;
        waitForEvent(event);
        if (event.getEventType() != WINDOW_CLOSED) continue;
        GWindow* window = event.getGWindow();
        std::cout << "closed "
                  << (window == &first    ? "first"
                      : window == &second ? "second"
                                          : "an unknown window")
                  << std::endl;
        if (window == &first) second.setWindowTitle("second alone");
    }
}
