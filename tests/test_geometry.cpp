/*
 * Checks the geometry types GPoint, GDimension and GRectangle and the free functions for angles,
 * distance and hash codes. Tables of inputs with expected answers cover the borders where a
 * comparison could go either way: shared edges, zero and negative sizes, signed zeros and NaN.
 * Where a function takes either two numbers or a point, both forms are checked. Equality and
 * hashing belong together: values that compare equal, such as 0.0 and -0.0, must hash alike.
 */
#include "support/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// Ordered comparisons and == with it are false, so it can never count as inside, overlapping or
// equal.
const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(Geometry, RectangleContainsIsHalfOpen) {
    const GRectangle r(0, 0, 10, 10);
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {
        {0, 0, true},      {9.99, 9.99, true}, {0, 9.99, true}, {9.99, 0, true},
        {10, 5, false},    {5, 10, false},     {10, 10, false}, {-0.01, 5, false},
        {5, -0.01, false}, {NaN, 5, false},    {5, NaN, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(r.contains(GPoint(c.x, c.y)), c.inside) << c.x << ", " << c.y;
    }
}

TEST(Geometry, EmptyRectanglesContainNothing) {
    const GRectangle empties[] = {GRectangle(), GRectangle(5, 5, 0, 3), GRectangle(5, 5, 3, 0),
                                  GRectangle(0, 0, -4, 10), GRectangle(0, 0, 10, -4)};
    for (const GRectangle& r : empties) {
        EXPECT_TRUE(r.isEmpty()) << r;
        EXPECT_FALSE(r.contains(r.getX(), r.getY())) << r;
    }
    EXPECT_FALSE(GRectangle(0, 0, 1, 1).isEmpty());
}

TEST(Geometry, RectanglesIntersectWhenTheyOverlapNotWhenTheyTouch) {
    const GRectangle r(0, 0, 10, 10);
    // Touching edges share no point under the half-open rule: r ends before x 10, where
    // GRectangle(10, 0, 5, 5) starts. A line of zero height at y 5 still crosses r, although
    // isEmpty holds for such a rectangle; a negative width rules an overlap out.
    struct Case {
        GRectangle other;
        bool overlap;
    } cases[] = {
        {GRectangle(5, 5, 10, 10), true},
        {GRectangle(-5, -5, 6, 6), true},
        {GRectangle(2, 2, 3, 3), true},
        {GRectangle(-5, -5, 20, 20), true},
        {GRectangle(10, 0, 5, 5), false},
        {GRectangle(0, 10, 5, 5), false},
        {GRectangle(-5, 0, 5, 5), false},
        {GRectangle(20, 20, 5, 5), false},
        // A straight line's bounds: no height or no width.
        {GRectangle(-5, 5, 20, 0), true},
        {GRectangle(5, -5, 0, 20), true},
        {GRectangle(-5, 10, 20, 0), false},
        {GRectangle(-5, 5, 3, 0), false},
        {GRectangle(5, 5, -3, 3), false},
        {GRectangle(NaN, 5, 3, 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.intersects(c.other), c.overlap) << c.other;
        EXPECT_EQ(c.other.intersects(r), c.overlap) << c.other << " the other way";
    }
}

TEST(Geometry, VectorAngleFollowsTheScreen) {
    struct Case {
        // Screen y grows downwards, so y counts negated: (1, -1) points up and right and gives 45.
        // At x -1 the sign of zero picks the side: y 0 gives -180 and y -0.0 gives 180.
        double x, y, degrees;
    } cases[] = {
        {1, 0, 0},       {0, -1, 90},  {0, 1, -90},     {-1, 0, -180},  // -y is -0 there
        {-1, -0.0, 180}, {1, -1, 45},  {-1, 1, -135},   {0, 0, 0},
        {-0.0, 0, 0},    {0, -0.0, 0}, {-0.0, -0.0, 0},
    };
    for (const Case& c : cases) {
        // This takes -0.0 as equal to 0, which is why the sign bit is checked separately below.
        EXPECT_DOUBLE_EQ(vectorAngle(c.x, c.y), c.degrees) << c.x << ", " << c.y;
        EXPECT_DOUBLE_EQ(vectorAngle(GPoint(c.x, c.y)), c.degrees) << c.x << ", " << c.y;
    }
    // The zero vector answers a plain 0, never a signed one.
    EXPECT_FALSE(std::signbit(vectorAngle(-0.0, 0)));
    EXPECT_FALSE(std::signbit(vectorAngle(-0.0, -0.0)));
}

TEST(Geometry, AngleConversionsAndDistance) {
    EXPECT_EQ(PI, 3.141592653589793);
    EXPECT_EQ(E, 2.718281828459045);
    EXPECT_DOUBLE_EQ(toDegrees(PI), 180);
    EXPECT_DOUBLE_EQ(toRadians(90), PI / 2);
    EXPECT_DOUBLE_EQ(toRadians(toDegrees(1.25)), 1.25);
    EXPECT_NEAR(sinDegrees(30), 0.5, 1e-15);
    EXPECT_NEAR(cosDegrees(60), 0.5, 1e-15);
    EXPECT_NEAR(tanDegrees(45), 1, 1e-15);
    EXPECT_NEAR(sinDegrees(-90), -1, 1e-15);
    EXPECT_EQ(vectorDistance(3, 4), 5);
    EXPECT_EQ(vectorDistance(GPoint(-3, -4)), 5);
    EXPECT_EQ(vectorDistance(0, 0), 0);
}

TEST(Geometry, EqualityIsExact) {
    EXPECT_EQ(GPoint(1, 2), GPoint(1, 2));
    EXPECT_NE(GPoint(1, 2), GPoint(2, 1));
    EXPECT_EQ(GPoint(0, 0), GPoint(-0.0, 0));
    // 0.1 + 0.2 rounds to 0.30000000000000004, and no tolerance hides it.
    EXPECT_NE(GPoint(0.1 + 0.2, 0), GPoint(0.3, 0));
    EXPECT_FALSE(GPoint(NaN, 0) == GPoint(NaN, 0));
    EXPECT_TRUE(GPoint(NaN, 0) != GPoint(NaN, 0));
    EXPECT_EQ(GDimension(3, 4), GDimension(3, 4));
    EXPECT_NE(GDimension(3, 4), GDimension(4, 3));
    EXPECT_EQ(GRectangle(1, 2, 3, 4), GRectangle(1, 2, 3, 4));
    for (const GRectangle& other : {GRectangle(0, 2, 3, 4), GRectangle(1, 0, 3, 4),
                                    GRectangle(1, 2, 0, 4), GRectangle(1, 2, 3, 0)}) {
        EXPECT_NE(GRectangle(1, 2, 3, 4), other) << other;
    }
}

TEST(Geometry, HashCodesXorTheHalvesAndClearTheSign) {
    // 1.0 is 0x3FF0000000000000 and 2.0 is 0x4000000000000000.
    EXPECT_EQ(hashCode(GPoint(1, 0)), 0x3FF00000);
    // 0x3FF00000 ^ 0x40000000 gives 0x7FF00000; the low halves are zero.
    EXPECT_EQ(hashCode(GPoint(1, 2)), 0x7FF00000);
    EXPECT_EQ(hashCode(GDimension(1, 2)), 0x7FF00000);
    EXPECT_EQ(hashCode(GRectangle(1, 2, 0, 0)), 0x7FF00000);
    // The two equal 1s cancel out, leaving the high half of 2.0.
    EXPECT_EQ(hashCode(GRectangle(1, 1, 2, 0)), 0x40000000);
    // Low halves count too: 1 + 2^-52 differs from 1 only in the lowest bit.
    EXPECT_EQ(hashCode(GPoint(1 + std::ldexp(1.0, -52), 0)), 0x3FF00001);
    // -1.0 has the high half 0xBFF00000; without its top bit that is 0x3FF00000, the same as for
    // 1.0.
    EXPECT_EQ(hashCode(GPoint(-1, 0)), 0x3FF00000);
    // -0.0 equals 0.0, so it must hash alike.
    EXPECT_EQ(hashCode(GPoint(0, 0)), 0);
    EXPECT_EQ(hashCode(GPoint(-0.0, 0)), 0);
    EXPECT_EQ(hashCode(GPoint(-0.0, -0.0)), 0);
    EXPECT_EQ(hashCode(GDimension(-0.0, 0)), 0);
    // An odd number of -0.0 fields leaves the top bit set until it is cleared; an even number
    // cancels by itself.
    EXPECT_EQ(hashCode(GRectangle(-0.0, 0, -0.0, -0.0)), 0);
    for (double v : {-1.5, -1e300, 3.75, 1e-300}) {
        EXPECT_GE(hashCode(GRectangle(v, v * 3, -v, 7)), 0) << v;
    }
}

TEST(Geometry, TextsUseUpperCaseExponents) {
    EXPECT_EQ(GPoint().toString(), "(0, 0)");
    EXPECT_EQ(GPoint(1.5, 2).toString(), "(1.5, 2)");
    // Six significant digits are kept: 1000000 needs seven and turns to an exponent, while 100000
    // below stays plain.
    EXPECT_EQ(GPoint(1000000, 0.5).toString(), "(1E+06, 0.5)");
    EXPECT_EQ(GDimension(3, 4).toString(), "(3, 4)");
    EXPECT_EQ(GDimension(1.0 / 3, 1e-5).toString(), "(0.333333, 1E-05)");
    EXPECT_EQ(GRectangle(-2.5, 0, 100000, 123456789).toString(), "(-2.5, 0, 100000, 1.23457E+08)");
    std::ostringstream out;
    out << GPoint(1, 2) << GDimension(1e20, 0) << GRectangle(1, 2, 3, 4);
    EXPECT_EQ(out.str(), "(1, 2)(1E+20, 0)(1, 2, 3, 4)");
}

}  // namespace
