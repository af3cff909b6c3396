// Draws into a window named "kept" with whole and partial lines printed
// between its commands.
#include <iostream>

#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    GWindow window(60, 40);
    window.setWindowTitle("kept");
    std::cout << "GWindow.setTitle(\"" << &window << "\", \"printed\")" << std::endl
              << "and half of one";
    GRect rect(10, 10, 20, 20);
    rect.setFilled(true);
    rect.setColor("RED");
    std::cout << std::flush;
    window.add(&rect);
    std::cout << " more" << std::endl;
    return 0;
}
