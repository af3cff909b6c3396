// Echoes each line read as "got <line>" until the input ends, then says so and
// ends with an error, which the console shows as its error line.
#include <iostream>
#include <string>

#include "support/error.h"
#include "support/main.h"

int Main() {
    std::string line;
    while (std::getline(std::cin, line)) std::cout << "got " << line << std::endl;
    std::cout << "end of input" << std::endl;
    error("no more lines");
}
