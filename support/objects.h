/// @file
/// The shapes a window shows: rectangles, ovals, arcs, lines, polygons,
/// groups of shapes, labels, images and buttons.
///
/// A shape is made, styled and added to a GWindow; every change made to it
/// afterwards shows in the window. A shape is not copied (the window knows it
/// by its address): pass it by pointer or reference.
/// <!-- example: GWindow window(400, 200); -->
/// @code
/// GOval ball(20, 20, 30, 30);     // the oval that fits x 20, y 20, 30 by 30
/// ball.setFilled(true);
/// ball.setFillColor("red");
/// window.add(&ball);
/// ball.move(5, 0);
/// if (ball.contains(35, 35)) ball.setFillColor("blue");
/// @endcode
// Each object is a program-side mirror of a shape in the display back end:
// it keeps its own geometry and style, answers bounds and containment
// locally (labels and images excepted, whose sizes only the back end knows),
// and sends every change to the back end as one command.
#ifndef SUPPORT_OBJECTS_H
#define SUPPORT_OBJECTS_H

#include <string>

#include "support/geometry.h"
#include "support/vector.h"

class GCompound;

/// What every shape has: a location, a colour, a visibility, and a place in
/// front of or behind the other shapes of its window or compound.
class GObject {
public:
    /// Removes the shape from the screen and from the window or compound it is
    /// in.
    // Leaving the parent is done locally: the delete command is all the back
    // end is sent, and the compound never holds a destroyed element.
    virtual ~GObject();
    /// The smallest rectangle that holds the shape.
    virtual GRectangle getBounds() const = 0;
    /// Whether the point (x, y) is in the shape; for most shapes, whether it
    /// is in getBounds().
    virtual bool contains(double x, double y) const;
    /// The name of the shape's class: "GRect", "GOval" ...
    virtual std::string getType() const = 0;
    /// The shape as text for tracing, such as "GRect(10, 20, 100, 50)".
    virtual std::string toString() const = 0;

    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    /// The x coordinate of the shape's location (for most shapes, the left edge).
    double getX() const { return x; }
    /// The y coordinate of the shape's location (for most shapes, the top edge).
    double getY() const { return y; }
    /// The shape's location.
    GPoint getLocation() const { return GPoint(x, y); }
    /// Moves the shape so that its location is (x, y).
    void setLocation(double x, double y);
    /// Moves the shape so that its location is pt.
    void setLocation(const GPoint& pt);
    /// Moves the shape dx to the right and dy down.
    void move(double dx, double dy);
    /// The width of getBounds().
    double getWidth() const;
    /// The height of getBounds().
    double getHeight() const;
    /// The size of getBounds().
    GDimension getSize() const;
    /// Sets the shape's colour (its outline, for a shape that can be filled)
    /// by name ("red", "Steel Blue": see colours.h), as "#RRGGBB", or as
    /// "#AARRGGBB" to let what is behind show through; black at first. A
    /// colour that cannot be read raises "setColor: Undefined color - " or
    /// "setColor: Illegal color - " and the text, and keeps the colour there
    /// was.
    /// @code
    /// GRect glass(20, 20, 80, 40);
    /// glass.setFilled(true);
    /// glass.setColor("#800000FF");   // half see-through blue
    /// glass.setColor("tomato");
    /// @endcode
    void setColor(std::string color);
    /// Sets the shape's colour as 0xRRGGBB.
    void setColor(int rgb);
    /// Sets the shape's colour by its red, green and blue, each from 0 to 255;
    /// any other value raises "setColor: red, green and blue must each be 0
    /// to 255, not (r, g, b)".
    /// @code
    /// GOval sky(0, 0, 200, 100);
    /// sky.setColor(135, 206, 235);     // "#87CEEB", sky blue
    /// @endcode
    void setColor(int red, int green, int blue);
    /// The shape's colour as "#RRGGBB", or "#AARRGGBB" when it is not opaque;
    /// "" when none was set.
    std::string getColor() const { return color; }
    /// Sets how thick the shape's outline (a line's line) is drawn, in
    /// pixels; 1 at first. Labels, images, buttons and compounds have no
    /// outline of their own and do not change. A width that is not finite and more than 0 raises
    /// "setLineWidth: the width must be finite and more than 0, not " and the
    /// width.
    /// @code
    /// GLine stroke(10, 10, 200, 80);
    /// stroke.setLineWidth(5);
    /// @endcode
    void setLineWidth(double width);
    /// How thick the outline is drawn, in pixels.
    double getLineWidth() const { return lineWidth; }
    /// Whether the bounds of the two shapes overlap (see
    /// GRectangle::intersects): a quick test of whether two shapes touch,
    /// exact for rectangles and close for the rest.
    /// <!-- example: GOval ball(20, 20, 30, 30); -->
    /// @code
    /// GRect paddle(0, 40, 60, 10);
    /// if (ball.intersects(paddle)) ball.move(0, -10);
    /// @endcode
    bool intersects(const GObject& other) const {
        return getBounds().intersects(other.getBounds());
    }
    /// Shows the shape, or hides it when flag is false; a hidden shape stays in
    /// its window.
    void setVisible(bool flag);
    /// Whether the shape was last set visible; true at first.
    bool isVisible() const { return visible; }
    /// The compound (or the window's own group) the shape is in, or null.
    GCompound* getParent() const { return parent; }
    /// Whether pt is in the shape, as contains(double, double).
    bool contains(GPoint pt) const { return contains(pt.getX(), pt.getY()); }
    /// Puts the shape in front of the others in its window or compound;
    /// nothing when it is in none.
    void sendToFront();
    /// Puts the shape behind the others in its window or compound.
    void sendToBack();
    /// Moves the shape one place to the front in its window or compound.
    void sendForward();
    /// Moves the shape one place to the back in its window or compound.
    void sendBackward();

