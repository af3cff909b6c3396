// Starts a 50 ms timer and waits for five ticks, printing
// "ticks <how many named the timer> in <milliseconds>"; then stops it, lets
// the ticks already under way arrive, and prints "after stop <ticks>" for
// those that came in the next 300 ms.
#include <chrono>
#include <iostream>

#include "support/events.h"
#include "support/main.h"
#include "support/window.h"

int Main() {
    GTimer timer(50);
    const auto start = std::chrono::steady_clock::now();
    timer.start();
    int ours = 0;
    for (int i = 0; i < 5; i++) {
        GTimerEvent tick;
        waitForEvent(tick);
        if (tick.getGTimer() == &timer) ours++;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::cout << "ticks " << ours << " in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()
              << std::endl;

    timer.stop();
    GEvent event;
    pause(100);
    while (getNextEvent(event)) {
    }
    pause(300);
    int late = 0;
    while (getNextEvent(event)) late++;
    std::cout << "after stop " << late << std::endl;
    return 0;
}
