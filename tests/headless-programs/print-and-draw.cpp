// Prints whole and partial lines around drawing into a window named "kept".
#include <iostream>

#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    std::cout << "a printed line" << std::endl << "and half of one";
    GWindow window(60, 40);
    window.setWindowTitle("kept");
    std::cout << std::flush;
    GRect rect(10, 10, 20, 20);
    rect.setFilled(true);
    rect.setColor("RED");
    window.add(&rect);
    std::cout << " more" << std::endl;
    return 0;
}
