// Writes to its console, then dies of a segmentation fault.
#include <csignal>
#include <iostream>

#include "support/main.h"

int Main() {
    std::cout << "before the crash" << std::endl;
    std::raise(SIGSEGV);
    return 0;
}
