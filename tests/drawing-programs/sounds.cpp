// Plays the sound files named on its input, one a line, and prints what
// goes wrong with each.
#include <iostream>
#include <string>

#include "support/error.h"
#include "support/main.h"
#include "support/sound.h"

int Main() {
    for (std::string file; std::getline(std::cin, file);) {
        try {
            Sound sound(file);
            sound.play();
            sound.loop();
            sound.stop();
            std::cout << "played " << file << std::endl;
        } catch (const ErrorException& e) {
            std::cout << e.getMessage() << std::endl;
        }
    }
    return 0;
}