    /// @cond
protected:
    GObject();

    double x;
    double y;
    std::string color;
    bool visible;
    GCompound* parent;
    double lineWidth;

    friend class GCompound;
    /// @endcond
};

namespace qob::detail {

/// What the shapes that can be filled share (GRect and its kin, GOval, GArc
/// and GPolygon): a program uses them by those names, never by this one.
class FillableShape : public GObject {
public:
    /// Fills the inside, or leaves it empty when flag is false; empty at first.
    void setFilled(bool flag);
    /// Whether the inside is filled.
    bool isFilled() const { return filled; }
    /// Sets the colour of the inside, as setColor reads colours; "" fills in
    /// the shape's own colour. A colour that cannot be read raises
    /// "setFillColor: Undefined color - " or "setFillColor: Illegal color - "
    /// and the text, and keeps the colour there was.
    void setFillColor(std::string color);
    /// Sets the colour of the inside as 0xRRGGBB; -1 fills in the shape's own
    /// colour.
    void setFillColor(int rgb);
    /// The colour of the inside as "#RRGGBB" (or "#AARRGGBB"); "" for the
    /// shape's own colour.
    std::string getFillColor() const { return fillColor; }

    /// @cond
protected:
    FillableShape() = default;
    // A shape made anew is empty, in its own colour.
    void resetFill() {
        filled = false;
        fillColor.clear();
    }

    bool filled = false;
    std::string fillColor;
    /// @endcond
};

/// What the fillable shapes whose bounds are the box they are given share
/// (GRect and its kin, and GOval): a program uses them by those names, never
/// by this one.
class BoxedShape : public FillableShape {
public:
    /// The box the shape is given.
    GRectangle getBounds() const override;
    /// Changes the size, keeping the top-left corner.
    void setSize(double width, double height);
    /// Changes the size, keeping the top-left corner.
    void setSize(const GDimension& size);
    /// Changes the location and the size.
    void setBounds(double x, double y, double width, double height);
    /// Changes the location and the size to those of bounds.
    void setBounds(const GRectangle& bounds);

