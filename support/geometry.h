// Points, sizes and rectangles in pixels (origin top left, y downwards), and
// angle helpers in degrees measured counterclockwise on the screen.
#ifndef SUPPORT_GEOMETRY_H
#define SUPPORT_GEOMETRY_H

#include <ostream>
#include <string>

constexpr double PI = 3.141592653589793;
constexpr double E = 2.718281828459045;

class GPoint {
public:
    GPoint() : x(0), y(0) {}
    GPoint(double x, double y) : x(x), y(y) {}
    double getX() const { return x; }
    double getY() const { return y; }
    std::string toString() const;

private:
    double x;
    double y;
};

class GDimension {
public:
    GDimension() : width(0), height(0) {}
    GDimension(double width, double height) : width(width), height(height) {}
    double getWidth() const { return width; }
    double getHeight() const { return height; }
    std::string toString() const;

private:
    double width;
    double height;
};

class GRectangle {
public:
    GRectangle() : x(0), y(0), width(0), height(0) {}
    GRectangle(double x, double y, double width, double height)
        : x(x), y(y), width(width), height(height) {}
    double getX() const { return x; }
    double getY() const { return y; }
    double getWidth() const { return width; }
    double getHeight() const { return height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Half-open: the left and top edges are inside, the right and bottom ones not.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool contains(GPoint pt) const { return contains(pt.getX(), pt.getY()); }
    std::string toString() const;

private:
    double x;
    double y;
    double width;
    double height;
};

// Exact double comparison, so NaN is never equal and -0.0 equals 0.0.
bool operator==(const GPoint& a, const GPoint& b);
bool operator!=(const GPoint& a, const GPoint& b);
bool operator==(const GDimension& a, const GDimension& b);
bool operator!=(const GDimension& a, const GDimension& b);
bool operator==(const GRectangle& a, const GRectangle& b);
bool operator!=(const GRectangle& a, const GRectangle& b);

// Non-negative; equal values hash alike (the sign bit of -0.0 is masked away).
int hashCode(const GPoint& pt);
int hashCode(const GDimension& dim);
int hashCode(const GRectangle& rect);

std::ostream& operator<<(std::ostream& os, const GPoint& pt);
std::ostream& operator<<(std::ostream& os, const GDimension& dim);
std::ostream& operator<<(std::ostream& os, const GRectangle& rect);

double toDegrees(double radians);
double toRadians(double degrees);
double sinDegrees(double angle);
double cosDegrees(double angle);
double tanDegrees(double angle);
// From -180 to 180; 0 for the zero vector (either zero may be negative).
double vectorAngle(double x, double y);
double vectorAngle(const GPoint& pt);
double vectorDistance(double x, double y);
double vectorDistance(const GPoint& pt);

#endif
