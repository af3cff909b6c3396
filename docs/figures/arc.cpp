// The arc of GArc(60, 40, 160, 120, 45, 270): its frame, where it starts
// and which way it sweeps.
#include <cmath>

#include "docs/figures/marks.h"
#include "support/main.h"

int Main() {
    GWindow window(350, 210);
    window.setWindowTitle("GArc");
    GArc arc(60, 40, 160, 120, 45, 270);
    arc.setFilled(true);
    arc.setFillColor("#C6DBEF");
    arc.setColor("blue");
    window.add(&arc);

    Marks marks(window);
    marks.frame(60, 40, 160, 120);
    marks.point(60, 40, "(60, 40): x, y of the frame", -50, -8);
    marks.label(105, 178, "width 160, height 120");
    const double cx = 140, cy = 100, pi = std::acos(-1.0);
    marks.line(cx, cy, 300, cy);
    marks.label(236, 95, "0 degrees");
    // Where a 45-degree start meets the frame's ellipse.
    const double sx = cx + 80 * std::cos(pi / 4), sy = cy - 60 * std::sin(pi / 4);
    marks.point(sx, sy, "start 45", 8, -2);
    marks.point(cx, cy, "centre", -52, 4);
    marks.label(228, 140, "sweep 270,");
    marks.label(228, 154, "counterclockwise");
    return 0;
}
