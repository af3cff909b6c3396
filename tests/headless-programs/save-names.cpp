// Saves its window under each name read from its input, one a line written
// as a quoted literal with C escapes, and prints what became of it.
#include <iostream>
#include <string>

#include "support/error.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/strings.h"
#include "support/window.h"

int Main() {
    GWindow window(100, 80);
    window.setWindowTitle("names");
    GRect rect(10, 10, 30, 20);
    rect.setFilled(true);
    window.add(&rect);
    for (std::string name; readQuotedString(std::cin, name) && !name.empty();) {
        try {
            window.saveImage(name);
            std::cout << "saved" << std::endl;
        } catch (const ErrorException& e) {
            std::cout << "error: " << e.getMessage() << std::endl;
        }
    }
    return 0;
}
