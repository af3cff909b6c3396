// MOVING_COUNT (10000) small squares for MOVING_SECONDS (10), each moved
// every frame, aiming at 30 frames a second; prints the frames it managed a second.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    const int count = std::getenv("MOVING_COUNT") ? std::atoi(std::getenv("MOVING_COUNT")) : 10000;
    const double seconds =
        std::getenv("MOVING_SECONDS") ? std::atof(std::getenv("MOVING_SECONDS")) : 10;
    const double WIDTH = 800, HEIGHT = 600, SIDE = 6, FRAME_MS = 1000.0 / 30;
    GWindow window(WIDTH, HEIGHT);
    window.setWindowTitle("Moving objects");
    std::vector<std::unique_ptr<GRect>> squares;
    std::vector<double> dx, dy;
    for (int i = 0; i < count; i++) {
        squares.push_back(std::make_unique<GRect>((i * 37) % int(WIDTH - SIDE),
                                                  (i * 91) % int(HEIGHT - SIDE), SIDE, SIDE));
        squares.back()->setFilled(true);
        squares.back()->setColor(i % 2 ? "BLUE" : "RED");
        window.add(squares.back().get());
        dx.push_back(1 + i % 3);
        dy.push_back(1 + i % 2);
    }
    pause(500);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int frames = 0;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        for (int i = 0; i < count; i++) {
            GRect& s = *squares[i];
            if (s.getX() + dx[i] < 0 || s.getX() + dx[i] > WIDTH - SIDE) dx[i] = -dx[i];
            if (s.getY() + dy[i] < 0 || s.getY() + dy[i] > HEIGHT - SIDE) dy[i] = -dy[i];
            s.move(dx[i], dy[i]);
        }
        frames++;
        // Frame by frame on a fixed schedule, so that a late frame does not slow the rest.
        // The pause is answered once every move before it has been carried out.
        const double due = frames * FRAME_MS;
        const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        pause(due > now ? due - now : 0);
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << "program frames a second " << frames / elapsed << std::endl;
    return 0;
}
