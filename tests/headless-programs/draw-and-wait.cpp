// Draws a red square, says so once the back end has it, and waits for the
// window to close; a running timer keeps the wait alive without a display.
#include <iostream>

#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    GWindow window(100, 100);
    window.setWindowTitle("waiting");
    GRect square(20, 20, 40, 40);
    square.setFilled(true);
    square.setColor("RED");
    window.add(&square);
    GTimer timer(1000);
    timer.start();
    // A question answered: everything before it has been carried out.
    getScreenWidth();
    std::cout << "ready" << std::endl;
    GWindowEvent e;
    do {
        waitForEvent(e);
    } while (e.getEventType() != WINDOW_CLOSED);
    return 0;
}
