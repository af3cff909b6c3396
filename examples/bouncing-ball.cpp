// Bouncing ball: a timer ticks fifty times a second and each tick moves the
// ball one step, turning it back at the edges of the window.
//
// Run it from any folder: ./build/bouncing-ball
// Close the window to end the program.
#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

namespace {

const double BALL_SIZE = 40;
const double TICK_MILLISECONDS = 20;

}  // namespace

int Main() {
    GWindow window(500, 300);
    window.setWindowTitle("Bouncing ball");

    GOval ball(BALL_SIZE, BALL_SIZE);
    ball.setFilled(true);
    ball.setFillColor("RED");
    window.add(&ball, 60, 40);

    // Pixels per tick.
    double dx = 4;
    double dy = 3;

    GTimer timer(TICK_MILLISECONDS);
    timer.start();
    while (true) {
        GEvent e;
        waitForEvent(e);
        if (e.getEventClass() == TIMER_EVENT) {
            // Turn before a step that would leave the window.
            double x = ball.getX() + dx;
            double y = ball.getY() + dy;
            if (x < 0 || x + BALL_SIZE > window.getWidth()) dx = -dx;
            if (y < 0 || y + BALL_SIZE > window.getHeight()) dy = -dy;
            ball.move(dx, dy);
        } else if (e.getEventClass() == WINDOW_EVENT) {
            if (GWindowEvent(e).getEventType() == WINDOW_CLOSED) return 0;
        }
    }
}
