// Arrow keys: each press of an arrow key moves the square one step that way,
// as far as the edge of the window; typing r, g or b changes its colour.
//
// Run it from any folder: ./build/arrow-keys
// Close the window to end the program.
#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

namespace {

const double SQUARE_SIZE = 50;
const double STEP = 10;

// Keeps a coordinate where the whole square stays inside a side of the given length.
double within(double value, double side) {
    if (value < 0) return 0;
    if (value > side - SQUARE_SIZE) return side - SQUARE_SIZE;
    return value;
}

}  // namespace

int Main() {
    GWindow window(400, 400);
    window.setWindowTitle("Arrow keys");

    GRect square(SQUARE_SIZE, SQUARE_SIZE);
    square.setFilled(true);
    square.setFillColor("BLUE");
    window.add(&square, 175, 175);

    GLabel help("Arrow keys move the square; r, g and b colour it.", 10, 390);
    window.add(&help);

    while (true) {
        GEvent e;
        waitForEvent(e);
        if (e.getEventClass() == KEY_EVENT) {
            GKeyEvent key(e);
            if (key.getEventType() == KEY_PRESSED) {
                double dx = 0;
                double dy = 0;
                switch (key.getKeyCode()) {
                    case LEFT_ARROW_KEY:
                        dx = -STEP;
                        break;
                    case RIGHT_ARROW_KEY:
                        dx = STEP;
                        break;
                    case UP_ARROW_KEY:
                        dy = -STEP;
                        break;
                    case DOWN_ARROW_KEY:
                        dy = STEP;
                        break;
                }
                if (dx != 0 || dy != 0) {
                    square.setLocation(within(square.getX() + dx, window.getWidth()),
                                       within(square.getY() + dy, window.getHeight()));
                }
            } else if (key.getEventType() == KEY_TYPED) {
                switch (key.getKeyChar()) {
                    case 'r':
                        square.setFillColor("RED");
                        break;
                    case 'g':
                        square.setFillColor("GREEN");
                        break;
                    case 'b':
                        square.setFillColor("BLUE");
                        break;
                }
            }
        } else if (e.getEventClass() == WINDOW_EVENT) {
            if (GWindowEvent(e).getEventType() == WINDOW_CLOSED) return 0;
        }
    }
}
