// A short conversation through the prompts, for the prompt tests to run on
// a terminal, with redirected input and in the console window.
#include <iostream>
#include <string>

#include "support/main.h"
#include "support/prompts.h"

int Main() {
    const int age = readInteger("Age: ", 0, 150);
    const double height = readReal("Height: ");
    const bool sure = readYesOrNo("Sure? ");
    const std::string name = readLine("Name: ");
    std::cout << "age " << age << ", height " << height << ", " << (sure ? "yes" : "no")
              << ", name [" << name << "]" << std::endl;
    return 0;
}
