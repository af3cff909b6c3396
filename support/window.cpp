/*
 * Puts a thin layer between the program and the platform back end: most calls pass this window's
 * address to getPlatform(), while colour, line width, title and visibility are also kept here.
 * Shapes added live in topCompound, which the back end receives when the window is created and
 * which the hit tests read directly. One-shot drawing takes another path: a local shape is built,
 * given the window's colour and width by style, and handed to draw.
 */
#include "support/window.h"

#include <vector>

#include "support/colours.h"
#include "support/internal/colours.h"
#include "support/internal/pipe.h"
#include "support/internal/platform.h"

using qob::detail::exitProgram;
using qob::detail::getPlatform;

namespace {

// Top compounds of destroyed windows. Objects still in one keep it as their
// parent, and may already be gone themselves, so it is neither emptied nor
// deleted; held here, it stays reachable for the life of the process.
std::vector<GCompound*>& retiredCompounds() {
    // The vector is made on first use and never deleted, so a window with static storage that is
    // destroyed during exit can still push into it.
    static auto* compounds = new std::vector<GCompound*>();
    return *compounds;
}

}  // namespace

GWindow::GWindow() { initGWindow(500, 300, true); }

GWindow::GWindow(bool visible) { initGWindow(500, 300, visible); }

GWindow::GWindow(double width, double height) { initGWindow(width, height, true); }

GWindow::GWindow(double width, double height, bool visible) { initGWindow(width, height, visible); }

// The compound must exist before createGWindow, which takes it, and the back end must know the
// window before setVisible refers to it.
void GWindow::initGWindow(double width, double height, bool visible) {
    this->width = width;
    this->height = height;
    topCompound = new GCompound();
    getPlatform()->createGWindow(this, width, height, topCompound);
    setColor("BLACK");
    setVisible(visible);
}

// The back end drops the window first, while topCompound is still a live object; only then is the
// compound retired.
GWindow::~GWindow() {
    getPlatform()->deleteGWindow(this);
    retiredCompounds().push_back(topCompound);
}

void GWindow::close() { getPlatform()->close(this); }

void GWindow::requestFocus() { getPlatform()->requestFocus(this); }

void GWindow::repaint() { getPlatform()->repaint(this); }

void GWindow::clear() { getPlatform()->clear(this); }

void GWindow::setVisible(bool flag) {
    visible = flag;
    getPlatform()->setVisible(this, flag);
}

void GWindow::setWindowTitle(std::string title) {
    windowTitle = title;
    getPlatform()->setWindowTitle(this, title);
}

void GWindow::setColor(std::string color) {
    // Conversion comes before the assignment, so a colour that raises leaves the old one in place.
    this->color = qob::detail::normalColor(color, "setColor");
}

void GWindow::setColor(int rgb) { color = convertRGBToColor(rgb); }

void GWindow::setColor(int red, int green, int blue) {
    color = qob::detail::rgbColor(red, green, blue, "setColor");
}

void GWindow::setLineWidth(double width) {
    // Checked before storing, so style never meets a rejected width.
    qob::detail::requireLineWidth(width);
    lineWidth = width;
}

// Meant for a newly made shape: at width 1 the shape's own width is left alone, so one that
// already had another width would keep it.
void GWindow::style(GObject& shape) const {
    shape.setColor(color);
    // The default sends nothing, so plain drawing costs what it did.
    if (lineWidth != 1) shape.setLineWidth(lineWidth);
}

GPoint GWindow::getMouseLocation() const { return getPlatform()->getMouseLocation(this); }

// getMouseX and getMouseY each ask afresh, so a pair that must belong to the same moment should
// come from one getMouseLocation call.
double GWindow::getMouseX() const { return getMouseLocation().getX(); }

double GWindow::getMouseY() const { return getMouseLocation().getY(); }

bool GWindow::isKeyDown(int keyCode) const {
    // Letter keys go by their upper-case codes: 'q' (113) plus 'A' - 'a' (-32) gives 81, 'Q'.
    // Other codes pass unchanged.
    if (keyCode >= 'a' && keyCode <= 'z') keyCode += 'A' - 'a';
    return getPlatform()->isKeyDown(this, keyCode);
}

