// Graphical objects: program-side mirrors of the shapes in the display back
// end. Each keeps its own geometry and style, answers bounds and containment
// locally (labels and images excepted, whose sizes only the back end knows),
// and sends every change to the back end as one command. Objects are named
// on the wire by their address, so they are never copied.
#ifndef SUPPORT_OBJECTS_H
#define SUPPORT_OBJECTS_H

#include <string>

#include "support/geometry.h"
#include "support/vector.h"

class GCompound;

class GObject {
public:
    // Also leaves its parent compound, locally: the delete command is all
    // the back end is sent, and the compound never holds a destroyed element.
    virtual ~GObject();
    virtual GRectangle getBounds() const = 0;
    virtual bool contains(double x, double y) const;
    virtual std::string getType() const = 0;
    virtual std::string toString() const = 0;

    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    double getX() const { return x; }
    double getY() const { return y; }
    GPoint getLocation() const { return GPoint(x, y); }
    void setLocation(double x, double y);
    void setLocation(const GPoint& pt);
    void move(double dx, double dy);
    double getWidth() const;
    double getHeight() const;
    GDimension getSize() const;
    // Stored in normal form ("#RRGGBB" or ""); an unreadable name raises
    // and keeps the previous colour.
    void setColor(std::string color);
    void setColor(int rgb);
    std::string getColor() const { return color; }
    void setVisible(bool flag);
    bool isVisible() const { return visible; }
    GCompound* getParent() const { return parent; }
    bool contains(GPoint pt) const { return contains(pt.getX(), pt.getY()); }
    // Z-order moves within the parent compound; nothing for a free object.
    void sendToFront();
    void sendToBack();
    void sendForward();
    void sendBackward();

protected:
    GObject();

    double x;
    double y;
    std::string color;
    bool visible;
    GCompound* parent;

    friend class GCompound;
};

class GRect : public GObject {
public:
    GRect(double width, double height);
    GRect(double x, double y, double width, double height);

    GRectangle getBounds() const override;
    std::string getType() const override;
    std::string toString() const override;
    using GObject::contains;

    void setSize(double width, double height);
    void setSize(const GDimension& size);
    void setBounds(double x, double y, double width, double height);
    void setBounds(const GRectangle& bounds);

    void setFilled(bool flag);
    bool isFilled() const { return filled; }
    // The string is stored as given before it is converted, so a name that
    // cannot be read stays behind after the error.
    void setFillColor(std::string color);
    void setFillColor(int rgb);
    std::string getFillColor() const { return fillColor; }

protected:
    // For subclasses, which send their own creation command.
    GRect();
    virtual void create(double width, double height);
    // The part of every create that precedes its command.
    void reset(double width, double height);

    double width;
    double height;
    bool filled;
    std::string fillColor;
};

class GRoundRect : public GRect {
public:
    GRoundRect(double width, double height);
    GRoundRect(double width, double height, double corner);
    GRoundRect(double x, double y, double width, double height);
    GRoundRect(double x, double y, double width, double height, double corner);

    std::string getType() const override;
    std::string toString() const override;

protected:
    using GRect::create;
    void create(double width, double height, double corner);

    double corner;
};

class G3DRect : public GRect {
public:
    G3DRect(double width, double height);
    G3DRect(double width, double height, bool raised);
    G3DRect(double x, double y, double width, double height);
    G3DRect(double x, double y, double width, double height, bool raised);

    std::string getType() const override;
    std::string toString() const override;

protected:
    using GRect::create;
    void create(double width, double height, bool raised);

    bool raised;
};

class GOval : public GObject {
public:
    GOval(double width, double height);
    GOval(double x, double y, double width, double height);

    GRectangle getBounds() const override;
    bool contains(double x, double y) const override;
    std::string getType() const override;
    std::string toString() const override;
    using GObject::contains;

    void setSize(double width, double height);
    void setSize(const GDimension& size);
    void setBounds(double x, double y, double width, double height);
    void setBounds(const GRectangle& bounds);

    void setFilled(bool flag);
    bool isFilled() const { return filled; }
    void setFillColor(std::string color);
    void setFillColor(int rgb);
    std::string getFillColor() const { return fillColor; }

private:
    void create(double width, double height);

    double width;
    double height;
    bool filled;
    std::string fillColor;
};

// The location is the top-left corner of the frame of the ellipse; angles
// are in degrees, counterclockwise from the positive x axis.
class GArc : public GObject {
public:
    GArc(double width, double height, double start, double sweep);
    GArc(double x, double y, double width, double height, double start, double sweep);

    GRectangle getBounds() const override;
    // Unfilled, only points near the outline count.
    bool contains(double x, double y) const override;
    std::string getType() const override;
    std::string toString() const override;
    using GObject::contains;

