// Main without the entry from support/main.h: must not link, and say why.
#include <iostream>

int Main() {
    std::cout << "never run" << std::endl;
    return 0;
}
