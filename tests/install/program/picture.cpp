// A small graphics program on the library, built outside the tree by
// check.sh beside hello.cpp: it needs the back end, so it shows that the
// installed qob.jar is found. It waits for a click, marks the place with a
// red square and saves its window where PICTURE says.
#include <cstdlib>
#include <iostream>

#include "support/events.h"
#include "support/main.h"
#include "support/window.h"

int Main() {
    GWindow window(200, 100);
    window.setWindowTitle("Picture");
    GMouseEvent click;
    waitForClick(click);
    window.setColor("RED");
    window.fillRect(click.getX() - 5, click.getY() - 5, 10, 10);
    const char* picture = std::getenv("PICTURE");
    window.saveImage(picture ? picture : "picture.png");
    std::cout << "clicked at " << click.getX() << ", " << click.getY() << std::endl;
    return 0;
}
