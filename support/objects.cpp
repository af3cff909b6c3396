/*
 * Implements drawable objects (boxed shapes, arcs, lines, polygons, text, images, buttons) and the
 * compound that groups them. State is kept twice: setters store a value in fields here and then
 * pass it, with the object's own pointer, to the back end returned by getPlatform(). A constructor
 * must make its back-end create call before it sets a location, and ~GObject makes the matching
 * delete call. Size queries and the default hit test go through getBounds(), so a subclass that
 * supplies its bounds gets them for free. A compound and its elements point at each other without
 * ownership, and adding, removing, reordering and destroying must keep both sides in step.
 */
#include "support/objects.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "support/colours.h"
#include "support/error.h"
#include "support/internal/colours.h"
#include "support/internal/platform.h"

using qob::detail::getPlatform;

namespace {

// Reach in pixels on either side of a line, used squared in GLine::contains as 1.5 * 1.5 = 2.25.
const double LINE_TOLERANCE = 1.5;
// Divided by an arc's mean radius before use in GArc::contains: with a mean radius of 50 the
// allowed deviation is 2.5 / 50 = 0.05.
const double ARC_TOLERANCE = 2.5;

// "Name(a, b, c" in the stream's default format for doubles; the caller
// closes the parenthesis, after any non-number fields.
std::string openDescription(const std::string& type, std::initializer_list<double> values) {
    // The separator starts empty and becomes a comma after the first value, so {0, 0, 50} gives
    // "GRect(0, 0, 50" with no stray comma. The default stream format keeps six significant
    // digits, so the text can be less exact than the fields.
    std::ostringstream out;
    out << type << "(";
    const char* separator = "";
    for (double value : values) {
        out << separator << value;
        separator = ", ";
    }
    return out.str();
}

std::string describe(const std::string& type, std::initializer_list<double> values) {
    return openDescription(type, values) + ")";
}

// The text goes in as it is: quotation marks inside it are not escaped.
std::string quoted(const std::string& type, const std::string& text) {
    return type + "(\"" + text + "\")";
}

// Left squared so that callers compare against a squared limit and need no square root.
double squaredDistance(double x0, double y0, double x1, double y1) {
    return (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
}

}  // namespace

// GObject

GObject::GObject() : x(0), y(0), visible(true), parent(nullptr), lineWidth(1) {}

// The parent must drop its pointer first, or its contents would keep a dangling element. A
// compound's own destructor has already run by now and cleared the parent of its elements, so none
// of them calls back into a destroyed compound.
GObject::~GObject() {
    if (parent != nullptr) parent->forget(this);
    getPlatform()->deleteGObject(this);
}

// Default hit test, exact only for shapes that fill their bounding box. Ovals, arcs, lines,
// polygons and compounds override it.
bool GObject::contains(double px, double py) const { return getBounds().contains(px, py); }

void GObject::setLocation(double newX, double newY) {
    x = newX;
    y = newY;
    getPlatform()->setLocation(this, newX, newY);
}

void GObject::setLocation(const GPoint& pt) { setLocation(pt.getX(), pt.getY()); }

// Goes through setLocation so that the fields and the back end change together.
void GObject::move(double dx, double dy) { setLocation(x + dx, y + dy); }

double GObject::getWidth() const { return getBounds().getWidth(); }

double GObject::getHeight() const { return getBounds().getHeight(); }

GDimension GObject::getSize() const {
    GRectangle bounds = getBounds();
    return GDimension(bounds.getWidth(), bounds.getHeight());
}

// The normalised form is what gets stored and sent on, so color does not necessarily hold the
// caller's spelling.
void GObject::setColor(std::string name) {
    color = qob::detail::normalColor(name, "setColor");
    getPlatform()->setColor(this, color);
}

void GObject::setColor(int rgb) {
    color = convertRGBToColor(rgb);
    getPlatform()->setColor(this, color);
}

void GObject::setColor(int red, int green, int blue) {
    color = qob::detail::rgbColor(red, green, blue, "setColor");
    getPlatform()->setColor(this, color);
}

// The width is checked before the field or the back end is touched.
void GObject::setLineWidth(double width) {
    qob::detail::requireLineWidth(width);
    lineWidth = width;
    getPlatform()->setLineWidth(this, width);
}

void GObject::setVisible(bool flag) {
    visible = flag;
    getPlatform()->setVisible(this, flag);
}

// Stacking order belongs to the enclosing compound, so this and the three methods below delegate
// to it and do nothing for an object without a parent.
void GObject::sendToFront() {
    if (parent != nullptr) parent->sendToFront(this);
}

void GObject::sendToBack() {
    if (parent != nullptr) parent->sendToBack(this);
}

void GObject::sendForward() {
    if (parent != nullptr) parent->sendForward(this);
}

void GObject::sendBackward() {
    if (parent != nullptr) parent->sendBackward(this);
}

// The shared bases

namespace qob::detail {

void FillableShape::setFilled(bool flag) {
    filled = flag;
    getPlatform()->setFilled(this, flag);
}

// An empty string skips normalColor and is stored and passed on as it is; other names are
// normalised first.
void FillableShape::setFillColor(std::string color) {
    // Read before storing: a colour that cannot be read leaves the old one.
    fillColor = color.empty() ? color : qob::detail::normalColor(color, "setFillColor");
    getPlatform()->setFillColor(this, fillColor);
}

void FillableShape::setFillColor(int rgb) {
    fillColor = convertRGBToColor(rgb);
    getPlatform()->setFillColor(this, fillColor);
}

// Common first step of the create methods of boxed shapes. It puts the position back to the
// origin, so a constructor that takes a location has to call setLocation after create, not before.
void BoxedShape::reset(double w, double h) {
    x = 0;
    y = 0;
    width = w;
    height = h;
    resetFill();
}

GRectangle BoxedShape::getBounds() const { return GRectangle(x, y, width, height); }

void BoxedShape::setSize(double w, double h) {
    width = w;
    height = h;
    getPlatform()->setSize(this, w, h);
}

void BoxedShape::setSize(const GDimension& size) { setSize(size.getWidth(), size.getHeight()); }

void BoxedShape::setBounds(double newX, double newY, double w, double h) {
    setLocation(newX, newY);
    setSize(w, h);
}

void BoxedShape::setBounds(const GRectangle& bounds) {
    setBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

}  // namespace qob::detail

// GRect and its subclasses

GRect::GRect() = default;

GRect::GRect(double width, double height) : GRect() { create(width, height); }

// The parameters hide the fields of the same name, so the position reaches the fields only through
// setLocation.
GRect::GRect(double x, double y, double width, double height) : GRect() {
    create(width, height);
    setLocation(x, y);
}

void GRect::create(double w, double h) {
    reset(w, h);
    getPlatform()->createGRect(this, w, h);
}

std::string GRect::getType() const { return "GRect"; }

std::string GRect::toString() const { return describe("GRect", {x, y, width, height}); }

GRoundRect::GRoundRect(double width, double height) : GRoundRect(width, height, 10) {}

// Starts from the default GRect constructor and then runs its own create, so the back end gets one
// create call for the object and not a plain rectangle first.
GRoundRect::GRoundRect(double width, double height, double corner) : corner(corner) {
    create(width, height, corner);
}

GRoundRect::GRoundRect(double x, double y, double width, double height)
    : GRoundRect(x, y, width, height, 10) {}

GRoundRect::GRoundRect(double x, double y, double width, double height, double corner)
    : corner(corner) {
    create(width, height, corner);
    setLocation(x, y);
}

void GRoundRect::create(double w, double h, double c) {
    reset(w, h);
    corner = c;
    getPlatform()->createGRoundRect(this, w, h, c);
}

std::string GRoundRect::getType() const { return "GRoundRect"; }

std::string GRoundRect::toString() const {
    return describe("GRoundRect", {x, y, width, height, corner});
}

G3DRect::G3DRect(double width, double height) : G3DRect(width, height, false) {}

G3DRect::G3DRect(double width, double height, bool raised) : raised(raised) {
    create(width, height, raised);
}

G3DRect::G3DRect(double x, double y, double width, double height)
    : G3DRect(x, y, width, height, false) {}

G3DRect::G3DRect(double x, double y, double width, double height, bool raised) : raised(raised) {
    create(width, height, raised);
    setLocation(x, y);
}

void G3DRect::create(double w, double h, bool r) {
    reset(w, h);
    raised = r;
    getPlatform()->createG3DRect(this, w, h, r);
}

std::string G3DRect::getType() const { return "G3DRect"; }

std::string G3DRect::toString() const {
    // The flag is not a double, so it is appended by hand along with the closing parenthesis, as
    // in "G3DRect(0, 0, 50, 20, true)".
    return openDescription("G3DRect", {x, y, width, height}) + (raised ? ", true)" : ", false)");
}

// GOval

GOval::GOval(double width, double height) { create(width, height); }

GOval::GOval(double x, double y, double width, double height) {
    create(width, height);
    setLocation(x, y);
}

void GOval::create(double w, double h) {
    reset(w, h);
    getPlatform()->createGOval(this, w, h);
}

bool GOval::contains(double px, double py) const {
    double rx = width / 2;
    double ry = height / 2;
    // An oval with no width or height contains nothing; returning here also avoids dividing by
    // zero below.
    if (rx == 0 || ry == 0) return false;
    double dx = px - (x + rx);
    double dy = py - (y + ry);
    return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1.0;
}

std::string GOval::getType() const { return "GOval"; }

std::string GOval::toString() const { return describe("GOval", {x, y, width, height}); }

// GArc

GArc::GArc(double width, double height, double start, double sweep) {
    create(width, height, start, sweep);
}

GArc::GArc(double x, double y, double width, double height, double start, double sweep) {
    create(width, height, start, sweep);
    setLocation(x, y);
}

// x, y and the frame describe the whole ellipse the arc is cut from, not the visible piece. As
// with the boxed shapes, the position is reset here, so setLocation has to follow.
void GArc::create(double w, double h, double start, double sweep) {
    x = 0;
    y = 0;
    frameWidth = w;
    frameHeight = h;
    startAngle = start;
    sweepAngle = sweep;
    resetFill();
    getPlatform()->createGArc(this, w, h, start, sweep);
}

// Boxes the visible piece only. The two end points give a first box, which is then pushed out to
// the ellipse's edge at each of the four extreme angles the sweep passes. In a 100 by 100 frame at
// the origin, a sweep from 0 to 180 has both ends at y = 50; passing 90 moves yMin to 0, giving
// (0, 0, 100, 50).
GRectangle GArc::getBounds() const {
    double rx = frameWidth / 2;
    double ry = frameHeight / 2;
    double cx = x + rx;
    double cy = y + ry;
    GPoint p1 = getArcPoint(startAngle);
    GPoint p2 = getArcPoint(startAngle + sweepAngle);
    double xMin = std::min(p1.getX(), p2.getX());
    double xMax = std::max(p1.getX(), p2.getX());
    double yMin = std::min(p1.getY(), p2.getY());
    double yMax = std::max(p1.getY(), p2.getY());
    if (containsAngle(0)) xMax = cx + rx;
    if (containsAngle(90)) yMin = cy - ry;
    if (containsAngle(180)) xMin = cx - rx;
    if (containsAngle(270)) yMax = cy + ry;
    // A filled arc is a wedge that reaches the centre, so the centre has to lie within the box
    // too.
    if (filled) {
        xMin = std::min(xMin, cx);
        yMin = std::min(yMin, cy);
        xMax = std::max(xMax, cx);
        yMax = std::max(yMax, cy);
    }
    return GRectangle(xMin, yMin, xMax - xMin, yMax - yMin);
}

bool GArc::contains(double px, double py) const {
    double rx = frameWidth / 2;
    double ry = frameHeight / 2;
    if (rx == 0 || ry == 0) return false;
    double dx = px - (x + rx);
    double dy = py - (y + ry);
    // The squared distance from the centre in units of the radii: 1 on the ellipse, below 1 inside
    // it.
    double r = dx * dx / (rx * rx) + dy * dy / (ry * ry);
    if (filled) {
        if (r > 1.0) return false;
    } else {
        // The outline's tolerance in pixels, scaled to the radius.
        if (std::fabs(1.0 - r) > ARC_TOLERANCE / ((rx + ry) / 2)) return false;
    }
    // Screen y grows downwards while angles grow anticlockwise, hence the negated dy. The result
    // can be negative, which containsAngle folds into its own range.
    return containsAngle(toDegrees(std::atan2(-dy, dx)));
}

// Tells whether a direction in degrees falls within the sweep. A negative sweep is turned into a
// positive one from its other end: start 90 with sweep -180 becomes start -90 with sweep 180, and
// the start is then normalised to 270.
bool GArc::containsAngle(double theta) const {
    double start = std::min(startAngle, startAngle + sweepAngle);
    double sweep = std::fabs(sweepAngle);
    if (sweep >= 360) return true;
    auto normalise = [](double v) { return v < 0 ? 360 - std::fmod(-v, 360) : std::fmod(v, 360); };
    theta = normalise(theta);
    start = normalise(start);
    // The sweep runs past 360, so the range splits in two. With start 270 and sweep 180 the angles
    // from 270 upwards and those up to 270 + 180 - 360 = 90 match.
    if (start + sweep > 360) return theta >= start || theta <= start + sweep - 360;
    return start <= theta && theta <= start + sweep;
}

// Takes degrees, anticlockwise from the three o'clock position; the sine is subtracted because y
// grows downwards. In a 100 by 100 frame at the origin, 90 gives the top point (50, 0).
GPoint GArc::getArcPoint(double theta) const {
    double rx = frameWidth / 2;
    double ry = frameHeight / 2;
    double a = PI * theta / 180;
    return GPoint(x + rx + std::cos(a) * rx, y + ry - std::sin(a) * ry);
}

std::string GArc::getType() const { return "GArc"; }

std::string GArc::toString() const {
    return describe("GArc", {x, y, frameWidth, frameHeight, startAngle, sweepAngle});
}

// The sweep is kept, so the end point turns along with the start: start 0 and sweep 90 changed to
// start 45 ends at 135.
void GArc::setStartAngle(double start) {
    startAngle = start;
    getPlatform()->setStartAngle(this, start);
}

void GArc::setSweepAngle(double sweep) {
    sweepAngle = sweep;
    getPlatform()->setSweepAngle(this, sweep);
}

void GArc::setFrameRectangle(double newX, double newY, double w, double h) {
    x = newX;
    y = newY;
    frameWidth = w;
    frameHeight = h;
    getPlatform()->setFrameRectangle(this, newX, newY, w, h);
}

void GArc::setFrameRectangle(const GRectangle& r) {
    setFrameRectangle(r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

// The box of the full ellipse, whereas getBounds covers only the part the sweep draws.
GRectangle GArc::getFrameRectangle() const { return GRectangle(x, y, frameWidth, frameHeight); }

GPoint GArc::getStartPoint() const { return getArcPoint(startAngle); }

GPoint GArc::getEndPoint() const { return getArcPoint(startAngle + sweepAngle); }

// GLine

GLine::GLine(double x0, double y0, double x1, double y1) {
    getPlatform()->createGLine(this, x0, y0, x1, y1);
    x = x0;
    y = y0;
    // The end is held as an offset from the start, so setLocation and move shift the whole line by
    // changing x and y alone.
    dx = x1 - x0;
    dy = y1 - y0;
}

GRectangle GLine::getBounds() const {
    // A negative offset means the line runs left or up, and its end is then the corner. From (10,
    // 10) to (4, 20), dx is -6, so left is 4 and the width 6.
    double left = dx < 0 ? x + dx : x;
    double top = dy < 0 ? y + dy : y;
    return GRectangle(left, top, std::fabs(dx), std::fabs(dy));
}

// Tries the two ends, then rejects points outside the widened bounding box, then measures the
// distance to the nearest point on the line. The box test has to come before the projection, which
// treats the line as endless: for (0, 0) to (10, 0), the point (20, 0) lies at distance 0 from the
// extended line and is turned away only by the box.
bool GLine::contains(double px, double py) const {
    const double limit = LINE_TOLERANCE * LINE_TOLERANCE;
    double x0 = x;
    double y0 = y;
    double x1 = x + dx;
    double y1 = y + dy;
    if (squaredDistance(px, py, x0, y0) < limit) return true;
    if (squaredDistance(px, py, x1, y1) < limit) return true;
    if (px < std::min(x0, x1) - LINE_TOLERANCE || px > std::max(x0, x1) + LINE_TOLERANCE ||
        py < std::min(y0, y1) - LINE_TOLERANCE || py > std::max(y0, y1) + LINE_TOLERANCE) {
        return false;
    }
    // A line too short to have a direction has only its ends, tried above.
    if (static_cast<float>(x0 - x1) == 0 && static_cast<float>(y0 - y1) == 0) return false;
    // u is how far along the line the nearest point lies, 0 at the start and 1 at the end. For (0,
    // 0) to (10, 0) and the point (4, 1), u = 40 / 100 = 0.4, the nearest point is (4, 0) and the
    // squared distance 1 is below 2.25. The length test above keeps the divisor from being zero.
    double u = ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / squaredDistance(x0, y0, x1, y1);
    return squaredDistance(px, py, x0 + u * (x1 - x0), y0 + u * (y1 - y0)) < limit;
}

std::string GLine::getType() const { return "GLine"; }

std::string GLine::toString() const { return describe("GLine", {x, y, x + dx, y + dy}); }

// Moves the start and leaves the end in place, so the offsets take up the difference. For (0, 0)
// to (10, 0), a new start of (4, 0) makes dx 10 + 0 - 4 = 6, and the end stays at 4 + 6 = 10. The
// offsets must change before x and y are overwritten.
void GLine::setStartPoint(double newX, double newY) {
    dx += x - newX;
    dy += y - newY;
    x = newX;
    y = newY;
    getPlatform()->setStartPoint(this, newX, newY);
}

void GLine::setEndPoint(double endX, double endY) {
    dx = endX - x;
    dy = endY - y;
    getPlatform()->setEndPoint(this, endX, endY);
}

// GPolygon

GPolygon::GPolygon() : cx(0), cy(0) { getPlatform()->createGPolygon(this); }

GRectangle GPolygon::getBounds() const {
    // Without this, reading vertices[0] below would have no element to read.
    if (vertices.isEmpty()) return GRectangle();
    double xMin = vertices[0].getX();
    double xMax = xMin;
    double yMin = vertices[0].getY();
    double yMax = yMin;
    for (const GPoint& pt : vertices) {
        xMin = std::min(xMin, pt.getX());
        xMax = std::max(xMax, pt.getX());
        yMin = std::min(yMin, pt.getY());
        yMax = std::max(yMax, pt.getY());
    }
    return GRectangle(xMin, yMin, xMax - xMin, yMax - yMin);
}

// Even-odd test: each edge crossed by a horizontal ray running right from the point flips the
// answer, so an odd number of crossings means inside. The pointer walk relies on the vertices
// lying next to each other in memory and on the list not changing during the loop.
bool GPolygon::contains(double px, double py) const {
    int n = vertices.size();
    if (n <= 1) return false;
    // An explicitly closed outline must not count its closing edge twice.
    if (vertices[0] == vertices[n - 1]) n--;
    // The closing edge first, then each edge from its previous vertex: the
    // same edges as walking round, without a checked index per step.
    const GPoint* v = &vertices[0];
    double x0 = v[n - 1].getX();
    double y0 = v[n - 1].getY();
    bool inside = false;
    for (int i = 0; i < n; i++) {
        double x1 = v[i].getX();
        double y1 = v[i].getY();
        // The first half is true only if the edge's ends lie on different sides of py, so y1 - y0
        // cannot be zero in the division, and a vertex exactly at py is counted consistently for
        // its two edges. In a square from (0, 0) to (10, 10), the point (5, 5) crosses only the
        // right-hand edge and is inside.
        if ((y0 > py) != (y1 > py) && (x1 - x0) * (py - y0) / (y1 - y0) > px - x0) inside = !inside;
        x0 = x1;
        y0 = y1;
    }
    return inside;
}

std::string GPolygon::getType() const { return "GPolygon"; }

std::string GPolygon::toString() const {
    std::ostringstream out;
    out << "GPolygon(" << vertices.size() << " vertices)";
    return out.str();
}

// cx and cy remember the latest vertex, from which addEdge measures. They start at (0, 0), so a
// first addEdge(10, 0) adds the vertex (10, 0) but not the origin itself.
void GPolygon::addVertex(double vx, double vy) {
    cx = vx;
    cy = vy;
    vertices.add(GPoint(vx, vy));
    getPlatform()->addVertex(this, vx, vy);
}

void GPolygon::addEdge(double dx, double dy) { addVertex(cx + dx, cy + dy); }

// Takes degrees, with the sine negated so that positive angles point up the screen: r = 10 at 90
// gives an edge of about (0, -10).
void GPolygon::addPolarEdge(double r, double theta) {
    double t = theta * PI / 180;
    addEdge(r * std::cos(t), -r * std::sin(t));
}

// GCompound

GCompound::GCompound() { getPlatform()->createGCompound(this); }

// The elements are not deleted, only released. Clearing parent matters because they may outlive
// the compound and would otherwise call forget on it from their own destructors.
GCompound::~GCompound() {
    for (GObject* gobj : contents) {
        if (gobj->parent == this) gobj->parent = nullptr;
    }
}

GRectangle GCompound::getBounds() const {
    double x1 = 1e20;
    double y1 = 1e20;
    double x2 = -1e20;
    double y2 = -1e20;
    for (const GObject* gobj : contents) {
        GRectangle r = gobj->getBounds();
        x1 = std::min(x1, r.getX());
        y1 = std::min(y1, r.getY());
        // The far corner too, or the bounds would not cover the elements.
        x2 = std::max(x2, r.getX() + r.getWidth());
        y2 = std::max(y2, r.getY() + r.getHeight());
    }
    return GRectangle(x1, y1, x2 - x1, y2 - y1);
}

bool GCompound::contains(double px, double py) const {
    for (const GObject* gobj : contents) {
        if (gobj->contains(px, py)) return true;
    }
    return false;
}

std::string GCompound::getType() const { return "GCompound"; }

std::string GCompound::toString() const { return "GCompound(...)"; }

// The new element goes last, which is the front. Adding an element this compound already holds
// takes it out and appends it again, so it moves to the front and is never listed twice.
void GCompound::add(GObject* gobj) {
    if (enclosedBy(gobj)) error("GCompound::add: a compound cannot go inside itself");
    // One compound at a time, as the back end keeps it: an element of two would
    // dangle in the first once it is destroyed.
    if (gobj->parent != nullptr) gobj->parent->remove(gobj);
    getPlatform()->add(this, gobj);
    contents.add(gobj);
    gobj->parent = this;
}

// True if gobj is this compound or one of its ancestors, found by climbing the parent links. If A
// holds B, then B.add(A) finds A as B's parent and is refused; without that check the links would
// form a loop and recursive calls such as getBounds would not end.
bool GCompound::enclosedBy(const GObject* gobj) const {
    if (gobj == this) return true;
    // Only a compound with elements can enclose another; skipping the rest keeps
    // nesting new compounds one inside the next linear.
    auto* compound = dynamic_cast<const GCompound*>(gobj);
    if (compound == nullptr || compound->contents.isEmpty()) return false;
    for (const GCompound* c = parent; c != nullptr; c = c->parent) {
        if (c == gobj) return true;
    }
    return false;
}

void GCompound::add(GObject* gobj, double gx, double gy) {
    gobj->setLocation(gx, gy);
    add(gobj);
}

void GCompound::remove(GObject* gobj) {
    int index = findGObject(gobj);
    if (index != -1) removeAt(index);
}

// Goes through removeAt, not a plain clearing of the list, so that the back end is told of each
// removal and each parent link is reset.
void GCompound::removeAll() {
    while (!contents.isEmpty()) removeAt(0);
}

GObject* GCompound::getElement(int index) const { return contents.get(index); }

int GCompound::findGObject(GObject* gobj) const {
    for (int i = 0; i < contents.size(); i++) {
        if (contents[i] == gobj) return i;
    }
    return -1;
}

// Fetches the pointer before the list shifts. The element is detached but not deleted, so it can
// be added elsewhere afterwards.
void GCompound::removeAt(int index) {
    GObject* gobj = contents[index];
    contents.remove(index);
    getPlatform()->remove(gobj);
    gobj->parent = nullptr;
}

// Called from ~GObject while the element is being destroyed, so it only compares the pointer and
// drops it from the list. Unlike removeAt it makes no back-end remove call; the destructor goes on
// to deleteGObject.
void GCompound::forget(GObject* gobj) {
    int index = findGObject(gobj);
    if (index != -1) contents.remove(index);
}

// The target index refers to the list after the element has been taken out: moving 0 to 2 in [A,
// B, C] leaves [B, C] and then gives [B, C, A]. Contents run from back to front.
void GCompound::moveElement(int from, int to) {
    GObject* gobj = contents[from];
    contents.remove(from);
    contents.insert(to, gobj);
}

void GCompound::sendToFront(GObject* gobj) {
    int i = findGObject(gobj);
    int last = contents.size() - 1;
    // Nothing to do for an object that is not an element or is already in front, so the back end
    // gets no call either.
    if (i == -1 || i == last) return;
    moveElement(i, last);
    getPlatform()->sendToFront(gobj);
}

void GCompound::sendToBack(GObject* gobj) {
    int i = findGObject(gobj);
    // Covers both -1, not an element, and 0, already at the back.
    if (i <= 0) return;
    moveElement(i, 0);
    getPlatform()->sendToBack(gobj);
}

void GCompound::sendForward(GObject* gobj) {
    int i = findGObject(gobj);
    if (i == -1 || i == contents.size() - 1) return;
    moveElement(i, i + 1);
    getPlatform()->sendForward(gobj);
}

void GCompound::sendBackward(GObject* gobj) {
    int i = findGObject(gobj);
    if (i <= 0) return;
    moveElement(i, i - 1);
    getPlatform()->sendBackward(gobj);
}

// GLabel

GLabel::GLabel(std::string str) : label(str) { getPlatform()->createGLabel(this, str); }

GLabel::GLabel(std::string str, double lx, double ly) : GLabel(str) { setLocation(lx, ly); }

// The extent of the text is not stored here, so it is asked of the back end on each call.
GRectangle GLabel::getBounds() const { return getPlatform()->getGLabelBounds(this); }

std::string GLabel::getType() const { return "GLabel"; }

std::string GLabel::toString() const { return quoted("GLabel", label); }

void GLabel::setLabel(std::string str) {
    label = str;
    getPlatform()->setLabel(this, str);
}

void GLabel::setFont(std::string str) {
    font = str;
    getPlatform()->setFont(this, str);
}

double GLabel::getFontAscent() const { return getPlatform()->getFontAscent(this); }

double GLabel::getFontDescent() const { return getPlatform()->getFontDescent(this); }

// GImage

GImage::GImage(std::string filename) : filename(filename), width(0), height(0) {
    // The size comes from the back end when the image is created, so getBounds can later answer
    // from the fields.
    GDimension size = getPlatform()->createGImage(this, filename);
    width = size.getWidth();
    height = size.getHeight();
}

GImage::GImage(std::string filename, double ix, double iy) : GImage(filename) {
    setLocation(ix, iy);
}

GRectangle GImage::getBounds() const { return GRectangle(x, y, width, height); }

std::string GImage::getType() const { return "GImage"; }

std::string GImage::toString() const { return quoted("GImage", filename); }

// GButton

GButton::GButton(std::string label) : label(label) { getPlatform()->createGButton(this, label); }

GRectangle GButton::getBounds() const { return GRectangle(); }

std::string GButton::getType() const { return "GButton"; }

std::string GButton::toString() const { return quoted("GButton", label); }

// The size goes straight to the back end; unlike BoxedShape::setSize, this stores nothing in
// fields.
void GButton::setSize(double width, double height) { getPlatform()->setSize(this, width, height); }

void GButton::setSize(const GDimension& size) { setSize(size.getWidth(), size.getHeight()); }

void GButton::setBounds(double bx, double by, double width, double height) {
    setLocation(bx, by);
    setSize(width, height);
}

void GButton::setBounds(const GRectangle& bounds) {
    setBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}
