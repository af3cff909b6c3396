// A compound's shapes are placed from its own corner: moving the compound
// moves them all.
#include "docs/figures/marks.h"
#include "support/main.h"

// Draws a wall and a roof inside one compound and places it at (170, 60), then adds guides and
// labels straight to the window, in window coordinates.
int Main() {
    GWindow window(420, 220);
    window.setWindowTitle("GCompound");
    GPolygon roof;
    roof.addVertex(0, 60);
    // Edges are relative to the last vertex: from (0, 60) to (100, 60), then to the tip at (50,
    // 0).
    roof.addEdge(100, 0);
    roof.addEdge(-50, -60);
    roof.setFilled(true);
    roof.setFillColor("#FDD0A2");
    GRect wall(0, 60, 100, 60);
    wall.setFilled(true);
    wall.setFillColor("#C6DBEF");
    GCompound house;
    house.add(&wall);
    house.add(&roof);
    window.add(&house, 170, 60);

    Marks marks(window);
    marks.line(0, 60, 170, 60);
    marks.line(170, 0, 170, 60);
    marks.point(170, 60, "(170, 60): the compound", -160, -8);
    marks.point(170, 120, "wall at (0, 60) in the compound,", -160, 16);
    marks.label(10, 150, "(170, 120) in the window");
    marks.label(150, 204, "house.move(10, 0) moves wall and roof");
    return 0;
}
