/// @file
/// The program's entry. Include it in the one source file that defines
/// `int Main()`; without it the program has no `main` and is not built. The
/// entry starts the display back end, routes std::cin and std::cout through
/// its console, and runs Main, whose result is the exit status. An
/// ErrorException that escapes Main is printed as "Error: " + its message on
/// the standard error stream, and the exit status is then 1.
/// @code
/// #include <iostream>
/// #include "support/main.h"
///
/// int Main() {
///     std::cout << "Hello!" << std::endl;
///     return 0;
/// }
/// @endcode
#ifndef SUPPORT_MAIN_H
#define SUPPORT_MAIN_H

#include "support/startup.h"

/// Hands over to start-up, which runs the program's Main.
int main(int argc, char** argv) {
    __mainFlags = 1;
    return startupMain(argc, argv);
}

#endif
