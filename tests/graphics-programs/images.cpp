// Loads images: a file that does not exist, whose error it prints as
// "error: " + message, and the fixture IMAGE_FIXTURE (8 by 6 pixels, red on
// the left half, blue on the right), whose size it prints as "size: w h" and
// which it shows at (10, 10) in the window "image".
#include <iostream>

#include "support/error.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    try {
        GImage missing("no-such-image.png");
        std::cout << "loaded a file that does not exist" << std::endl;
    } catch (const ErrorException& e) {
        std::cout << "error: " << e.getMessage() << std::endl;
    }

    GImage picture(IMAGE_FIXTURE);
    std::cout << "size: " << picture.getWidth() << " " << picture.getHeight() << std::endl;
    GWindow window(40, 30);
    window.setWindowTitle("image");
    window.add(&picture, 10, 10);
    window.close();
    return 0;
}
