// Says that Main runs, reads one console line and echoes it, then waits for a
// click in its window.
#include <iostream>
#include <string>

#include "support/events.h"
#include "support/main.h"
#include "support/window.h"

int Main() {
    std::cout << "Main runs" << std::endl;
    std::string line;
    if (std::getline(std::cin, line)) std::cout << "line: " << line << std::endl;
    GWindow window(50, 50);
    waitForClick();
    std::cout << "clicked" << std::endl;
    return 0;
}
