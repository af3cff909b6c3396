/*
 * Checks graphics objects on two sides: the text commands they send to the back end, and the state
 * and geometry they answer locally. The command tests build objects, usually call sent() to drop
 * the creation commands, act, and compare the next sent() with templates in which "@x" stands for
 * an object's id. Ids are memory addresses and differ from run to run, so expected text is built
 * at run time. Where an object has to ask the back end, reply() queues the answers before the call
 * that reads them. The geometry tests compare contains and getBounds with hand-worked points and
 * rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/error.h"
#include "support/internal/events-parser.h"
#include "support/objects.h"
#include "tests/pipe-fixture.h"
#include "tests/queued-events.h"

using namespace qob::detail;

namespace {

// The quoted id the command set writes for an object.
std::string idOf(const GObject* obj) {
    std::ostringstream out;
    // The id is the object's address as the stream prints a void pointer. The parameter type fixes
    // which address that is: a shape is converted to its GObject part first, so the same object
    // gives the same text wherever it is passed.
    out << '"' << static_cast<const void*>(obj) << '"';
    return out.str();
}

// Command lines with "@x" standing for the id of the object named x.
std::string expand(std::string text, std::initializer_list<std::pair<char, const GObject*>> names) {
    // A name is one character, so "GRect.create(@o, 100, 50)" with 'o' mapped to an object becomes
    // the same line with its quoted address. A placeholder missing from the list stays in the text
    // and makes the comparison fail visibly.
    for (const auto& [name, obj] : names) {
        const std::string placeholder = {'@', name};
        // The search resumes where the id was just inserted. This ends because an id holds only
        // quotes and an address, never an '@' that could match again.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at)) {
            text.replace(at, placeholder.size(), idOf(obj));
        }
    }
    return text;
}

// Turns an expected exception into a string, so that message and absence of failure are checked by
// one comparison. Only ErrorException is caught; another exception type leaves the helper and
// fails the test by itself.
std::string failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ErrorException& e) {
        return e.getMessage();
    }
    return "no error";
}

// Compares within 1e-9 because arc bounds come from sines and cosines, where exact equality would
// depend on rounding.
void expectRectangle(const GRectangle& actual, double x, double y, double width, double height) {
    EXPECT_NEAR(actual.getX(), x, 1e-9);
    EXPECT_NEAR(actual.getY(), y, 1e-9);
    EXPECT_NEAR(actual.getWidth(), width, 1e-9);
    EXPECT_NEAR(actual.getHeight(), height, 1e-9);
}

// Lists the elements from back to front: index 0 is the rearmost, and the last one is what
// sendToFront produces.
std::vector<GObject*> elementsOf(const GCompound& compound) {
    std::vector<GObject*> elements;
    for (int i = 0; i < compound.getElementCount(); i++) elements.push_back(compound.getElement(i));
    return elements;
}

class ObjectsTest : public PipeFixture {};

// --- Mirror commands ---------------------------------------------------------

TEST_F(ObjectsTest, ConstructorsSendTheirCreationCommandsAndDestructorsOneDelete) {
    using Make = std::function<GObject*()>;
    // Each row holds a factory and not an object, so nothing is created until the loop reaches it
    // and the commands of two rows cannot mix. The rows also fix the number format, six
    // significant digits: 1000000 is sent as 1e+06 and 1.0 / 3 as 0.333333. A constructor given a
    // position sends the create command with the size first, then a separate setLocation; GLine
    // instead carries its four coordinates in the create command.
    const struct {
        Make make;
        std::string commands;
        std::string type;
        std::string text;
    } cases[] = {
        {[] { return new GRect(100, 50); }, "GRect.create(@o, 100, 50)\n", "GRect",
         "GRect(0, 0, 100, 50)"},
        {[] { return new GRect(10, 20, 100, 50); },
         "GRect.create(@o, 100, 50)\nGObject.setLocation(@o, 10, 20)\n", "GRect",
         "GRect(10, 20, 100, 50)"},
        {[] { return new GRect(1000000, 1.0 / 3); }, "GRect.create(@o, 1e+06, 0.333333)\n", "GRect",
         "GRect(0, 0, 1e+06, 0.333333)"},
        {[] { return new GRoundRect(30, 40); }, "GRoundRect.create(@o, 30, 40, 10)\n", "GRoundRect",
         "GRoundRect(0, 0, 30, 40, 10)"},
        {[] { return new GRoundRect(30, 40, 5); }, "GRoundRect.create(@o, 30, 40, 5)\n",
         "GRoundRect", "GRoundRect(0, 0, 30, 40, 5)"},
        {[] { return new GRoundRect(1, 2, 30, 40); },
         "GRoundRect.create(@o, 30, 40, 10)\nGObject.setLocation(@o, 1, 2)\n", "GRoundRect",
         "GRoundRect(1, 2, 30, 40, 10)"},
        {[] { return new GRoundRect(1, 2, 30, 40, 5.5); },
         "GRoundRect.create(@o, 30, 40, 5.5)\nGObject.setLocation(@o, 1, 2)\n", "GRoundRect",
         "GRoundRect(1, 2, 30, 40, 5.5)"},
        {[] { return new G3DRect(7, 8); }, "G3DRect.create(@o, 7, 8, false)\n", "G3DRect",
         "G3DRect(0, 0, 7, 8, false)"},
        {[] { return new G3DRect(7, 8, true); }, "G3DRect.create(@o, 7, 8, true)\n", "G3DRect",
         "G3DRect(0, 0, 7, 8, true)"},
        {[] { return new G3DRect(5, 6, 7, 8); },
         "G3DRect.create(@o, 7, 8, false)\nGObject.setLocation(@o, 5, 6)\n", "G3DRect",
         "G3DRect(5, 6, 7, 8, false)"},
        {[] { return new G3DRect(5, 6, 7, 8, true); },
         "G3DRect.create(@o, 7, 8, true)\nGObject.setLocation(@o, 5, 6)\n", "G3DRect",
         "G3DRect(5, 6, 7, 8, true)"},
        {[] { return new GOval(10, 20); }, "GOval.create(@o, 10, 20)\n", "GOval",
         "GOval(0, 0, 10, 20)"},
        {[] { return new GOval(-1, 2, 10, 20); },
         "GOval.create(@o, 10, 20)\nGObject.setLocation(@o, -1, 2)\n", "GOval",
         "GOval(-1, 2, 10, 20)"},
        {[] { return new GArc(100, 50, 45, -270); }, "GArc.create(@o, 100, 50, 45, -270)\n", "GArc",
         "GArc(0, 0, 100, 50, 45, -270)"},
        {[] { return new GArc(3, 4, 100, 50, 0.5, 90); },
         "GArc.create(@o, 100, 50, 0.5, 90)\nGObject.setLocation(@o, 3, 4)\n", "GArc",
         "GArc(3, 4, 100, 50, 0.5, 90)"},
        {[] { return new GLine(10, 20, 0, 0.25); }, "GLine.create(@o, 10, 20, 0, 0.25)\n", "GLine",
         "GLine(10, 20, 0, 0.25)"},
        {[] { return new GPolygon(); }, "GPolygon.create(@o)\n", "GPolygon",
         "GPolygon(0 vertices)"},
        {[] { return new GCompound(); }, "GCompound.create(@o)\n", "GCompound", "GCompound(...)"},
        {[] { return new GLabel("say \"hi\""); }, "GLabel.create(@o, \"say \"hi\"\")\n", "GLabel",
         "GLabel(\"say \"hi\"\")"},
        {[] { return new GLabel("Hi", 5, 6); },
         "GLabel.create(@o, \"Hi\")\nGObject.setLocation(@o, 5, 6)\n", "GLabel", "GLabel(\"Hi\")"},
        {[] { return new GButton("OK"); }, "GButton.create(@o, \"OK\")\n", "GButton",
         "GButton(\"OK\")"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<GObject> obj(c.make());
        SCOPED_TRACE(c.text);
        // Kept because the address is still needed after reset() to spell the expected delete
        // line. From then on it is only printed, not dereferenced.
        const GObject* o = obj.get();
        EXPECT_EQ(sent(), expand(c.commands, {{'o', o}}));
        EXPECT_EQ(obj->getType(), c.type);
        EXPECT_EQ(obj->toString(), c.text);
        // Destroyed here, after the creation commands were drained, so the next sent() can hold
        // nothing but the delete.
        obj.reset();
        EXPECT_EQ(sent(), expand("GObject.delete(@o)\n", {{'o', o}}));
    }
}

TEST_F(ObjectsTest, NewShapeIsVisibleUnfilledUncolouredAndFree) {
    GRect r(100, 50);
    EXPECT_EQ(r.getLocation(), GPoint(0, 0));
    EXPECT_EQ(r.getSize(), GDimension(100, 50));
    EXPECT_TRUE(r.isVisible());
    EXPECT_FALSE(r.isFilled());
    EXPECT_EQ(r.getColor(), "");
    EXPECT_EQ(r.getFillColor(), "");
    EXPECT_EQ(r.getParent(), nullptr);
}

TEST_F(ObjectsTest, EverySetterStoresAndSendsOneCommand) {
    GRect r(100, 50);
    // Drops the create command, so the comparison at the end starts with the first setter.
    sent();
    r.setLocation(GPoint(1.5, 2));
    // A move is sent as the resulting absolute position: (1.5, 2) moved by (1, -2) gives
    // setLocation 2.5, 0.
    r.move(1, -2);
    EXPECT_EQ(r.getLocation(), GPoint(2.5, 0));
    // Colour names are matched without regard to case or surrounding spaces, and are stored and
    // sent as upper-case hex digits.
    r.setColor("  RED ");
    EXPECT_EQ(r.getColor(), "#FF0000");
    // Three digits are not the web shorthand for red. They are read as the number 0xF00 and padded
    // to six digits, which gives 000F00, a dark green.
    r.setColor("#f00");
    EXPECT_EQ(r.getColor(), "#000F00");
    r.setColor(0x00ff00);
    EXPECT_EQ(r.getColor(), "#00FF00");
    r.setColor("");
    EXPECT_EQ(r.getColor(), "");
    r.setVisible(false);
    EXPECT_FALSE(r.isVisible());
    r.setFilled(true);
    r.setFilled(false);
    EXPECT_FALSE(r.isFilled());
    // Underscores in a colour name are ignored as well as case.
    r.setFillColor("Light_Gray");
    EXPECT_EQ(r.getFillColor(), "#BFBFBF");
    r.setFillColor(0x123456);
    EXPECT_EQ(r.getFillColor(), "#123456");
    r.setFillColor("");
    EXPECT_EQ(r.getFillColor(), "");
    // A negative number is not read as packed red, green and blue; it has the same effect as the
    // empty text two calls earlier.
    r.setFillColor(-1);
    EXPECT_EQ(r.getFillColor(), "");
    // Thirteen setter calls, thirteen lines in call order: nothing is merged or skipped, even when
    // a later call overrides an earlier one.
    EXPECT_EQ(sent(), expand("GObject.setLocation(@r, 1.5, 2)\n"
                             "GObject.setLocation(@r, 2.5, 0)\n"
                             "GObject.setColor(@r, \"#FF0000\")\n"
                             "GObject.setColor(@r, \"#000F00\")\n"
                             "GObject.setColor(@r, \"#00FF00\")\n"
                             "GObject.setColor(@r, \"\")\n"
                             "GObject.setVisible(@r, false)\n"
                             "GObject.setFilled(@r, true)\n"
                             "GObject.setFilled(@r, false)\n"
                             "GObject.setFillColor(@r, \"#BFBFBF\")\n"
                             "GObject.setFillColor(@r, \"#123456\")\n"
                             "GObject.setFillColor(@r, \"\")\n"
                             "GObject.setFillColor(@r, \"\")\n",
                             {{'r', &r}}));
}

TEST_F(ObjectsTest, ColoursByRedGreenAndBlueOrWithAnOpacityAndLineWidths) {
    GRect r(100, 50);
    GLine l(0, 0, 10, 10);
    sent();
    // The three parts become two hex digits each: 70 is 46, 130 is 82 and 180 is B4.
    r.setColor(70, 130, 180);
    EXPECT_EQ(r.getColor(), "#4682B4");
    // In the eight-digit form the opacity comes first: 80 is the opacity and ff0000 the colour.
    // The opacity is kept in both the stored value and the command.
    r.setColor("#80ff0000");
    EXPECT_EQ(r.getColor(), "#80FF0000");
    r.setFillColor("#4000FF00");
    EXPECT_EQ(r.getFillColor(), "#4000FF00");
    r.setLineWidth(4);
    l.setLineWidth(0.5);
    EXPECT_EQ(r.getLineWidth(), 4);
    EXPECT_EQ(l.getLineWidth(), 0.5);
    EXPECT_EQ(sent(), expand("GObject.setColor(@r, \"#4682B4\")\n"
                             "GObject.setColor(@r, \"#80FF0000\")\n"
                             "GObject.setFillColor(@r, \"#4000FF00\")\n"
                             "GObject.setLineWidth(@r, 4)\n"
                             "GObject.setLineWidth(@l, 0.5)\n",
                             {{'r', &r}, {'l', &l}}));

    // The range is checked before anything is stored or sent. 256 is the first value too large for
    // two hex digits, and the old colour, the old width and an empty command log below show that a
    // refused call has no partial effect.
    EXPECT_EQ(failureOf([&] { r.setColor(0, 256, 0); }),
              "setColor: red, green and blue must each be 0 to 255, not (0, 256, 0)");
    EXPECT_EQ(failureOf([&] { r.setLineWidth(-1); }),
              "setLineWidth: the width must be finite and more than 0, not -1");
    EXPECT_EQ(r.getColor(), "#80FF0000");
    EXPECT_EQ(r.getLineWidth(), 4);
    EXPECT_EQ(sent(), "");
}

TEST_F(ObjectsTest, ShapesIntersectByTheirBounds) {
    GRect box(0, 0, 50, 50);
    GOval ball(40, 40, 20, 20);
    // Starts at x = 50, exactly where box ends. Sharing an edge is not an intersection.
    GRect beside(50, 0, 10, 10);
    // The bounds of a horizontal line have zero height, yet it must still meet box because y = 25
    // lies between 0 and 50. A rule that asked for a shared area above zero would miss it.
    GLine across(-10, 25, 100, 25);
    GButton button("OK");
    EXPECT_TRUE(box.intersects(ball));
    EXPECT_TRUE(ball.intersects(box));
    EXPECT_FALSE(box.intersects(beside));
    EXPECT_TRUE(across.intersects(box));
    EXPECT_FALSE(across.intersects(beside));
    EXPECT_FALSE(across.intersects(ball));
    // A button's size is not known here: it meets nothing.
    EXPECT_FALSE(button.intersects(box));
}

// Each shape that can be filled keeps its own fill state.
TEST_F(ObjectsTest, FillOperationsOfEveryFilledShape) {
    GRoundRect round(10, 10);
    GOval oval(10, 10);
    GArc arc(10, 10, 0, 90);
    GPolygon polygon;
    sent();
    // Generic, so that the calls are resolved on each shape's own class and all four classes are
    // exercised by the same steps.
    auto fill = [](auto& shape) {
        shape.setFilled(true);
        shape.setFillColor("blue");
        EXPECT_TRUE(shape.isFilled());
        EXPECT_EQ(shape.getFillColor(), "#0000FF");
    };
    fill(round);
    fill(oval);
    fill(arc);
    fill(polygon);
    std::string expected;
    for (char name : {'r', 'o', 'a', 'p'}) {
        // The explicit std::string is needed: adding a char to a bare literal would shift a
        // pointer instead of appending. The names follow the order of the fill calls above, since
        // the commands are compared in sequence.
        expected += std::string("GObject.setFilled(@") + name + ", true)\nGObject.setFillColor(@" +
                    name + ", \"#0000FF\")\n";
    }
    EXPECT_EQ(sent(),
              expand(expected, {{'r', &round}, {'o', &oval}, {'a', &arc}, {'p', &polygon}}));
}

TEST_F(ObjectsTest, SizeAndBoundsOfRectanglesAndOvals) {
    GRect rect(1, 1);
    GOval oval(1, 1);
    sent();
    rect.setSize(GDimension(30, 40));
    // There is no bounds command. setBounds is sent as a location followed by a size, and the
    // expected text relies on that order.
    rect.setBounds(1, 2, 3, 4);
    oval.setSize(5, 6);
    oval.setBounds(GRectangle(7, 8, 9, 10));
    EXPECT_EQ(rect.getBounds(), GRectangle(1, 2, 3, 4));
    EXPECT_EQ(oval.getBounds(), GRectangle(7, 8, 9, 10));
    EXPECT_EQ(sent(), expand("GObject.setSize(@r, 30, 40)\n"
                             "GObject.setLocation(@r, 1, 2)\nGObject.setSize(@r, 3, 4)\n"
                             "GObject.setSize(@o, 5, 6)\n"
                             "GObject.setLocation(@o, 7, 8)\nGObject.setSize(@o, 9, 10)\n",
                             {{'r', &rect}, {'o', &oval}}));
}

TEST_F(ObjectsTest, UnreadableColoursRaiseAndSendNothing) {
    GRect r(10, 10);
    // Both colours start as red so that a failed setter which cleared or replaced the value would
    // show up.
    r.setColor("red");
    r.setFillColor("red");
    sent();
    EXPECT_EQ(failureOf([&] { r.setColor("bluish"); }), "setColor: Undefined color - bluish");
    EXPECT_EQ(r.getColor(), "#FF0000");
    // A leading '#' selects the numeric reading, so the stray G is reported as an illegal colour,
    // while an unknown word is reported as undefined. The message starts with the setter that was
    // called.
    EXPECT_EQ(failureOf([&] { r.setFillColor("#12G456"); }),
              "setFillColor: Illegal color - #12G456");
    EXPECT_EQ(r.getFillColor(), "#FF0000");
    EXPECT_EQ(sent(), "");
}

TEST_F(ObjectsTest, ArcAnglesAndFrame) {
    GArc arc(100, 100, 0, 90);
    sent();
    // The frame is 100 by 100, so the centre is (50, 50) and the radius 50. Angle 0 points right,
    // to (100, 50); angles grow counterclockwise while y grows downwards, so 90 degrees is the
    // top, (50, 0).
    EXPECT_NEAR(arc.getStartPoint().getX(), 100, 1e-9);
    EXPECT_NEAR(arc.getStartPoint().getY(), 50, 1e-9);
    EXPECT_NEAR(arc.getEndPoint().getX(), 50, 1e-9);
    EXPECT_NEAR(arc.getEndPoint().getY(), 0, 1e-9);
    arc.setStartAngle(30);
    arc.setSweepAngle(-60);
    // Unlike setBounds on a rectangle, this sends a single command of its own, yet it changes the
    // location as well as the size.
    arc.setFrameRectangle(GRectangle(5, 6, 40, 20));
    EXPECT_EQ(arc.getStartAngle(), 30);
    EXPECT_EQ(arc.getSweepAngle(), -60);
    EXPECT_EQ(arc.getLocation(), GPoint(5, 6));
    EXPECT_EQ(arc.getFrameRectangle(), GRectangle(5, 6, 40, 20));
    EXPECT_EQ(arc.toString(), "GArc(5, 6, 40, 20, 30, -60)");
    EXPECT_EQ(sent(), expand("GArc.setStartAngle(@a, 30)\nGArc.setSweepAngle(@a, -60)\n"
                             "GArc.setFrameRectangle(@a, 5, 6, 40, 20)\n",
                             {{'a', &arc}}));
}

TEST_F(ObjectsTest, LineEndsMoveIndependently) {
    GLine line(0, 0, 10, 10);
    sent();
    // Moving the start must leave the end where it was, so whatever the line keeps for its end has
    // to be adjusted when the start changes.
    line.setStartPoint(5, 5);
    EXPECT_EQ(line.getStartPoint(), GPoint(5, 5));
    EXPECT_EQ(line.getEndPoint(), GPoint(10, 10));
    line.setEndPoint(20, -4);
    EXPECT_EQ(line.getStartPoint(), GPoint(5, 5));
    EXPECT_EQ(line.getEndPoint(), GPoint(20, -4));
    EXPECT_EQ(line.toString(), "GLine(5, 5, 20, -4)");
    // Moving the whole line shifts both ends, from (5, 5) and (20, -4) to (6, 6) and (21, -3), but
    // only the new start is sent, as an ordinary setLocation.
    line.move(1, 1);
    EXPECT_EQ(line.getEndPoint(), GPoint(21, -3));
    EXPECT_EQ(sent(), expand("GLine.setStartPoint(@l, 5, 5)\nGLine.setEndPoint(@l, 20, -4)\n"
                             "GObject.setLocation(@l, 6, 6)\n",
                             {{'l', &line}}));
}

TEST_F(ObjectsTest, PolygonEdgesStartFromTheLastVertex) {
    GPolygon polygon;
    sent();
    // With no vertex yet the edge starts from (0, 0), so the first vertex is (10, 0).
    polygon.addEdge(10, 0);
    // 90 degrees points up, which is a smaller y: (10, 0) becomes (10, -10). The x is compared
    // with a tolerance below because the cosine of 90 degrees is not exactly zero in floating
    // point.
    polygon.addPolarEdge(10, 90);
    polygon.addVertex(3, 4);
    // Counts from the vertex placed just before at (3, 4), not from the end of the earlier edges,
    // and so gives (4, 5).
    polygon.addEdge(1, 1);
    Vector<GPoint> vertices = polygon.getVertices();
    ASSERT_EQ(vertices.size(), 4);
    EXPECT_EQ(vertices[0], GPoint(10, 0));
    EXPECT_NEAR(vertices[1].getX(), 10, 1e-9);
    EXPECT_EQ(vertices[1].getY(), -10);
    EXPECT_EQ(vertices[2], GPoint(3, 4));
    EXPECT_EQ(vertices[3], GPoint(4, 5));
    EXPECT_EQ(polygon.toString(), "GPolygon(4 vertices)");
    EXPECT_EQ(sent(), expand("GPolygon.addVertex(@p, 10, 0)\nGPolygon.addVertex(@p, 10, -10)\n"
                             "GPolygon.addVertex(@p, 3, 4)\nGPolygon.addVertex(@p, 4, 5)\n",
                             {{'p', &polygon}}));
}

TEST_F(ObjectsTest, CompoundAddsAndRemovesInStepWithParents) {
    GCompound c;
    GRect a(1, 1), b(1, 1), d(1, 1);
    sent();
    c.add(&a);
    // The position is sent before the add, so the element is already in place when it joins the
    // compound.
    c.add(&b, 5, 6);
    EXPECT_EQ(elementsOf(c), (std::vector<GObject*>{&a, &b}));
    EXPECT_EQ(a.getParent(), &c);
    EXPECT_EQ(b.getLocation(), GPoint(5, 6));
    EXPECT_EQ(c.findGObject(&b), 1);
    EXPECT_EQ(c.findGObject(&d), -1);
    // Two elements are present, so 2 is the first index past the end.
    EXPECT_EQ(failureOf([&] { c.getElement(2); }), "get: index out of range");
    EXPECT_EQ(failureOf([&] { c.getElement(-1); }), "get: index out of range");
    // d is not in the compound yet. Removing a non-member is silently ignored and has no line in
    // the expected commands.
    c.remove(&d);
    c.add(&d);
    c.remove(&a);
    EXPECT_EQ(a.getParent(), nullptr);
    // Without a parent there is no order to change, so nothing is sent.
    a.sendToFront();
    // Sent as one remove for each remaining element, front of the list first: b, then d.
    c.removeAll();
    EXPECT_EQ(c.getElementCount(), 0);
    EXPECT_EQ(b.getParent(), nullptr);
    EXPECT_EQ(d.getParent(), nullptr);
    EXPECT_EQ(sent(), expand("GCompound.add(@c, @a)\n"
                             "GObject.setLocation(@b, 5, 6)\nGCompound.add(@c, @b)\n"
                             "GCompound.add(@c, @d)\n"
                             "GCompound.remove(@a)\n"
                             "GCompound.remove(@b)\nGCompound.remove(@d)\n",
                             {{'c', &c}, {'a', &a}, {'b', &b}, {'d', &d}}));
}

TEST_F(ObjectsTest, ZOrderMovesSendOnlyWhenTheOrderChanges) {
    GCompound c;
    GRect a(1, 1), b(1, 1), d(1, 1), stranger(1, 1);
    c.add(&a);
    c.add(&b);
    c.add(&d);
    sent();
    using Order = std::vector<GObject*>;
    d.sendToBack();
    EXPECT_EQ(elementsOf(c), (Order{&d, &a, &b}));
    d.sendForward();
    EXPECT_EQ(elementsOf(c), (Order{&a, &d, &b}));
    // These six calls change nothing: b is already at the front, a is already at the back and
    // stranger is not a member. None of them may send a command.
    b.sendToFront();
    b.sendForward();
    a.sendToBack();
    a.sendBackward();
    c.sendToFront(&stranger);
    c.sendBackward(&stranger);
    EXPECT_EQ(elementsOf(c), (Order{&a, &d, &b}));
    // Asking the compound does the same as asking the element: b trades places with d behind it,
    // and the command still names b.
    c.sendBackward(&b);
    EXPECT_EQ(elementsOf(c), (Order{&a, &b, &d}));
    c.sendToFront(&a);
    EXPECT_EQ(elementsOf(c), (Order{&b, &d, &a}));
    // Reordering must not detach the element on the way.
    EXPECT_EQ(a.getParent(), &c);
    EXPECT_EQ(sent(), expand("GObject.sendToBack(@d)\nGObject.sendForward(@d)\n"
                             "GObject.sendBackward(@b)\nGObject.sendToFront(@a)\n",
                             {{'a', &a}, {'b', &b}, {'d', &d}}));
}

TEST_F(ObjectsTest, DestroyedCompoundIsForgottenByItsElements) {
    GRect a(1, 1);
    // Outlives the compound so that its id can still be written after the block has destroyed it.
    const GObject* gone;
    {
        GCompound c;
        gone = &c;
        c.add(&a);
        sent();
    }
    // Destroying a compound sends only its own delete, with no remove for the elements. Their
    // parent pointers must be cleared all the same, or the sendToFront below would reach a
    // destroyed compound.
    EXPECT_EQ(sent(), expand("GObject.delete(@c)\n", {{'c', gone}}));
    EXPECT_EQ(a.getParent(), nullptr);
    a.sendToFront();
    EXPECT_EQ(sent(), "");
}

TEST_F(ObjectsTest, AddingToACompoundTakesTheObjectOutOfTheOneItWasIn) {
    GCompound first, second;
    GRect kept(5, 5, 1, 1);
    const GObject* gone;
    first.add(&kept);
    {
        // Allocated on the heap so that the test chooses when it dies, while both compounds are
        // still alive.
        auto* oval = new GOval(1, 1);
        gone = oval;
        first.add(oval);
        // Again into the same compound: it comes to the front, once.
        first.add(&kept);
        // Takes the oval out of first. An object has at most one parent, so when it is destroyed
        // only that parent has to let go of it.
        second.add(oval);
        sent();
        delete oval;
    }
    // Nothing of the destroyed oval is left to reach.
    EXPECT_FALSE(first.contains(0.5, 0.5));
    EXPECT_EQ(elementsOf(first), std::vector<GObject*>{&kept});
    EXPECT_EQ(second.getElementCount(), 0);
    EXPECT_EQ(sent(), expand("GObject.delete(@o)\n", {{'o', gone}}));
}

TEST_F(ObjectsTest, MovingAnElementSendsItsRemoveBeforeTheAdd) {
    GCompound first, second;
    GRect a(1, 1), b(1, 1);
    first.add(&a);
    first.add(&b);
    sent();
    second.add(&a);
    // Adding to the compound it is already in also sends a remove and then an add, even though b
    // is the only element left and the order does not change.
    first.add(&b);
    EXPECT_EQ(elementsOf(first), std::vector<GObject*>{&b});
    EXPECT_EQ(a.getParent(), &second);
    EXPECT_EQ(sent(), expand("GCompound.remove(@a)\nGCompound.add(@s, @a)\n"
                             "GCompound.remove(@b)\nGCompound.add(@f, @b)\n",
                             {{'a', &a}, {'b', &b}, {'f', &first}, {'s', &second}}));
}

TEST_F(ObjectsTest, CompoundCannotGoInsideItself) {
    GCompound outer, middle, inner;
    GRect r(1, 1);
    outer.add(&middle);
    middle.add(&inner);
    inner.add(&r);
    sent();
    // The object may not be added to itself, its child or its grandchild. This needs a check along
    // the whole chain of parents, since a cycle would make the recursive bounds and containment of
    // compounds run without end.
    for (GCompound* into : {&outer, &middle, &inner}) {
        EXPECT_EQ(failureOf([&] { into->add(&outer); }),
                  "GCompound::add: a compound cannot go inside itself");
    }
    EXPECT_EQ(failureOf([&] { inner.add(&middle); }),
              "GCompound::add: a compound cannot go inside itself");
    // The refusal comes before the object is taken from its old parent: no remove was sent and the
    // nesting is intact.
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(middle.getParent(), &outer);
    EXPECT_EQ(inner.getParent(), &middle);
}

TEST_F(ObjectsTest, DestroyedElementLeavesItsParentWithoutACommand) {
    GCompound c;
    GRect kept(1, 1);
    const GObject* gone;
    c.add(&kept);
    {
        // Declared in the inner block so that it is destroyed before the compound that holds it.
        GOval oval(1, 1);
        gone = &oval;
        c.add(&oval);
        sent();
    }
    EXPECT_EQ(elementsOf(c), std::vector<GObject*>{&kept});
    // The delete alone is sent. The element is dropped from the local list without a
    // GCompound.remove line.
    EXPECT_EQ(sent(), expand("GObject.delete(@o)\n", {{'o', gone}}));
}

TEST_F(ObjectsTest, LabelAsksTheBackEndForItsSizeEveryTime) {
    GLabel label("Hi");
    sent();
    label.setLabel("Hello");
    label.setFont("Serif-18");
    EXPECT_EQ(label.getLabel(), "Hello");
    EXPECT_EQ(label.getFont(), "Serif-18");
    // Five answers for five questions, used in order: ascent, descent, then bounds for getBounds,
    // getWidth and contains. The bounds change from 57 to 60 wide between the first two, so a
    // label that remembered its size would fail on getWidth.
    reply(
        "result:12.5\nresult:3\nresult:GRectangle(0, -14.5, 57, 18)\nresult:GRectangle(0, -14.5, "
        "60, 18)\n"
        "result:GRectangle(0, -14.5, 60, 18)\n");
    EXPECT_EQ(label.getFontAscent(), 12.5);
    EXPECT_EQ(label.getFontDescent(), 3);
    EXPECT_EQ(label.getBounds(), GRectangle(0, -14.5, 57, 18));
    EXPECT_EQ(label.getWidth(), 60);
    // The bounds run from y = -14.5 to 3.5, so (1, 1) is inside although the rectangle starts
    // above the label's position.
    EXPECT_TRUE(label.contains(GPoint(1, 1)));
    EXPECT_EQ(sent(), expand("GLabel.setLabel(@l, \"Hello\")\nGLabel.setFont(@l, \"Serif-18\")\n"
                             "GLabel.getFontAscent(@l)\nGLabel.getFontDescent(@l)\n"
                             "GLabel.getGLabelBounds(@l)\nGLabel.getGLabelBounds(@l)\n"
                             "GLabel.getGLabelBounds(@l)\n",
                             {{'l', &label}}));
}

TEST_F(ObjectsTest, ImageKeepsTheSizeItWasCreatedWith) {
    // Has to be queued before the constructor runs, because creating the image already reads its
    // size from the back end.
    reply("result:GDimension(64, 48)\n");
    GImage image("pic.png", 3, 4);
    EXPECT_EQ(image.getBounds(), GRectangle(3, 4, 64, 48));
    EXPECT_EQ(image.toString(), "GImage(\"pic.png\")");
    // The image covers x from 3 to 67 and y from 4 to 52, which puts (66, 51) just inside the
    // lower right corner. The commands below show that neither bounds nor containment asked the
    // back end again.
    EXPECT_TRUE(image.contains(66, 51));
    EXPECT_EQ(sent(), expand("GImage.create(@i, \"pic.png\")\nGObject.setLocation(@i, 3, 4)\n",
                             {{'i', &image}}));
}

TEST_F(ObjectsTest, ImageTheBackEndCannotReadRaisesItsAnswer) {
    // An answer that is not a GDimension is taken as the error text and raised unchanged.
    reply("result:Cannot open missing.png\n");
    EXPECT_EQ(failureOf([] { GImage image("missing.png"); }), "Cannot open missing.png");
    // The half-made object is still deleted in the back end.
    std::string commands = sent();
    const std::string prefix = "GImage.create(";
    // The constructor threw, so no object is left to take the address from. The id is cut out of
    // the command instead, quotes included, from after the opening bracket to the first comma.
    std::string id = commands.substr(prefix.size(), commands.find(',') - prefix.size());
    EXPECT_EQ(commands, prefix + id + ", \"missing.png\")\nGObject.delete(" + id + ")\n");
}

TEST_F(ObjectsTest, ButtonIsASourceWhileItLivesAndHasNoLocalExtent) {
    // Declared outside the block so that the table can be asked again once the button is gone.
    std::string id;
    {
        GButton button("Go");
        // The table is keyed by the bare address, so the quotes that commands put around it are
        // removed.
        id = idOf(&button).substr(1, idOf(&button).size() - 2);
        EXPECT_EQ(sourceTable().get(id), &button);
        sent();
        button.setSize(GDimension(80, 20));
        button.setBounds(1, 2, 80, 20);
        // Size and position were sent, but the local bounds stay empty, so even the corner it was
        // just given is not contained.
        EXPECT_EQ(button.getBounds(), GRectangle());
        EXPECT_EQ(button.getSize(), GDimension(0, 0));
        EXPECT_FALSE(button.contains(1, 2));
        EXPECT_EQ(sent(), expand("GObject.setSize(@b, 80, 20)\n"
                                 "GObject.setLocation(@b, 1, 2)\nGObject.setSize(@b, 80, 20)\n",
                                 {{'b', &button}}));
    }
    EXPECT_EQ(sourceTable().get(id), nullptr);
}

// --- Local geometry -----------------------------------------------------------

struct PointCase {
    double x;
    double y;
    bool inside;
};

// Reports the shape and the point on failure, since one call checks a whole list and the line
// number alone would not tell which entry was wrong.
void expectContains(const GObject& obj, std::initializer_list<PointCase> cases) {
    for (const PointCase& c : cases) {
        EXPECT_EQ(obj.contains(c.x, c.y), c.inside)
            << obj.toString() << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(ObjectsTest, RectangleContainsItsHalfOpenBounds) {
    // Covers x from 10 up to but not including 40, and y from 20 up to but not including 60. The
    // left and top edges belong to the rectangle, the right and bottom ones do not.
    G3DRect rect(10, 20, 30, 40, true);
    expectContains(
        rect,
        {{10, 20, true}, {39.9, 59.9, true}, {40, 30, false}, {20, 60, false}, {9.9, 30, false}});
}

TEST_F(ObjectsTest, OvalContainsItsBoundary) {
    // Unlike a rectangle, an oval includes its outline on every side: (10, 10) is its rightmost
    // point. The corner (0, 0) of the bounds is outside the curve.
    expectContains(GOval(0, 0, 10, 20), {{5, 0, true},
                                         {5, 10, true},
                                         {10, 10, true},
                                         {0, 0, false},
                                         {10.01, 10, false},
                                         {5, 20.01, false}});
    // With no width there is no ellipse to test against, so nothing is contained, not even a point
    // on the flat outline.
    expectContains(GOval(0, 0, 0, 20), {{0, 10, false}});
}

TEST_F(ObjectsTest, ArcContainment) {
    const double c30 = 50 * std::sqrt(3.0) / 2;  // 50 cos 30
    const struct {
        double start;
        double sweep;
        bool filled;
        // The points live as long as the table because it is brace-initialised in place. Copying a
        // row elsewhere would copy only a reference to them.
        std::initializer_list<PointCase> points;
    } cases[] = {
        // Quarter arc: the outline has a small tolerance; the middle is off it.
        {0,
         90,
         false,
         {{100, 50, true},
          {50, 0, true},
          {101, 50, true},
          {103, 50, false},
          {50, 50, false},
          {0, 50, false},
          {60, 40, false}}},
        {0,
         90,
         true,
         {{60, 40, true}, {50, 50, true}, {100, 50, true}, {40, 40, false}, {95, 15, false}}},
        // A negative sweep covers the same quarter.
        {90, -90, false, {{100, 50, true}, {50, 0, true}, {0, 50, false}, {50, 100, false}}},
        // Wrapping past 0, given either way round.
        {315,
         90,
         false,
         {{100, 50, true},
          {50 + c30, 25, true},
          {50 + c30, 75, true},
          {75, 50 + c30, false},
          {50, 0, false}}},
        {-45, 90, false, {{100, 50, true}, {50 + c30, 75, true}, {75, 50 + c30, false}}},
        // Directions below the x axis come from atan2 as negative angles.
        {180, 180, false, {{50, 100, true}, {0, 50, true}, {50, 0, false}}},
        {0, 360, false, {{50, 0, true}, {0, 50, true}, {50, 100, true}, {50, 50, false}}},
        {0, -400, true, {{25, 75, true}}},
    };
    // The last row shows that a sweep beyond a full turn counts as the whole circle. The point
    // (25, 75) lies at 225 degrees; reducing -400 to -40 would leave it out.
    for (const auto& c : cases) {
        GArc arc(0, 0, 100, 100, c.start, c.sweep);
        // Filling switches from testing nearness to the curve to testing the whole sector, centre
        // included.
        if (c.filled) arc.setFilled(true);
        expectContains(arc, c.points);
    }
    expectContains(GArc(0, 0, 100, 0, 0, 360), {{50, 0, false}});
}

TEST_F(ObjectsTest, ArcBoundsCoverTheDrawnPart) {
    // About 35.36, the horizontal and vertical distance from the centre to the curve at 45
    // degrees. That point is therefore (85.36, 14.64).
    const double r45 = 50 * std::sqrt(0.5);
    const struct {
        double start;
        double sweep;
        bool filled;
        GRectangle bounds;
    } cases[] = {
        {0, 180, false, {0, 0, 100, 50}},
        {0, 180, true, {0, 0, 100, 50}},
        {0, 90, false, {50, 0, 50, 50}},
        {0, 90, true, {50, 0, 50, 50}},
        // The centre is taken in only when filled.
        {45, 45, false, {50, 0, r45, 50 - r45}},
        {45, 45, true, {50, 0, r45, 50}},
        {315, 90, false, {50 + r45, 50 - r45, 50 - r45, 2 * r45}},
        {-90, -90, false, {0, 50, 50, 50}},
        {10, 360, false, {0, 0, 100, 100}},
    };
    // The ends alone do not give the bounds. From 315 through 90 degrees both ends have x = 85.36,
    // but the sweep passes angle 0, so the right side must reach 100.
    for (const auto& c : cases) {
        GArc arc(0, 0, 100, 100, c.start, c.sweep);
        if (c.filled) arc.setFilled(true);
        SCOPED_TRACE(arc.toString());
        const GRectangle& b = c.bounds;
        expectRectangle(arc.getBounds(), b.getX(), b.getY(), b.getWidth(), b.getHeight());
    }
}

TEST_F(ObjectsTest, LineContainsPointsNearTheSegment) {
    // A point counts when it is close to the segment, past the ends too: (-1.4, 0) is in and
    // (-1.6, 0) is out. The distance is measured straight to the nearest point, so (11, 11) is
    // 1.41 from the end of the diagonal below and still counts.
    expectContains(GLine(0, 0, 100, 0), {{50, 1.4, true},
                                         {50, -1.4, true},
                                         {50, 1.6, false},
                                         {101, 0.5, true},
                                         {-1.4, 0, true},
                                         {102, 0, false},
                                         {-1.6, 0, false}});
    expectContains(GLine(0, 0, 10, 10),
                   {{5, 5, true}, {5, 6, true}, {5, 7.5, false}, {11, 11, true}});
    expectContains(GLine(0, 100, 0, 0), {{1.4, 50, true}, {-1.6, 50, false}});
    // A point of a line: only what is closer than the tolerance.
    expectContains(GLine(5, 5, 5, 5),
                   {{5, 5, true}, {6, 6, true}, {6.2, 6, false}, {5, 6.6, false}});
    // Too short to have a direction in single precision: a point as well.
    expectContains(GLine(0, 0, 1e-50, 0), {{1, 1, true}, {1.2, 1.2, false}});
}

TEST_F(ObjectsTest, LineBoundsRunFromTheSmallerEnd) {
    // The direction of drawing does not matter: the smaller x and y become the corner, and width
    // and height are never negative.
    EXPECT_EQ(GLine(10, 10, 0, 0).getBounds(), GRectangle(0, 0, 10, 10));
    EXPECT_EQ(GLine(0, 10, 10, 0).getBounds(), GRectangle(0, 0, 10, 10));
    EXPECT_EQ(GLine(3, 4, 8, 4).getBounds(), GRectangle(3, 4, 5, 0));
}

// Returned by pointer because the address is the object's id, so it must stay in one place for
// life. A polygon dereferenced inside a call lives until that call has finished.
std::unique_ptr<GPolygon> polygonOf(std::initializer_list<GPoint> vertices) {
    auto polygon = std::make_unique<GPolygon>();
    for (const GPoint& pt : vertices) polygon->addVertex(pt.getX(), pt.getY());
    return polygon;
}

TEST_F(ObjectsTest, PolygonContainsByTheEvenOddRule) {
    // A point is inside when a ray from it crosses the outline an odd number of times. Going
    // right, (5, 5) crosses only the side at x = 10, while (-1, 5) crosses two sides.
    const std::initializer_list<PointCase> square = {
        {5, 5, true}, {15, 5, false}, {-1, 5, false}, {5, 11, false}};
    expectContains(*polygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), square);
    // Repeating the first vertex closes the outline explicitly. The extra edge has no length and
    // must not change any answer.
    expectContains(*polygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), square);
    // Concave: the notch from the top reaches down to (5, 2).
    expectContains(*polygonOf({{0, 0}, {10, 0}, {10, 10}, {5, 2}, {0, 10}}),
                   {{5, 8, false}, {2, 2, true}, {8, 5, true}, {5, 1, true}});
    // A self-crossing star leaves its centre outside.
    expectContains(*polygonOf({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}),
                   {{50, 50, false}, {50, 10, true}});
    // Without an area nothing is contained, not even the polygon's own single or doubled vertex.
    expectContains(*polygonOf({}), {{0, 0, false}});
    expectContains(*polygonOf({{0, 0}}), {{0, 0, false}});
    expectContains(*polygonOf({{0, 0}, {0, 0}}), {{0, 0, false}});
}

TEST_F(ObjectsTest, PolygonBoundsIgnoreItsLocation) {
    auto polygon = polygonOf({{-5, 2}, {7, -3}, {1, 9}});
    polygon->setLocation(100, 100);
    // The vertices span x from -5 to 7 and y from -3 to 9, so both sides are 12. The location of
    // (100, 100) is not added.
    EXPECT_EQ(polygon->getBounds(), GRectangle(-5, -3, 12, 12));
    EXPECT_EQ(polygonOf({})->getBounds(), GRectangle(0, 0, 0, 0));
}

TEST_F(ObjectsTest, CompoundGeometryComesFromItsElements) {
    GCompound empty;
    EXPECT_EQ(empty.getElementCount(), 0);
    // With no element to narrow them, the smallest and largest coordinates stay at 1e20 and -1e20,
    // which gives a negative width and height. An empty polygon answers with zeros instead.
    EXPECT_EQ(empty.getBounds(), GRectangle(1e20, 1e20, -2e20, -2e20));
    EXPECT_FALSE(empty.contains(0, 0));

    GCompound c;
    GRect a(10, 20, 30, 40);
    GOval b(40, 5, 10, 10);
    c.add(&a);
    c.add(&b);
    c.setLocation(100, 100);
    // The union of x 10 to 40 and 40 to 50, and of y 20 to 60 and 5 to 15. As with a polygon, the
    // compound's own location is left out.
    EXPECT_EQ(c.getBounds(), GRectangle(10, 5, 40, 55));
    // The elements are asked, not the joint rectangle: (41, 6) is within the bounds of b but
    // outside its curve. The last point would be inside a only if the compound's location shifted
    // it.
    expectContains(c, {{15, 25, true}, {45, 10, true}, {41, 6, false}, {115, 125, false}});

    GCompound outer;
    GLine line(0, 100, 5, 90);
    outer.add(&c);
    outer.add(&line);
    // The nested compound contributes its own union, and the line stretches it to x = 0 and y =
    // 100.
    EXPECT_EQ(outer.getBounds(), GRectangle(0, 5, 50, 95));
    EXPECT_TRUE(outer.contains(15, 25));
}

}  // namespace