    /// @cond
protected:
    BoxedShape() = default;
    // The part of every creation that precedes its command: at (0, 0),
    // width by height, empty.
    void reset(double width, double height);

    double width = 0;
    double height = 0;
    /// @endcond
};

}  // namespace qob::detail

/// A rectangle, located at its top-left corner.
/// @code
/// GRect box(50, 50, 100, 60);
/// box.setFilled(true);
/// box.setFillColor("cyan");   // inside
/// box.setColor("blue");       // outline
/// @endcode
class GRect : public qob::detail::BoxedShape {
public:
    /// A rectangle of width by height at (0, 0).
    GRect(double width, double height);
    /// A rectangle of width by height with its top-left corner at (x, y).
    GRect(double x, double y, double width, double height);

    /// "GRect".
    std::string getType() const override;
    /// "GRect(x, y, width, height)".
    std::string toString() const override;
    using GObject::contains;

    /// @cond
protected:
    // For subclasses, which send their own creation command.
    GRect();
    virtual void create(double width, double height);
    /// @endcond
};

/// A rectangle with rounded corners.
class GRoundRect : public GRect {
public:
    /// A rounded rectangle of width by height at (0, 0), its corners rounded
    /// to a width of 10.
    GRoundRect(double width, double height);
    /// A rounded rectangle of width by height at (0, 0), its corners rounded
    /// to a width of corner.
    GRoundRect(double width, double height, double corner);
    /// A rounded rectangle with its top-left corner at (x, y), its corners
    /// rounded to a width of 10.
    GRoundRect(double x, double y, double width, double height);
    /// A rounded rectangle with its top-left corner at (x, y), its corners
    /// rounded to a width of corner.
    GRoundRect(double x, double y, double width, double height, double corner);

    /// "GRoundRect".
    std::string getType() const override;
    /// "GRoundRect(x, y, width, height, corner)".
    std::string toString() const override;

    /// @cond
protected:
    using GRect::create;
    void create(double width, double height, double corner);

    double corner;
    /// @endcond
};

/// A rectangle drawn raised from the window or sunk into it, its edges in
/// lighter and darker shades of its colour.
class G3DRect : public GRect {
public:
    /// A sunk rectangle of width by height at (0, 0).
    G3DRect(double width, double height);
    /// A rectangle of width by height at (0, 0), raised when raised is true.
    G3DRect(double width, double height, bool raised);
    /// A sunk rectangle with its top-left corner at (x, y).
    G3DRect(double x, double y, double width, double height);
    /// A rectangle with its top-left corner at (x, y), raised when raised is
    /// true.
    G3DRect(double x, double y, double width, double height, bool raised);

    /// "G3DRect".
    std::string getType() const override;
    /// "G3DRect(x, y, width, height, raised)", raised as true or false.
    std::string toString() const override;

    /// @cond
protected:
    using GRect::create;
    void create(double width, double height, bool raised);

    bool raised;
    /// @endcond
};

/// An oval (an ellipse), given by the rectangle it fits in.
class GOval : public qob::detail::BoxedShape {
public:
    /// The oval that fits width by height at (0, 0).
    GOval(double width, double height);
    /// The oval that fits width by height with its top-left corner at (x, y).
    GOval(double x, double y, double width, double height);

    /// Whether (x, y) is inside the ellipse.
    bool contains(double x, double y) const override;
    /// "GOval".
    std::string getType() const override;
    /// "GOval(x, y, width, height)".
    std::string toString() const override;
    using GObject::contains;

private:
    void create(double width, double height);
};

