// Opens the window "click target", 300 by 200, waits for one mouse click
// and prints "clicked x y" and whether the event names the window.
#include <iostream>

#include "support/events.h"
#include "support/main.h"
#include "support/window.h"

int Main() {
    GWindow window(300, 200);
    window.setWindowTitle("click target");
    GMouseEvent click;
    waitForClick(click);
    std::cout << "clicked " << click.getX() << " " << click.getY()
              << (click.getGWindow() == &window ? " in the window" : " elsewhere") << std::endl;
    return 0;
}