void GWindow::saveImage(std::string filename) { getPlatform()->saveImage(this, filename); }

void GWindow::add(GObject* gobj) { topCompound->add(gobj); }

void GWindow::add(GObject* gobj, double x, double y) {
    // Placed before it is added, so it does not first appear at its old position.
    gobj->setLocation(x, y);
    add(gobj);
}

void GWindow::remove(GObject* gobj) { topCompound->remove(gobj); }

GObject* GWindow::getGObjectAt(double x, double y) const {
    // Later elements lie in front, so the walk goes from the last index down and the first hit is
    // the front-most. With no elements, i starts at -1 and the result is null.
    for (int i = topCompound->getElementCount() - 1; i >= 0; i--) {
        GObject* gobj = topCompound->getElement(i);
        if (gobj->contains(x, y)) return gobj;
    }
    return nullptr;
}

Vector<GObject*> GWindow::getObjectsAt(double x, double y) const {
    Vector<GObject*> hits;
    // The same walk without the early return, which is what puts the hits in front-to-back order.
    for (int i = topCompound->getElementCount() - 1; i >= 0; i--) {
        GObject* gobj = topCompound->getElement(i);
        if (gobj->contains(x, y)) hits.add(gobj);
    }
    return hits;
}

void GWindow::draw(GObject* gobj) { getPlatform()->draw(this, gobj); }

void GWindow::draw(const GObject* gobj) { getPlatform()->draw(this, gobj); }

// The one-shot operations come through here with a local shape, so the pointer is good only until
// this call returns.
void GWindow::draw(const GObject& gobj) { getPlatform()->draw(this, &gobj); }

void GWindow::draw(GObject* gobj, double x, double y) {
    // The move outlasts the painting: gobj stays at (x, y) afterwards.
    gobj->setLocation(x, y);
    getPlatform()->draw(this, gobj);
}

void GWindow::draw(GObject& gobj, double x, double y) { draw(&gobj, x, y); }

void GWindow::drawLine(double x0, double y0, double x1, double y1) {
    GLine line(x0, y0, x1, y1);
    style(line);
    draw(line);
}

void GWindow::drawLine(const GPoint& p0, const GPoint& p1) {
    drawLine(p0.getX(), p0.getY(), p1.getX(), p1.getY());
}

GPoint GWindow::drawPolarLine(double x0, double y0, double r, double theta) {
    double x1 = x0 + r * cosDegrees(theta);
    // y grows downwards on the screen, so the sine is subtracted to turn counterclockwise: from
    // (100, 100) with r 50 and theta 90, the end is (100, 50).
    double y1 = y0 - r * sinDegrees(theta);
    drawLine(x0, y0, x1, y1);
    return GPoint(x1, y1);
}

GPoint GWindow::drawPolarLine(const GPoint& p0, double r, double theta) {
    return drawPolarLine(p0.getX(), p0.getY(), r, theta);
}

void GWindow::drawRect(double x, double y, double width, double height) {
    GRect rect(x, y, width, height);
    style(rect);
    draw(rect);
}

void GWindow::drawRect(const GRectangle& bounds) {
    drawRect(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void GWindow::fillRect(double x, double y, double width, double height) {
    GRect rect(x, y, width, height);
    style(rect);
    rect.setFilled(true);
    draw(rect);
}

void GWindow::fillRect(const GRectangle& bounds) {
    fillRect(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void GWindow::drawOval(double x, double y, double width, double height) {
    GOval oval(x, y, width, height);
    style(oval);
    draw(oval);
}

void GWindow::drawOval(const GRectangle& bounds) {
    drawOval(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void GWindow::fillOval(double x, double y, double width, double height) {
    GOval oval(x, y, width, height);
    style(oval);
    oval.setFilled(true);
    draw(oval);
}

void GWindow::fillOval(const GRectangle& bounds) {
    fillOval(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void pause(double delay) { getPlatform()->pause(delay); }

double getScreenWidth() { return getPlatform()->getScreenWidth(); }

double getScreenHeight() { return getPlatform()->getScreenHeight(); }

void exitGraphics() {
    // The graphics must be shut down first, since exitProgram does not return.
    getPlatform()->exitGraphics();
    exitProgram(0);
}
