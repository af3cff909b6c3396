// An animation as a student writes one: a window of small filled circles, a
// timer, and on every tick each circle moved with setLocation. Prints the
// frames a second it keeps up, and the same loop moving nothing beside it,
// which is the timer's own rate.
//
// Set by the environment (Main takes no arguments):
//   ANIMATION_OBJECTS  circles moved on each tick (default 10000)
//   ANIMATION_FPS      the timer's rate (default 60)
//   ANIMATION_SECONDS  how long each row is measured (default 5)
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

namespace {

const double WIDTH = 800;
const double HEIGHT = 600;
const double SIZE = 12;

int setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::string colour(int i) {
    static const char digits[] = "0123456789ABCDEF";
    unsigned rgb = static_cast<unsigned>((i * 2654435761u) & 0xFFFFFF);
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) text += digits[(rgb >> shift) & 15];
    return text;
}

// Frames a second over the given time, moving every circle on each tick.
double animate(std::vector<std::unique_ptr<GOval>>& circles, double seconds, int& frame) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int frames = 0;
    for (;;) {
        GTimerEvent tick;
        waitForEvent(tick);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed >= seconds) return frames / elapsed;
        for (size_t i = 0; i < circles.size(); i++) {
            const double angle = (frame + static_cast<double>(i)) * 0.05;
            circles[i]->setLocation(394 + std::round(300 * std::cos(angle + i)),
                                    294 + std::round(250 * std::sin(angle * 1.3 + i)));
        }
        frame++;
        frames++;
    }
}

}  // namespace

int Main() {
    const int objects = setting("ANIMATION_OBJECTS", 10000);
    const int fps = setting("ANIMATION_FPS", 60);
    const double seconds = setting("ANIMATION_SECONDS", 5);

    GWindow window(WIDTH, HEIGHT);
    window.setWindowTitle("animation");
    std::vector<std::unique_ptr<GOval>> circles;
    for (int i = 0; i < objects; i++) {
        circles.push_back(std::make_unique<GOval>(SIZE, SIZE));
        circles.back()->setFilled(true);
        circles.back()->setFillColor(colour(i));
        window.add(circles.back().get());
    }
    std::vector<std::unique_ptr<GOval>> none;
    GTimer timer(1000.0 / fps);
    timer.start();
    int frame = 0;
    animate(circles, 1, frame);  // warming up
    const double idle = animate(none, seconds, frame);
    const double moving = animate(circles, seconds, frame);
    timer.stop();
    std::cout << objects << " objects, a " << fps << " fps timer: " << moving
              << " frames/s (timer alone " << idle << " frames/s)" << std::endl;
    exitGraphics();
    return 0;
}
