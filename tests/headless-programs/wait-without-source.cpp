// Waits as the WAIT setting says, with nothing but what that setting starts;
// prints what it got.
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/events.h"
#include "support/main.h"
#include "support/window.h"

int Main() {
    const char* setting = std::getenv("WAIT");
    const std::string wait = setting ? setting : "";
    GWindow window(100, 100);
    window.setWindowTitle("nothing");
    GTimer timer(10);
    if (wait == "mouse-with-timer") timer.start();
    if (wait == "click") {
        waitForClick();
        std::cout << "clicked" << std::endl;
    } else if (wait == "timer") {
        GTimerEvent e;
        waitForEvent(e);
    } else if (wait == "mouse-with-timer") {
        GMouseEvent e;
        waitForEvent(e);
        std::cout << e.toString() << std::endl;
    } else {
        GEvent e;
        waitForEvent(e);
        std::cout << e.toString() << std::endl;
    }
    return 0;
}
