// Adds a red rectangle and draws a blue oval, then returns at once: the
// rectangle, a local, is destroyed before the window. A second window, with
// no title, is destroyed first.
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    GRect rect(10, 10, 40, 30);
    rect.setFilled(true);
    rect.setColor("RED");
    GWindow window(200, 100);
    window.setWindowTitle("locals");
    window.add(&rect);
    window.setColor("BLUE");
    window.fillOval(100, 20, 60, 40);
    GWindow untitled(50, 40);
    return 0;
}
