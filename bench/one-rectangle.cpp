// The smallest drawing program run for its picture: one filled rectangle in
// a window, written to a PNG file, without a display. The bench script times
// the whole process beside plain Java drawing and writing the same picture.
//
//   RECTANGLE_PNG  the file to write (default rectangle.png)
#include <cstdlib>
#include <string>

#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    const char* file = std::getenv("RECTANGLE_PNG");
    GWindow window(400, 300);
    GRect rect(50, 40, 200, 120);
    rect.setFilled(true);
    rect.setColor("RED");
    window.add(&rect);
    window.saveImage(file && *file ? file : "rectangle.png");
    return 0;
}
