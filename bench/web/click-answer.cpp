// Each click in the window turns the square at its centre the other colour:
// the answer to a click that a user waits to see.
#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    GWindow window(400, 300);
    window.setWindowTitle("Click answer");
    GRect square(150, 100, 100, 100);
    square.setFilled(true);
    square.setColor("BLUE");
    window.add(&square);
    bool blue = true;
    while (true) {
        GEvent e;
        waitForEvent(e);
        if (e.getEventClass() == MOUSE_EVENT && GMouseEvent(e).getEventType() == MOUSE_PRESSED) {
            blue = !blue;
            square.setColor(blue ? "BLUE" : "RED");
        } else if (e.getEventClass() == WINDOW_EVENT &&
                   GWindowEvent(e).getEventType() == WINDOW_CLOSED) {
            return 0;
        }
    }
}
