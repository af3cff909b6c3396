// Opens the window "Click to end" with a green square, says "ready" once the
// back end has it, and ends at the first click in it, saying where it came,
// or when the window is closed. The window is never destroyed: it is left
// open when the program ends. A running timer keeps the wait alive where no
// input can come.
#include <iostream>

#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    // Reachable to the end, so no leak checker counts it lost.
    static GWindow* window = new GWindow(200, 120);
    window->setWindowTitle("Click to end");
    static GRect* square = new GRect(20, 20, 40, 40);
    square->setFilled(true);
    square->setColor("GREEN");
    window->add(square);
    GTimer timer(1000);
    timer.start();
    // A question answered: everything before it has been carried out.
    getScreenWidth();
    std::cout << "ready" << std::endl;
    while (true) {
        GEvent e;
        waitForEvent(e);
        if (e.getEventClass() == MOUSE_EVENT && GMouseEvent(e).getEventType() == MOUSE_CLICKED) {
            GMouseEvent click(e);
            std::cout << "clicked " << click.getX() << " " << click.getY() << std::endl;
            return 0;
        }
        if (e.getEventClass() == WINDOW_EVENT && GWindowEvent(e).getEventType() == WINDOW_CLOSED)
            return 0;
    }
}
