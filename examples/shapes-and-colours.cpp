// Shapes and colours: one of each kind of shape, outlined or filled, in named
// and "#RRGGBB" colours, with a label under each.
//
// Run it from any folder: ./build/shapes-and-colours
// Close the window to end the program.
#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

namespace {

// A caption centred under a shape whose bottom edge is at y.
void caption(GWindow& window, GLabel& label, double centreX, double y) {
    label.setFont("SansSerif-plain-13");
    window.add(&label, centreX - label.getWidth() / 2, y + 20);
}

}  // namespace

int Main() {
    GWindow window(640, 320);
    window.setWindowTitle("Shapes and colours");

    // Top row: a rectangle, a rounded rectangle, a raised 3D rectangle and an
    // oval. The outline takes setColor, the inside setFillColor.
    GRect rect(30, 30, 120, 70);
    rect.setColor("BLUE");
    rect.setFilled(true);
    rect.setFillColor("CYAN");

    GRoundRect roundRect(180, 30, 120, 70, 24);
    roundRect.setFilled(true);
    roundRect.setFillColor("ORANGE");

    // Its edges are lighter and darker shades of its colour, which black has not.
    G3DRect raised(330, 30, 120, 70, true);
    raised.setColor("LIGHT_GRAY");
    raised.setFilled(true);
    raised.setFillColor("LIGHT_GRAY");

    GOval oval(480, 30, 120, 70);
    oval.setColor("MAGENTA");
    oval.setFilled(true);
    oval.setFillColor("PINK");

    // Bottom row: an arc (a pie slice, as it is filled), a line, a polygon
    // built one edge at a time, and a star from polar edges.
    GArc arc(30, 170, 120, 100, 30, 300);
    arc.setFilled(true);
    arc.setFillColor("YELLOW");
    arc.setColor("#806000");

    GLine line(180, 270, 300, 170);
    line.setColor("RED");

    GPolygon triangle;
    triangle.addVertex(0, 100);
    triangle.addEdge(120, 0);
    triangle.addEdge(-60, -100);
    triangle.setFilled(true);
    triangle.setFillColor("GREEN");
    triangle.setColor("DARK_GRAY");
    triangle.setLocation(330, 170);

    // Each edge turns 144 degrees from the last, so five of them close the star.
    GPolygon star;
    star.addVertex(0, 0);
    for (int i = 0; i < 5; i++) star.addPolarEdge(105, 144 * i);
    star.setFilled(true);
    star.setFillColor(0x6A3D9A);
    star.setLocation(487, 200);

    GObject* shapes[] = {&rect, &roundRect, &raised, &oval, &arc, &line, &triangle, &star};
    for (GObject* shape : shapes) window.add(shape);

    GLabel rectLabel("GRect");
    GLabel roundRectLabel("GRoundRect");
    GLabel raisedLabel("G3DRect");
    GLabel ovalLabel("GOval");
    GLabel arcLabel("GArc");
    GLabel lineLabel("GLine");
    GLabel triangleLabel("GPolygon");
    GLabel starLabel("polar edges");
    caption(window, rectLabel, 90, 100);
    caption(window, roundRectLabel, 240, 100);
    caption(window, raisedLabel, 390, 100);
    caption(window, ovalLabel, 540, 100);
    caption(window, arcLabel, 90, 270);
    caption(window, lineLabel, 240, 270);
    caption(window, triangleLabel, 390, 270);
    caption(window, starLabel, 540, 270);

    // The shapes are locals, so the program waits here until the window closes.
    GWindowEvent e;
    do {
        waitForEvent(e);
    } while (e.getEventType() != WINDOW_CLOSED);
    return 0;
}
