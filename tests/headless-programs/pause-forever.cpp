// Pauses in a loop and never looks at its events; it ends only when its last
// window is closed.
#include "support/main.h"
#include "support/window.h"

int Main() {
    GWindow window(100, 100);
    window.setWindowTitle("paused");
    while (true) pause(20);
}
