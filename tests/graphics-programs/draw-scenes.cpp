// Draws one window per scene for the snapshot tests, which read the pixels
// back from the PNG the back end writes for each window as it closes. The
// window titles name the scenes; coordinates are the tests' own.
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

namespace {

// Filled in its stroke colour, as no fill colour is set.
template <typename Shape>
void fill(Shape& shape, const std::string& colour) {
    shape.setColor(colour);
    shape.setFilled(true);
}

// Filled in the stroke colour, filled in a fill colour of its own, outlined only.
void rectangles() {
    GWindow window(200, 100);
    window.setWindowTitle("rectangles");
    GRect red(10, 20, 50, 40);
    fill(red, "RED");
    GRect yellow(75, 20, 50, 40);
    fill(yellow, "BLUE");
    yellow.setFillColor("YELLOW");
    GRect outline(140, 20, 50, 40);
    outline.setColor("GREEN");
    window.add(&red);
    window.add(&yellow);
    window.add(&outline);
    window.close();
}

void ovalAndArc() {
    GWindow window(200, 100);
    window.setWindowTitle("oval-and-arc");
    GOval oval(10, 10, 80, 60);
    fill(oval, "GREEN");
    // The quarter above and to the right of the centre (150, 50).
    GArc arc(110, 10, 80, 80, 0, 90);
    fill(arc, "BLUE");
    window.add(&oval);
    window.add(&arc);
    window.close();
}

void lineAndPolygon() {
    GWindow window(200, 100);
    window.setWindowTitle("line-and-polygon");
    GLine line(10, 20, 150, 20);
    line.setColor("RED");
    // Its vertices are near the origin; the location moves it to (100, 50).
    GPolygon triangle;
    triangle.addVertex(0, 0);
    triangle.addVertex(40, 0);
    triangle.addVertex(0, 40);
    fill(triangle, "BLUE");
    triangle.setLocation(100, 50);
    window.add(&line);
    window.add(&triangle);
    window.close();
}

// The elements are placed relative to the compound, back to front.
void compound() {
    GWindow window(200, 100);
    window.setWindowTitle("compound");
    GCompound group;
    GRect back(10, 10, 40, 30);
    fill(back, "MAGENTA");
    GRect front(30, 20, 40, 30);
    fill(front, "CYAN");
    group.add(&back);
    group.add(&front);
    window.add(&group, 100, 40);
    window.close();
}

// Two overlapping pairs, red added before blue; in the second the red one is
// sent to the front.
void zOrder() {
    GWindow window(240, 100);
    window.setWindowTitle("z-order");
    GRect red1(20, 20, 60, 50);
    fill(red1, "RED");
    GRect blue1(50, 40, 60, 50);
    fill(blue1, "BLUE");
    GRect red2(140, 20, 60, 50);
    fill(red2, "RED");
    GRect blue2(170, 40, 60, 50);
    fill(blue2, "BLUE");
    for (GObject* rect : {&red1, &blue1, &red2, &blue2}) window.add(rect);
    red2.sendToFront();
    window.close();
}

// What draw paints stays where it was painted, until clear erases it;
// added objects survive the clear.
void clear() {
    GWindow window(200, 100);
    window.setWindowTitle("clear");
    window.setColor("GREEN");
    window.fillRect(10, 10, 50, 40);
    GRect added(70, 10, 50, 40);
    fill(added, "BLUE");
    window.add(&added);
    window.clear();
    window.setColor("RED");
    window.fillRect(130, 10, 50, 40);
    GOval dot(10, 60, 30, 30);
    fill(dot, "ORANGE");
    window.draw(&dot);
    dot.setLocation(150, 60);
    window.close();
}

void visibility() {
    GWindow window(240, 100);
    window.setWindowTitle("visibility");
    GRect hidden(10, 10, 50, 50);
    fill(hidden, "RED");
    hidden.setVisible(false);
    GRect shown(70, 10, 50, 50);
    fill(shown, "RED");
    GRect shownAgain(130, 10, 50, 50);
    fill(shownAgain, "RED");
    shownAgain.setVisible(false);
    shownAgain.setVisible(true);
    GCompound group;
    GRect inHiddenGroup(190, 10, 40, 50);
    fill(inHiddenGroup, "RED");
    group.add(&inHiddenGroup);
    group.setVisible(false);
    window.add(&hidden);
    window.add(&shown);
    window.add(&shownAgain);
    window.add(&group);
    window.close();
}

}  // namespace

int Main() {
    rectangles();
    ovalAndArc();
    lineAndPolygon();
    compound();
    zOrder();
    clear();
    visibility();
    return 0;
}
