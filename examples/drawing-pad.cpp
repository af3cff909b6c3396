// Drawing pad: drag the mouse to draw, press Clear to start again. The
// strokes are painted once onto the window's page with drawLine, so the
// window's clear wipes them, while the button, an object added to the
// window, stays.
//
// Run it from any folder: ./build/drawing-pad
// Close the window to end the program.
#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    GWindow window(600, 400);
    window.setWindowTitle("Drawing pad");
    window.setColor("BLUE");

    GButton clearButton("Clear");
    window.add(&clearButton, 10, 10);

    // Where the mouse was last seen while its button was down.
    double lastX = 0;
    double lastY = 0;
    while (true) {
        GEvent e;
        waitForEvent(e);
        if (e.getEventClass() == MOUSE_EVENT) {
            GMouseEvent mouse(e);
            if (mouse.getEventType() == MOUSE_DRAGGED) {
                window.drawLine(lastX, lastY, mouse.getX(), mouse.getY());
            }
            if (mouse.getEventType() == MOUSE_PRESSED || mouse.getEventType() == MOUSE_DRAGGED) {
                lastX = mouse.getX();
                lastY = mouse.getY();
            }
        } else if (e.getEventClass() == ACTION_EVENT) {
            if (GActionEvent(e).getSource() == &clearButton) window.clear();
        } else if (e.getEventClass() == WINDOW_EVENT) {
            if (GWindowEvent(e).getEventType() == WINDOW_CLOSED) return 0;
        }
    }
}
