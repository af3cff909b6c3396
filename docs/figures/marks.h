// What the figures draw besides their subject: dots at the points that
// matter, with their coordinates written beside them, and thin guide lines.
#ifndef DOCS_FIGURES_MARKS_H
#define DOCS_FIGURES_MARKS_H

#include <memory>
#include <string>
#include <vector>

#include "support/objects.h"
#include "support/window.h"

class Marks {
public:
    explicit Marks(GWindow& window) : window(window) {}

    // A dot at (x, y) and the text with its baseline's left end at
    // (x + dx, y + dy).
    void point(double x, double y, const std::string& text, double dx = 6, double dy = -6) {
        auto dot = std::make_unique<GOval>(x - 3, y - 3, 6, 6);
        dot->setFilled(true);
        dot->setFillColor("red");
        dot->setColor("red");
        window.add(dot.get());
        shapes.push_back(std::move(dot));
        label(x + dx, y + dy, text);
    }

    void label(double x, double y, const std::string& text, const std::string& colour = "black") {
        auto words = std::make_unique<GLabel>(text, x, y);
        words->setFont("SansSerif-12");
        words->setColor(colour);
        window.add(words.get());
        shapes.push_back(std::move(words));
    }

    void line(double x0, double y0, double x1, double y1, const std::string& colour = "gray") {
        auto guide = std::make_unique<GLine>(x0, y0, x1, y1);
        guide->setColor(colour);
        window.add(guide.get());
        shapes.push_back(std::move(guide));
    }

    void frame(double x, double y, double width, double height) {
        line(x, y, x + width, y);
        line(x + width, y, x + width, y + height);
        line(x + width, y + height, x, y + height);
        line(x, y + height, x, y);
    }

private:
    GWindow& window;
    std::vector<std::unique_ptr<GObject>> shapes;
};

#endif
