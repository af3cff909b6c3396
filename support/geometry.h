/// @file
/// Points, sizes and rectangles, and angles in degrees. Lengths are pixels,
/// with the origin at the top left and y growing downwards; angles are in
/// degrees, counterclockwise on the screen from the positive x axis.
/// @code
/// GRectangle box(10, 10, 100, 50);
/// box.contains(GPoint(60, 30));   // true
/// vectorAngle(0, -1);             // 90: straight up on the screen
/// @endcode
#ifndef SUPPORT_GEOMETRY_H
#define SUPPORT_GEOMETRY_H

#include <ostream>
#include <string>

/// The ratio of a circle's circumference to its diameter.
constexpr double PI = 3.141592653589793;
/// The base of the natural logarithm.
constexpr double E = 2.718281828459045;

/// A point (x, y), a value.
class GPoint {
public:
    /// The point (0, 0).
    GPoint() : x(0), y(0) {}
    /// The point (x, y).
    GPoint(double x, double y) : x(x), y(y) {}
    /// The x coordinate.
    double getX() const { return x; }
    /// The y coordinate.
    double getY() const { return y; }
    /// "(x, y)", each number as realToString writes it: "(1.5, 2)".
    std::string toString() const;

private:
    double x;
    double y;
};

/// A size, width by height, a value.
class GDimension {
public:
    /// The size 0 by 0.
    GDimension() : width(0), height(0) {}
    /// The size width by height.
    GDimension(double width, double height) : width(width), height(height) {}
    /// The width.
    double getWidth() const { return width; }
    /// The height.
    double getHeight() const { return height; }
    /// "(width, height)", each number as realToString writes it.
    std::string toString() const;

private:
    double width;
    double height;
};

/// A rectangle given by its top-left corner (x, y) and its size, a value.
class GRectangle {
public:
    /// The empty rectangle at (0, 0).
    GRectangle() : x(0), y(0), width(0), height(0) {}
    /// The rectangle with top-left corner (x, y), width by height.
    GRectangle(double x, double y, double width, double height)
        : x(x), y(y), width(width), height(height) {}
    /// The x coordinate of the left edge.
    double getX() const { return x; }
    /// The y coordinate of the top edge.
    double getY() const { return y; }
    /// The width.
    double getWidth() const { return width; }
    /// The height.
    double getHeight() const { return height; }
    /// Whether the rectangle holds no point: its width or height is 0 or less.
    bool isEmpty() const { return width <= 0 || height <= 0; }
    /// Whether (px, py) is inside. The left and top edges are inside, the
    /// right and bottom ones not, so rectangles side by side share no point.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    /// Whether pt is inside, as contains(double, double).
    bool contains(GPoint pt) const { return contains(pt.getX(), pt.getY()); }
    /// Whether the two overlap: some part of one lies inside the other.
    /// Rectangles that only touch along an edge do not overlap; one with no
    /// width or no height (the bounds of a straight line) overlaps what it
    /// crosses; one with a negative size overlaps nothing.
    /// @code
    /// GRectangle a(0, 0, 50, 50);
    /// GRectangle b(40, 40, 20, 20);
    /// bool hit = a.intersects(b);        // true: they share 40..50 both ways
    /// bool side = a.intersects(GRectangle(50, 0, 10, 10));   // false: they only touch
    /// @endcode
    bool intersects(const GRectangle& other) const {
        if (width < 0 || height < 0 || other.width < 0 || other.height < 0) return false;
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
    /// "(x, y, width, height)", each number as realToString writes it.
    std::string toString() const;

private:
    double x;
    double y;
    double width;
    double height;
};

/// Whether a and b have equal coordinates. The comparison is exact, so NaN is
/// never equal and -0.0 equals 0.0.
bool operator==(const GPoint& a, const GPoint& b);
/// Whether a and b differ in a coordinate.
bool operator!=(const GPoint& a, const GPoint& b);
/// Whether a and b have equal width and height, compared exactly.
bool operator==(const GDimension& a, const GDimension& b);
/// Whether a and b differ in width or height.
bool operator!=(const GDimension& a, const GDimension& b);
/// Whether a and b have equal corners and sizes, compared exactly.
bool operator==(const GRectangle& a, const GRectangle& b);
/// Whether a and b differ in a corner coordinate or in size.
bool operator!=(const GRectangle& a, const GRectangle& b);

/// A hash code for HashMap keys: non-negative, and alike for equal points.
int hashCode(const GPoint& pt);
/// A hash code for HashMap keys: non-negative, and alike for equal sizes.
int hashCode(const GDimension& dim);
/// A hash code for HashMap keys: non-negative, and alike for equal rectangles.
int hashCode(const GRectangle& rect);

/// Writes pt.toString() to os and answers os.
std::ostream& operator<<(std::ostream& os, const GPoint& pt);
/// Writes dim.toString() to os and answers os.
std::ostream& operator<<(std::ostream& os, const GDimension& dim);
/// Writes rect.toString() to os and answers os.
std::ostream& operator<<(std::ostream& os, const GRectangle& rect);

/// radians in degrees.
double toDegrees(double radians);
/// degrees in radians.
double toRadians(double degrees);
/// The sine of an angle in degrees.
double sinDegrees(double angle);
/// The cosine of an angle in degrees.
double cosDegrees(double angle);
/// The tangent of an angle in degrees.
double tanDegrees(double angle);
/// The direction of the vector (x, y) on the screen, in degrees from -180 to
/// 180, counterclockwise from the positive x axis (so y up the screen is
/// 90); 0 for the zero vector.
double vectorAngle(double x, double y);
/// The direction of the vector from the origin to pt, as vectorAngle(x, y).
double vectorAngle(const GPoint& pt);
/// The length of the vector (x, y).
double vectorDistance(double x, double y);
/// The distance of pt from the origin.
double vectorDistance(const GPoint& pt);

#endif
