// Plays the sound in the file SOUND_FILE names at each click in its window,
// saying "played" each time; ends when the window is closed.
#include <cstdlib>
#include <iostream>

#include "support/events.h"
#include "support/main.h"
#include "support/sound.h"
#include "support/window.h"

int Main() {
    GWindow window(200, 120);
    window.setWindowTitle("Click to play");
    Sound sound(std::getenv("SOUND_FILE") ? std::getenv("SOUND_FILE") : "");
    while (true) {
        GEvent e;
        waitForEvent(e);
        if (e.getEventClass() == MOUSE_EVENT && GMouseEvent(e).getEventType() == MOUSE_CLICKED) {
            sound.play();
            std::cout << "played" << std::endl;
        } else if (e.getEventClass() == WINDOW_EVENT &&
                   GWindowEvent(e).getEventType() == WINDOW_CLOSED) {
            return 0;
        }
    }
}
