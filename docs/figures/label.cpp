// Where a label sits: its location is the left end of its baseline.
#include "docs/figures/marks.h"
#include "support/main.h"

// Draws a large word with lines at its baseline, ascent and descent, all placed from the label's
// own measurements.
int Main() {
    GWindow window(360, 170);
    window.setWindowTitle("GLabel");
    GLabel word("Baseline", 40, 100);
    word.setFont("Serif-48");
    window.add(&word);

    Marks marks(window);
    // The width is read after the font is set, since it depends on the font.
    const double right = 40 + word.getWidth();
    marks.line(20, 100, right + 20, 100, "red");
    // y grows downwards, so the ascent is subtracted.
    marks.line(20, 100 - word.getFontAscent(), right + 20, 100 - word.getFontAscent(), "blue");
    marks.line(20, 100 + word.getFontDescent(), right + 20, 100 + word.getFontDescent(), "blue");
    marks.label(right + 24, 100, "baseline", "red");
    marks.label(right + 24, 104 - word.getFontAscent(), "ascent", "blue");
    marks.label(right + 24, 114 + word.getFontDescent(), "descent", "blue");
    marks.point(40, 100, "(40, 100): the label's location", 0, 40);
    return 0;
}
