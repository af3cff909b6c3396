// Asks for a file with the file dialog, starting in the folder PICK_FROM
// names, and prints the name chosen and the file's first line.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "support/files.h"
#include "support/main.h"

int Main() {
    std::ifstream in;
    const char* from = std::getenv("PICK_FROM");
    std::string name = openFileDialog(in, "Pick a file", from ? from : "");
    std::string first;
    std::getline(in, first);
    std::cout << "chose \"" << name << "\": " << first << std::endl;
    return 0;
}
