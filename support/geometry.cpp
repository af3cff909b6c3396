/*
 * Supplies the text forms, comparisons and hash codes of the point, size and rectangle values, and
 * trigonometry in degrees. The values are read through their getters and never changed, and
 * nothing is shared between calls. Each hash folds the bits of its fields together through
 * halvesOf, and the angle functions convert to or from radians around the standard library's
 * calls.
 */
#include "support/geometry.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "support/strings.h"

namespace {

int halvesOf(double d) {
    std::uint64_t bits;
    // Copying the bytes is the well-defined way to see a double's bits; a pointer cast would break
    // the aliasing rules.
    std::memcpy(&bits, &d, sizeof bits);
    // Folds the upper half onto the lower so both count: 1.0 has the bits 0x3FF0000000000000 and
    // gives 0x3FF00000.
    return static_cast<int>(static_cast<std::uint32_t>(bits) ^
                            static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace

std::string GPoint::toString() const {
    return "(" + realToString(x) + ", " + realToString(y) + ")";
}

std::string GDimension::toString() const {
    return "(" + realToString(width) + ", " + realToString(height) + ")";
}

std::string GRectangle::toString() const {
    return "(" + realToString(x) + ", " + realToString(y) + ", " + realToString(width) + ", " +
           realToString(height) + ")";
}

bool operator==(const GPoint& a, const GPoint& b) {
    return a.getX() == b.getX() && a.getY() == b.getY();
}

bool operator!=(const GPoint& a, const GPoint& b) { return !(a == b); }

bool operator==(const GDimension& a, const GDimension& b) {
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
}

bool operator!=(const GDimension& a, const GDimension& b) { return !(a == b); }

bool operator==(const GRectangle& a, const GRectangle& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getWidth() == b.getWidth() &&
           a.getHeight() == b.getHeight();
}

bool operator!=(const GRectangle& a, const GRectangle& b) { return !(a == b); }

// The mask clears the sign bit, which keeps the result non-negative. XOR ignores order, so (1, 2)
// and (2, 1) share a code, and (1, 1) gives 0.
int hashCode(const GPoint& pt) { return (halvesOf(pt.getX()) ^ halvesOf(pt.getY())) & 0x7FFFFFFF; }

int hashCode(const GDimension& dim) {
    return (halvesOf(dim.getWidth()) ^ halvesOf(dim.getHeight())) & 0x7FFFFFFF;
}

int hashCode(const GRectangle& rect) {
    return (halvesOf(rect.getX()) ^ halvesOf(rect.getY()) ^ halvesOf(rect.getWidth()) ^
            halvesOf(rect.getHeight())) &
           0x7FFFFFFF;
}

std::ostream& operator<<(std::ostream& os, const GPoint& pt) { return os << pt.toString(); }

std::ostream& operator<<(std::ostream& os, const GDimension& dim) { return os << dim.toString(); }

std::ostream& operator<<(std::ostream& os, const GRectangle& rect) { return os << rect.toString(); }

double toDegrees(double radians) { return radians * 180 / PI; }

double toRadians(double degrees) { return degrees * PI / 180; }

double sinDegrees(double angle) { return std::sin(toRadians(angle)); }

double cosDegrees(double angle) { return std::cos(toRadians(angle)); }

// 90 degrees has no exact value in radians, so the result there is a huge finite number, not
// infinity.
double tanDegrees(double angle) { return std::tan(toRadians(angle)); }

double vectorAngle(double x, double y) {
    // Without this test the signs of the zeros would decide: atan2(-0.0, -0.0) is -PI, which would
    // give -180. They still decide for a vector pointing left, where (-1, 0.0) gives -180 and (-1,
    // -0.0) gives 180.
    if (x == 0 && y == 0) return 0;
    // Screen y grows downwards, so it enters the angle negated.
    return toDegrees(std::atan2(-y, x));
}

double vectorAngle(const GPoint& pt) { return vectorAngle(pt.getX(), pt.getY()); }

double vectorDistance(double x, double y) { return std::sqrt(x * x + y * y); }

double vectorDistance(const GPoint& pt) { return vectorDistance(pt.getX(), pt.getY()); }