    void setStartAngle(double start);
    double getStartAngle() const { return startAngle; }
    void setSweepAngle(double sweep);
    double getSweepAngle() const { return sweepAngle; }
    void setFrameRectangle(double x, double y, double width, double height);
    void setFrameRectangle(const GRectangle& r);
    GRectangle getFrameRectangle() const;
    GPoint getStartPoint() const;
    GPoint getEndPoint() const;

    void setFilled(bool flag);
    bool isFilled() const { return filled; }
    void setFillColor(std::string color);
    void setFillColor(int rgb);
    std::string getFillColor() const { return fillColor; }

private:
    void create(double width, double height, double start, double sweep);
    bool containsAngle(double theta) const;
    GPoint getArcPoint(double theta) const;

    double startAngle;
    double sweepAngle;
    double frameWidth;
    double frameHeight;
    std::string fillColor;
    bool filled;
};

// The location is the start point.
class GLine : public GObject {
public:
    GLine(double x0, double y0, double x1, double y1);

    GRectangle getBounds() const override;
    // Within 1.5 pixels of the segment.
    bool contains(double x, double y) const override;
    std::string getType() const override;
    std::string toString() const override;
    using GObject::contains;

    // Each moves one end and leaves the other where it is.
    void setStartPoint(double x, double y);
    void setEndPoint(double x, double y);
    GPoint getStartPoint() const { return GPoint(x, y); }
    GPoint getEndPoint() const { return GPoint(x + dx, y + dy); }

private:
    double dx;
    double dy;
};

// A closed outline. Its vertices are kept as added: bounds and containment
// do not add the polygon's location.
class GPolygon : public GObject {
public:
    GPolygon();

    GRectangle getBounds() const override;
    // The even-odd rule.
    bool contains(double x, double y) const override;
    std::string getType() const override;
    std::string toString() const override;
    using GObject::contains;

    void addVertex(double x, double y);
    // From the last vertex added, (0, 0) at first.
    void addEdge(double dx, double dy);
    void addPolarEdge(double r, double theta);
    Vector<GPoint> getVertices() const { return vertices; }

    void setFilled(bool flag);
    bool isFilled() const { return filled; }
    void setFillColor(std::string color);
    void setFillColor(int rgb);
    std::string getFillColor() const { return fillColor; }

private:
    Vector<GPoint> vertices;
    double cx;
    double cy;
    std::string fillColor;
    bool filled;
};

// An ordered group, from back (index 0) to front. It holds its elements but
// does not own them; an object is an element of one compound at a time, its
// parent. Bounds and containment use the elements' own coordinates.
class GCompound : public GObject {
public:
    GCompound();
    // Deletes no element; clears the parent of those that still name it.
    ~GCompound() override;

    GRectangle getBounds() const override;
    bool contains(double x, double y) const override;
    std::string getType() const override;
    std::string toString() const override;
    using GObject::contains;

    // Puts the object in front, taking it out of the compound it was in (with
    // that compound's remove command). A compound cannot go inside itself.
    void add(GObject* gobj);
    void add(GObject* gobj, double x, double y);
    // Nothing for an object that is not an element.
    void remove(GObject* gobj);
    void removeAll();
    GObject* getElement(int index) const;
    int getElementCount() const { return contents.size(); }
    // -1 when absent.
    int findGObject(GObject* gobj) const;
    // Each does nothing for an object that is not an element, or that is
    // already as far as it can go.
    void sendToFront(GObject* gobj);
    void sendToBack(GObject* gobj);
    void sendForward(GObject* gobj);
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

// A text whose size and font metrics are asked of the back end on every call.
class GLabel : public GObject {
public:
    explicit GLabel(std::string str);
    GLabel(std::string str, double x, double y);

    GRectangle getBounds() const override;
    std::string getType() const override;
    std::string toString() const override;

    void setLabel(std::string str);
    std::string getLabel() const { return label; }
    void setFont(std::string str);
    std::string getFont() const { return font; }
    double getFontAscent() const;
    double getFontDescent() const;

private:
    std::string label;
    std::string font;
};

// A picture the back end loads from a file; its size is asked once, at
// creation, and a file the back end cannot read raises its answer.
class GImage : public GObject {
public:
    explicit GImage(std::string filename);
    GImage(std::string filename, double x, double y);

    GRectangle getBounds() const override;
    std::string getType() const override;
    std::string toString() const override;

private:
    std::string filename;
    double width;
    double height;
};

// Fires action events naming it. Its extent lives only in the back end, so
// locally it has empty bounds and contains no point.
class GButton : public GObject {
public:
    explicit GButton(std::string label);

    GRectangle getBounds() const override;
    std::string getType() const override;
    std::string toString() const override;

    void setSize(double width, double height);
    void setSize(const GDimension& size);
    void setBounds(double x, double y, double width, double height);
    void setBounds(const GRectangle& bounds);

private:
    std::string label;
};

#endif