/// A part of the outline of an ellipse, from a start angle through a sweep
/// angle; filled, it is a pie slice. The ellipse is given by the rectangle it
/// fits in (its frame), whose top-left corner is the arc's location. Angles
/// are in degrees, counterclockwise from the positive x axis.
/// @code
/// GArc slice(20, 20, 80, 80, 45, 270);   // three quarters, open to the right
/// slice.setFilled(true);
/// @endcode
/// @image html figure-arc-1-GArc.png "GArc(60, 40, 160, 120, 45, 270): the frame, the start angle
/// and the sweep"
class GArc : public qob::detail::FillableShape {
public:
    /// The arc of the ellipse that fits width by height at (0, 0).
    GArc(double width, double height, double start, double sweep);
    /// The arc of the ellipse that fits width by height with its top-left
    /// corner at (x, y).
    GArc(double x, double y, double width, double height, double start, double sweep);

    /// The smallest rectangle that holds the arc (and the centre, when filled).
    GRectangle getBounds() const override;
    /// Whether (x, y) is in the pie slice when filled, or within a few pixels
    /// of the arc's line when not.
    bool contains(double x, double y) const override;
    /// "GArc".
    std::string getType() const override;
    /// "GArc(x, y, width, height, start, sweep)".
    std::string toString() const override;
    using GObject::contains;

    /// Changes the angle at which the arc starts.
    void setStartAngle(double start);
    /// The angle at which the arc starts.
    double getStartAngle() const { return startAngle; }
    /// Changes how far the arc goes from its start, counterclockwise when
    /// positive.
    void setSweepAngle(double sweep);
    /// How far the arc goes from its start.
    double getSweepAngle() const { return sweepAngle; }
    /// Changes the frame, the rectangle the ellipse fits in; its corner is
    /// the arc's location.
    void setFrameRectangle(double x, double y, double width, double height);
    /// Makes r the frame.
    void setFrameRectangle(const GRectangle& r);
    /// The frame, the rectangle the ellipse fits in.
    GRectangle getFrameRectangle() const;
    /// Where the arc starts.
    GPoint getStartPoint() const;
    /// Where the arc ends.
    GPoint getEndPoint() const;

private:
    void create(double width, double height, double start, double sweep);
    bool containsAngle(double theta) const;
    GPoint getArcPoint(double theta) const;

    double startAngle;
    double sweepAngle;
    double frameWidth;
    double frameHeight;
};

/// A straight line between two points. Its location is its start point;
/// moving it moves both ends.
class GLine : public GObject {
public:
    /// The line from (x0, y0) to (x1, y1).
    GLine(double x0, double y0, double x1, double y1);

    /// The rectangle whose opposite corners are the two ends.
    GRectangle getBounds() const override;
    /// Whether (x, y) is within 1.5 pixels of the line.
    bool contains(double x, double y) const override;
    /// "GLine".
    std::string getType() const override;
    /// "GLine(x0, y0, x1, y1)".
    std::string toString() const override;
    using GObject::contains;

    /// Moves the start to (x, y), leaving the end where it is.
    void setStartPoint(double x, double y);
    /// Moves the end to (x, y), leaving the start where it is.
    void setEndPoint(double x, double y);
    /// The start point.
    GPoint getStartPoint() const { return GPoint(x, y); }
    /// The end point.
    GPoint getEndPoint() const { return GPoint(x + dx, y + dy); }

private:
    double dx;
    double dy;
};

/// A closed outline through a list of vertices, drawn relative to the
/// polygon's location. Its bounds and contains use the vertices as added,
/// without the location.
/// <!-- example: GWindow window(400, 200); -->
/// @code
/// GPolygon roof;                // a triangle
/// roof.addVertex(0, 60);
/// roof.addEdge(100, 0);
/// roof.addEdge(-50, -60);
/// window.add(&roof, 280, 60);
/// @endcode
/// @image html figure-polygon-1-GPolygon.png "The polygon above, added at (80, 50): each vertex and
/// the call that made it"
class GPolygon : public qob::detail::FillableShape {
public:
    /// A polygon with no vertex yet, at (0, 0).
    GPolygon();

