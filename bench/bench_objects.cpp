// Local containment tests of arcs, lines and a large polygon, each beside a
// plain reference on bare doubles and std::vector, over the same points.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "support/internal/pipe.h"
#include "support/objects.h"

using namespace qob::detail;

namespace {

const int POINTS = 1024;
const int VERTICES = 1000;

// Creation commands go nowhere; containment never talks to the back end.
void silenceBackend() {
    // Several benchmarks call this, and the flag makes the connection happen once. It has to run
    // before the first graphical object is built, because building one sends a command.
    static bool done = false;
    if (done) return;
    // Opened for reading and writing because the one descriptor is passed for both directions.
    int sink = open("/dev/null", O_RDWR);
    if (sink < 0) std::abort();
    connectPipe(sink, sink, 0);
    done = true;
}

std::vector<std::pair<double, double>> pointsIn(double x0, double y0, double x1, double y1) {
    // The generator restarts from the same seed on each call, so the same rectangle gives a
    // benchmark and its reference the same points.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> xs(x0, x1);
    std::uniform_real_distribution<double> ys(y0, y1);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < POINTS; i++) points.emplace_back(xs(random), ys(random));
    return points;
}

// A star-shaped outline whose radius wobbles, so it is far from convex.
std::vector<std::pair<double, double>> starOutline() {
    std::vector<std::pair<double, double>> outline;
    for (int i = 0; i < VERTICES; i++) {
        double a = 2 * PI * i / VERTICES;
        // The radius alternates between 450 and 150 around (500, 500), so the outline stays within
        // 50..950 and fits the 1000 by 1000 square the points are drawn from.
        double r = 300 + (i % 2 == 0 ? 150 : -150);
        outline.emplace_back(500 + r * std::cos(a), 500 - r * std::sin(a));
    }
    return outline;
}

template <typename Test>
void countInside(benchmark::State& state, const std::vector<std::pair<double, double>>& points,
                 Test test) {
    for (auto _ : state) {
        int inside = 0;
        for (const auto& [x, y] : points) inside += test(x, y) ? 1 : 0;
        benchmark::DoNotOptimize(inside);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}

// The outline of an ellipse quarter wrapping past 0 degrees, with a
// 2.5-pixel tolerance.
bool referenceArc(double px, double py) {
    // Centre and radii of the box 0, 0, 400, 200 given to GArc below. The two must change
    // together.
    const double cx = 200, cy = 100, rx = 200, ry = 100;
    double dx = px - cx, dy = py - cy;
    double r = dx * dx / (rx * rx) + dy * dy / (ry * ry);
    // On the ellipse r is exactly 1. The tolerance is divided by the mean radius, 2.5 / 150, so r
    // may differ from 1 by about 0.017.
    if (std::fabs(1 - r) > 2.5 / ((rx + ry) / 2)) return false;
    // Screen y grows downwards, so dy is negated to make angles run anticlockwise. Negative
    // results from atan2 are then moved into 0..360.
    double angle = std::atan2(-dy, dx) * 180 / PI;
    if (angle < 0) angle += 360;
    // A start of 315 and a sweep of 90 end at 405, which is 45. The range crosses 0, so the two
    // tests are joined by "or": 350 and 10 both pass, 90 does not.
    return angle >= 315 || angle <= 45;
}

void BM_ArcContains(benchmark::State& state) {
    silenceBackend();
    GArc arc(0, 0, 400, 200, 315, 90);
    countInside(state, pointsIn(300, 0, 410, 200),
                [&](double x, double y) { return arc.contains(x, y); });
}

void BM_ArcContainsReference(benchmark::State& state) {
    countInside(state, pointsIn(300, 0, 410, 200), referenceArc);
}

// Distance to the segment by clamped projection, tolerance 1.5 pixels.
bool referenceLine(double px, double py) {
    const double x0 = 10, y0 = 20, x1 = 400, y1 = 300;
    double ex = x1 - x0, ey = y1 - y0;
    // The position of the nearest point on the infinite line, as a fraction: 0 at the first end
    // and 1 at the second. The ends differ, so the divisor is not zero.
    double u = ((px - x0) * ex + (py - y0) * ey) / (ex * ex + ey * ey);
    // Without the clamp, points beyond an end would be measured against the line's extension.
    u = u < 0 ? 0 : u > 1 ? 1 : u;
    double nx = px - (x0 + u * ex), ny = py - (y0 + u * ey);
    // Compares squares, 1.5 * 1.5 = 2.25, and so needs no square root.
    return nx * nx + ny * ny < 2.25;
}

// Points in a narrow band around the line, so many are near it.
std::vector<std::pair<double, double>> pointsNearLine() {
    std::vector<std::pair<double, double>> points = pointsIn(0, -3, 410, 3);
    // Turns the offset of -3..3 into a height around the line: 20 is added at x = 10 and 300 at x
    // = 400. The x range goes 10 beyond both ends, which exercises the end points too.
    for (auto& [x, y] : points) y += 20 + (x - 10) * 280 / 390;
    return points;
}

void BM_LineContains(benchmark::State& state) {
    silenceBackend();
    GLine line(10, 20, 400, 300);
    countInside(state, pointsNearLine(), [&](double x, double y) { return line.contains(x, y); });
}

void BM_LineContainsReference(benchmark::State& state) {
    countInside(state, pointsNearLine(), referenceLine);
}

void BM_PolygonContains(benchmark::State& state) {
    silenceBackend();
    GPolygon polygon;
    for (const auto& [x, y] : starOutline()) polygon.addVertex(x, y);
    countInside(state, pointsIn(0, 0, 1000, 1000),
                [&](double x, double y) { return polygon.contains(x, y); });
}

void BM_PolygonContainsReference(benchmark::State& state) {
    const std::vector<std::pair<double, double>> outline = starOutline();
    countInside(state, pointsIn(0, 0, 1000, 1000), [&](double px, double py) {
        bool inside = false;
        // j trails i by one and starts at the last vertex, so the closing edge is tested as well.
        for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            auto [xi, yi] = outline[i];
            auto [xj, yj] = outline[j];
            // Counts edges crossed by a ray going right from the point, and an odd count means
            // inside. The first test rejects horizontal edges, so the division never sees yj equal
            // to yi, and it counts a vertex at the ray's height consistently for both edges that
            // meet there.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside;
    });
}

}  // namespace

BENCHMARK(BM_ArcContains);
BENCHMARK(BM_ArcContainsReference);
BENCHMARK(BM_LineContains);
BENCHMARK(BM_LineContainsReference);
BENCHMARK(BM_PolygonContains);
BENCHMARK(BM_PolygonContainsReference);

BENCHMARK_MAIN();
