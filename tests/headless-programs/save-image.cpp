// Saves its window where the first line of input says, then tries a folder
// that does not exist and one that takes no new file, and prints the errors.
#include <iostream>
#include <string>

#include "support/error.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    std::string file;
    std::getline(std::cin, file);
    GWindow window(100, 80);
    window.setWindowTitle("saved");
    GRect rect(10, 10, 30, 20);
    rect.setFilled(true);
    rect.setColor("RED");
    window.add(&rect);
    window.setColor("BLUE");
    window.fillRect(60, 40, 20, 20);
    window.saveImage(file);
    // Changed after the picture was saved: the file must not show it.
    rect.setColor("GREEN");
    std::cout << "saved" << std::endl;
    for (const char* bad : {"no-such-folder/picture.png", "/proc/picture.png"}) {
        try {
            window.saveImage(bad);
            std::cout << "no error" << std::endl;
        } catch (const ErrorException& e) {
            std::cout << "error: " << e.getMessage() << std::endl;
        }
    }
    return 0;
}