    /// The smallest rectangle that holds the vertices.
    GRectangle getBounds() const override;
    /// Whether (x, y) is inside the outline, by the even-odd rule (a point
    /// where the outline crosses itself twice is outside).
    bool contains(double x, double y) const override;
    /// "GPolygon".
    std::string getType() const override;
    /// "GPolygon(n vertices)".
    std::string toString() const override;
    using GObject::contains;

    /// Adds the vertex (x, y).
    void addVertex(double x, double y);
    /// Adds a vertex dx to the right of and dy below the last one, (0, 0) when
    /// there is none.
    void addEdge(double dx, double dy);
    /// Adds a vertex r pixels from the last one at angle theta (degrees,
    /// counterclockwise).
    void addPolarEdge(double r, double theta);
    /// The vertices in the order they were added.
    Vector<GPoint> getVertices() const { return vertices; }

private:
    Vector<GPoint> vertices;
    double cx;
    double cy;
};

/// A group of shapes (its elements) that is drawn, moved and added to a
/// window as one; the elements are drawn relative to the compound's
/// location, from the back (index 0) to the front. It holds its elements but
/// does not own them, and an element destroyed leaves it. Its bounds and
/// contains use the elements' own coordinates, without the compound's
/// location.
/// <!-- example: GWindow window(400, 200); GPolygon roof; -->
/// @code
/// GCompound house;
/// GRect wall(0, 60, 100, 60);
/// house.add(&wall);
/// house.add(&roof);
/// window.add(&house, 280, 60);
/// house.move(10, 0);           // wall and roof move together
/// @endcode
/// @image html figure-compound-1-GCompound.png "A compound at (170, 60): its shapes are placed from
/// its corner" A shape is in one compound (or window) at a time: adding it to another takes it out
/// of the first.
class GCompound : public GObject {
public:
    /// An empty compound at (0, 0).
    GCompound();
    /// Destroys no element: they stay the program's.
    // Clears the parent of the elements that still name it.
    ~GCompound() override;

    /// The smallest rectangle that holds the elements' bounds; an empty
    /// rectangle when there is none.
    GRectangle getBounds() const override;
    /// Whether (x, y) is in one of the elements.
    bool contains(double x, double y) const override;
    /// "GCompound".
    std::string getType() const override;
    /// "GCompound(...)".
    std::string toString() const override;
    using GObject::contains;

    /// Adds gobj in front of the other elements, taking it out of the
    /// compound or window it was in. Adding the compound to itself, or to a
    /// compound inside it, raises "GCompound::add: a compound cannot go
    /// inside itself".
    void add(GObject* gobj);
    /// Moves gobj to (x, y), relative to the compound, and adds it.
    void add(GObject* gobj, double x, double y);
    /// Takes gobj out; nothing when it is not an element.
    void remove(GObject* gobj);
    /// Takes every element out.
    void removeAll();
    /// The element at index, 0 for the one at the back. An index outside 0 to
    /// getElementCount() - 1 raises "get: index out of range".
    GObject* getElement(int index) const;
    /// The number of elements.
    int getElementCount() const { return contents.size(); }
    /// The index of gobj among the elements, or -1 when it is not one.
    int findGObject(GObject* gobj) const;
    /// Puts gobj in front of the other elements; nothing when it is not one.
    void sendToFront(GObject* gobj);
    /// Puts gobj behind the other elements; nothing when it is not one.
    void sendToBack(GObject* gobj);
    /// Moves gobj one place to the front; nothing when it is not an element.
    void sendForward(GObject* gobj);
    /// Moves gobj one place to the back; nothing when it is not an element.
    void sendBackward(GObject* gobj);

private:
    void removeAt(int index);
    // Whether this compound is gobj or lies inside it.
    bool enclosedBy(const GObject* gobj) const;
    // Drops an element that is being destroyed, without a command.
    void forget(GObject* gobj);
    void moveElement(int from, int to);

    Vector<GObject*> contents;

