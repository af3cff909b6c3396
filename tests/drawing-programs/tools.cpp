// Thick outlines, web colour names, see-through colours and the window's own
// thick drawing in one window, whose picture the test reads; prints what
// intersects says of the shapes it draws side by side and overlapping.
#include <iostream>

#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    GWindow window(240, 160);
    window.setWindowTitle("tools");

    GLine thin(10, 10, 110, 10);
    GLine thick(10, 30, 110, 30);
    thick.setLineWidth(9);
    window.add(&thin);
    window.add(&thick);

    GRect purple(130, 10, 30, 30);
    purple.setFilled(true);
    purple.setColor("Rebecca Purple");
    window.add(&purple);

    GRect blue(10, 50, 40, 40);
    blue.setFilled(true);
    blue.setColor(0, 0, 255);
    GRect glass(30, 50, 40, 40);
    glass.setFilled(true);
    glass.setColor("#80FF0000");
    window.add(&blue);
    window.add(&glass);

    window.setLineWidth(5);
    window.setColor("forestgreen");
    window.drawRect(90, 50, 50, 40);

    GRect beside(50, 100, 20, 20);
    beside.setFilled(true);
    beside.setColor("#8000FF00");
    GRect touching(10, 100, 40, 20);
    touching.setFilled(true);
    touching.setColor("#800000FF");
    window.add(&beside);
    window.add(&touching);

    std::cout << "blue meets glass: " << blue.intersects(glass) << std::endl;
    std::cout << "touching meets beside: " << touching.intersects(beside) << std::endl;
    std::cout << "thick meets purple: " << thick.intersects(purple) << std::endl;
    return 0;
}
