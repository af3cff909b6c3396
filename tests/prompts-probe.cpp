// A short conversation through the prompts, for the prompt tests to run on
// a terminal, with redirected input and in the console window.
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/main.h"
#include "support/prompts.h"

int Main() {
    // A plain read first, as a student's program may have, that can fail.
    if (std::getenv("PROBE_PLAIN_READ_FIRST") != nullptr) {
        int n;
        if (!(std::cin >> n)) std::cout << "not a number" << std::endl;
    }
    const int age = readInteger("Age: ", 0, 150);
    const double height = readReal("Height: ");
    const bool sure = readYesOrNo("Sure? ");
    const std::string name = readLine("Name: ");
    std::cout << "age " << age << ", height " << height << ", " << (sure ? "yes" : "no")
              << ", name [" << name << "]" << std::endl;
    return 0;
}
