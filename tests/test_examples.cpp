// Each example run headless with its script, examples/<name>.events, and the
// picture of its window as the script leaves it checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/graphics-run.h"

using namespace graphics_run;

namespace {

// A point of the window's picture and the colour expected there, as 0xRRGGBB. The text in what
// only names the spot when a check fails, so it should tell apart the probes of one test.
struct Probe {
    int x;
    int y;
    uint32_t colour;
    const char* what;
};

// Whether some pixel within one of the point is near the colour: edges and
// thin lines are antialiased.
bool near(const Picture& picture, int x, int y, uint32_t colour) {
    // Nine pixels are read, so a probe in column 0 or row 0 would ask the picture for column or
    // row -1. The probes below all lie well inside.
    for (int dy = -1; dy <= 1; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
            const uint32_t p = picture.at(x + dx, y + dy);
            bool close = true;
            // Each channel may be off by at most 48 on its own. ORANGE 0xFFC800 does not pass for
            // YELLOW 0xFFFF00, since their greens are 200 and 255, 55 apart. The casts to int let
            // a difference go below zero before abs takes it; unsigned values would wrap.
            for (int shift : {0, 8, 16}) {
                close = close && std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                          static_cast<int>((colour >> shift) & 0xFF)) <= 48;
            }
            if (close) return true;
        }
    }
    return false;
}

class Examples : public testing::Test {
protected:
    // A skip raised in SetUp keeps the test's body from running, so a machine without java reports
    // skipped tests and not failed ones.
    void SetUp() override {
        if (!onPath("java")) GTEST_SKIP() << "no java on the path";
    }

    // Runs the example with its script; the picture of its one window.
    Picture run(const std::string& name, const std::string& title) {
        TempDir folder;
        const std::string shots = folder.path + "/shots";
        Finished finished;
        {
            // The inner block ends the Process object's life before the error text and the
            // pictures are read.
            Process process({std::string(BACKEND_FOLDER) + "/" + name},
                            {"DISPLAY", "QOBTRACE", "CPPFONT", "QOBCONSOLE=terminal",
                             "QOBEVENTS=" + std::string(EXAMPLE_SCRIPTS) + "/" + name + ".events",
                             "QOBSNAPSHOTS=" + shots},
                            BACKEND_FOLDER, folder.path + "/errors");
            finished = process.finish();
        }
        const std::string errors = fileText(folder.path + "/errors");
        // These checks are EXPECT and not ASSERT, because ASSERT leaves by a plain return and this
        // method must return a Picture.
        EXPECT_TRUE(finished.exited && finished.status == 0) << finished.output << errors;
        EXPECT_EQ(errors, "");
        // The title comes with underscores, as the file name has it: drawing-pad gives
        // drawing-pad-1-Drawing_pad.png.
        const std::string file = name + "-1-" + title + ".png";
        // Exactly one picture must be there, so a second window or a second snapshot fails the
        // test too.
        EXPECT_EQ(filesIn(shots), std::vector<std::string>{file});
        return decode({shots + "/" + file})[0];
    }

    static void expect(const Picture& picture, const std::vector<Probe>& probes) {
        // Stops here for a picture of no width, before a probe reads a pixel from it. ASSERT needs
        // a method that returns void.
        ASSERT_GT(picture.width, 0) << "no picture";
        for (const Probe& probe : probes) {
            // The message gives the colour at the point itself, though any of its eight neighbours
            // could have satisfied the check.
            EXPECT_TRUE(near(picture, probe.x, probe.y, probe.colour))
                << probe.what << ": " << hex(picture.at(probe.x, probe.y)) << " at (" << probe.x
                << ", " << probe.y << "), not " << hex(probe.colour);
        }
    }
};

const uint32_t WHITE = 0xFFFFFF;
const uint32_t RED = 0xFF0000;
const uint32_t GREEN = 0x00FF00;
const uint32_t BLUE = 0x0000FF;

}  // namespace

// The three blue probes lie on one straight line: (300, 200) is halfway between (60, 344) and
// (540, 56).
TEST_F(Examples, DrawingPadKeepsTheStrokeAfterTheClearAndNothingFromBefore) {
    expect(run("drawing-pad", "Drawing_pad"),
           {
               {300, 200, BLUE, "the middle of the last stroke"},
               {60, 344, BLUE, "near its start"},
               {540, 56, BLUE, "near its end"},
               {100, 200, WHITE, "where the L was before the clear"},
               {200, 300, WHITE, "the L's foot"},
               {15, 15, 0xE6E6E6, "the Clear button stays"},
           });
}

// The centre is 80 + 50 * 4 = 280 across and 60 + 50 * 3 = 210 down. Red 18 pixels to each side
// and white 23 or 24 pixels away also pin the ball's size, so a tick too many or too few moves an
// edge over a probe.
TEST_F(Examples, BouncingBallIsWhereFiftyScriptedTicksTakeIt) {
    expect(run("bouncing-ball", "Bouncing_ball"),
           {
               {280, 210, RED, "the centre, 50 steps of (4, 3) from (80, 60)"},
               {262, 210, RED, "its left edge"},
               {298, 210, RED, "its right edge"},
               {280, 186, WHITE, "above it"},
               {303, 210, WHITE, "right of it"},
               {80, 60, WHITE, "where it began"},
           });
}

// The corner probes are 45 pixels apart each way and the white ones lie just outside, so both the
// place and the size of the square are held.
TEST_F(Examples, ArrowKeysMoveTheSquareAndTypedLettersColourIt) {
    expect(run("arrow-keys", "Arrow_keys"),
           {
               {230, 220, GREEN, "the square, three steps right and two down"},
               {207, 197, GREEN, "its top-left corner"},
               {252, 242, GREEN, "its bottom-right corner"},
               {201, 220, WHITE, "left of it"},
               {230, 191, WHITE, "above it"},
               {190, 190, WHITE, "where it began"},
           });
}

TEST_F(Examples, ShapesAndColoursShowsEachShapeInItsColour) {
    expect(run("shapes-and-colours", "Shapes_and_colours"),
           {
               {90, 65, 0x00FFFF, "the rectangle's fill, CYAN"},
               {240, 65, 0xFFC800, "the rounded rectangle, ORANGE"},
               {390, 65, 0xBFBFBF, "the 3D rectangle, LIGHT_GRAY"},
               {540, 65, 0xFFAFAF, "the oval's fill, PINK"},
               {60, 220, 0xFFFF00, "the arc's slice, YELLOW"},
               {240, 220, RED, "the line"},
               {390, 240, GREEN, "the triangle"},
               {525, 160, 0x6A3D9A, "an arm of the star, #6A3D9A"},
               {540, 210, 0x6A3D9A, "another arm"},
               {120, 150, WHITE, "between the rows"},
           });
}
