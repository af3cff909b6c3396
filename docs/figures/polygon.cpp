// The triangle the guide builds, vertex by vertex, added at (80, 50).
#include "docs/figures/marks.h"
#include "support/main.h"

int Main() {
    GWindow window(340, 200);
    window.setWindowTitle("GPolygon");
    GPolygon roof;
    // Vertices are relative to the polygon's location, so window coordinates are location plus
    // vertex: (80 + 0, 50 + 60) is the (80, 110) marked below.
    roof.addVertex(0, 60);
    roof.addEdge(100, 0);
    // Offsets from the previous vertex: (100, 60) becomes (50, 0), the apex.
    roof.addEdge(-50, -60);
    roof.setFilled(true);
    roof.setFillColor("#FDD0A2");
    roof.setColor("red");
    window.add(&roof, 80, 50);

    Marks marks(window);
    marks.point(80, 50, "location (80, 50)", -40, -10);
    marks.point(80, 110, "addVertex(0, 60)", -70, 20);
    marks.point(180, 110, "addEdge(100, 0)", -10, 20);
    marks.point(130, 50, "addEdge(-50, -60)", 8, 0);
    marks.label(200, 80, "the last edge closes");
    marks.label(200, 94, "the polygon by itself");
    return 0;
}
