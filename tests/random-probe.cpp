// Prints a few random draws, for the tests of what makes a run repeat.
#include <iostream>

#include "support/main.h"
#include "support/random.h"

int Main() {
    for (int i = 0; i < 4; i++) std::cout << randomInteger(1, 1000000) << ' ';
    std::cout << randomReal(0, 1) << ' ' << randomColor() << std::endl;
    return 0;
}
