// Prints, at each event it takes until a click, where the mouse is and
// whether the left arrow key is held; then only pauses and asks, and says
// where it found the mouse.
#include <iostream>

#include "support/events.h"
#include "support/main.h"
#include "support/window.h"

int Main() {
    GWindow window(200, 100);
    window.setWindowTitle("hand");
    for (;;) {
        GEvent e;
        waitForEvent(e);
        std::cout << e.toString() << " mouse " << window.getMouseLocation() << " left "
                  << window.isKeyDown(LEFT_ARROW_KEY) << std::endl;
        if (e.getEventClass() == MOUSE_EVENT && GMouseEvent(e).getEventType() == MOUSE_CLICKED)
            break;
    }
    GPoint start = window.getMouseLocation();
    for (int frame = 0; frame < 100 && window.getMouseLocation() == start; frame++) pause(10);
    std::cout << "polled mouse " << window.getMouseLocation() << std::endl;
    return 0;
}
