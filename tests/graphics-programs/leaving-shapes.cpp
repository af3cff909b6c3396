// A red square that leaves the window in one of three ways (SHAPES): deleted
// before the program pauses ("deleted"), a local of a loop the program goes
// on after ("loop"), or a local of Main, destroyed as it returns ("locals").
// The blue square stays throughout.
#include <cstdlib>
#include <string>

#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

namespace {

void fill(GRect& rect, const char* colour) {
    rect.setFilled(true);
    rect.setColor(colour);
}

}  // namespace

int Main() {
    const char* setting = std::getenv("SHAPES");
    const std::string mode = setting ? setting : "";
    GWindow window(200, 100);
    window.setWindowTitle("shapes");
    GRect blue(110, 20, 60, 40);
    fill(blue, "BLUE");
    window.add(&blue);
    if (mode == "deleted") {
        GRect* red = new GRect(20, 20, 60, 40);
        fill(*red, "RED");
        window.add(red);
        pause(50);
        delete red;
        pause(50);
    } else if (mode == "loop") {
        for (int i = 0; i < 3; i++) {
            GRect red(20, 20, 60, 40);
            fill(red, "RED");
            window.add(&red);
            pause(20);
        }
        pause(50);
    } else {
        GRect red(20, 20, 60, 40);
        fill(red, "RED");
        window.add(&red);
    }
    return 0;
}
