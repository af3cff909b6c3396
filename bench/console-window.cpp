// Short lines into the console as a student prints them, one std::endl
// each, then one question to the back end, which answers once everything
// printed before it is in the window. A first line and a question before
// them put the window on the screen; the lines a second from then on go to
// standard error, which stays the program's own. display-figures.sh times
// the whole process as well, start included, as it times xterm's.
//
//   CONSOLE_LINES  how many lines (default 100000)
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "support/main.h"
#include "support/window.h"

int Main() {
    const char* setting = std::getenv("CONSOLE_LINES");
    const int lines = setting && *setting ? std::atoi(setting) : 100000;
    std::cout << "counting" << std::endl;
    getScreenWidth();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= lines; i++) std::cout << i << std::endl;
    getScreenWidth();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << lines << " lines shown in " << seconds * 1000
              << " ms once the window showed: " << static_cast<long>(lines / seconds) << " lines/s"
              << std::endl;
    return 0;
}