    friend class GObject;
};

/// A line of text. Its location is the left end of its baseline, the line
/// the letters stand on. Its font is a text "family-style-size": a family
/// such as "SansSerif", "Serif" or "Monospaced", a style "plain", "bold",
/// "italic" or "bolditalic", and a size in points ("Serif-bold-24"); a
/// missing style is plain and a missing size 12.
/// <!-- example: GWindow window(400, 200); -->
/// @code
/// GLabel title("Scores");
/// title.setFont("SansSerif-bold-18");
/// window.add(&title, (window.getWidth() - title.getWidth()) / 2, 30);
/// @endcode
/// @image html figure-label-1-GLabel.png "A label at (40, 100): its location is the left end of its
/// baseline"
// Its size and font metrics are asked of the back end on every call.
class GLabel : public GObject {
public:
    /// A label showing str, at (0, 0).
    explicit GLabel(std::string str);
    /// A label showing str, its baseline starting at (x, y).
    GLabel(std::string str, double x, double y);

    /// The rectangle the text takes in its font, from the top of its tallest
    /// letters (an ascent above the baseline) to the bottom of its lowest.
    GRectangle getBounds() const override;
    /// "GLabel".
    std::string getType() const override;
    /// "GLabel(\"text\")".
    std::string toString() const override;

    /// Changes the text shown.
    void setLabel(std::string str);
    /// The text shown.
    std::string getLabel() const { return label; }
    /// Changes the font, given as "family-style-size".
    void setFont(std::string str);
    /// The font last set; "" for the standard one (SansSerif, plain, 12).
    std::string getFont() const { return font; }
    /// How far the font's letters reach above the baseline, in pixels.
    double getFontAscent() const;
    /// How far the font's letters reach below the baseline, in pixels.
    double getFontDescent() const;

private:
    std::string label;
    std::string font;
};

/// A picture read from an image file (PNG, GIF or JPEG), located at its
/// top-left corner, in its own size.
/// <!-- example: GWindow window(400, 200); -->
/// @code
/// GImage logo("logo.png");
/// window.add(&logo, 10, 10);
/// @endcode
// Its size is asked of the back end once, at creation.
class GImage : public GObject {
public:
    /// The picture in filename, at (0, 0). A file that cannot be read as a
    /// picture raises "GImage.create: " and the reason.
    explicit GImage(std::string filename);
    /// The picture in filename, its top-left corner at (x, y); fails as
    /// GImage(std::string) does.
    GImage(std::string filename, double x, double y);

    /// The picture's rectangle.
    GRectangle getBounds() const override;
    /// "GImage".
    std::string getType() const override;
    /// "GImage(\"filename\")".
    std::string toString() const override;

private:
    std::string filename;
    double width;
    double height;
};

/// A push button. Each press sends an action event (GActionEvent) whose
/// source is the button and whose action command is its label.
/// <!-- example: GWindow window(400, 300); -->
/// @code
/// GButton stop("Stop");
/// window.add(&stop, 170, 260);
/// GActionEvent press;
/// waitForEvent(press);          // press.getActionCommand() is "Stop"
/// @endcode
// Its extent lives only in the back end.
class GButton : public GObject {
public:
    /// A button showing label, at (0, 0), in the size its label needs.
    explicit GButton(std::string label);

    /// An empty rectangle: the button's size is not known to the program, so
    /// contains and getGObjectAt never find it.
    GRectangle getBounds() const override;
    /// "GButton".
    std::string getType() const override;
    /// "GButton(\"label\")".
    std::string toString() const override;

    /// Changes the button's size.
    void setSize(double width, double height);
    /// Changes the button's size.
    void setSize(const GDimension& size);
    /// Changes the button's location and size.
    void setBounds(double x, double y, double width, double height);
    /// Changes the button's location and size to those of bounds.
    void setBounds(const GRectangle& bounds);

private:
    std::string label;
};

#endif
