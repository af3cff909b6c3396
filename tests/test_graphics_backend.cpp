// Programs on the library against the real display back end: without a
// display, checked through the PNG pictures the back end writes of their
// windows; on a virtual X screen, driven by a real mouse and keyboard.
#include <dirent.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/graphics-run.h"

using namespace graphics_run;

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// A runtime without it cannot open windows on a screen.
bool javaHasX11Toolkit() {
    // The path on PATH is often a symbolic link, so readlink follows it to the real bin/java
    // inside the runtime. The loop after it strips the newline that ends the command's output.
    std::string java = commandOutput("readlink -f \"$(command -v java)\"");
    while (!java.empty() && java.back() == '\n') java.pop_back();
    // A result of "/usr/lib/jvm/x/bin/java" gives the home "/usr/lib/jvm/x", and the toolkit is
    // then looked for under its lib folder.
    const std::string home = java.substr(0, java.rfind("/bin/java"));
    // The test for an empty path comes first because an empty home would make the lookup go to
    // /lib of the system instead of a Java runtime.
    return !java.empty() && access((home + "/lib/libawt_xawt.so").c_str(), R_OK) == 0;
}

std::string program(const std::string& name) { return std::string(GRAPHICS_PROGRAMS) + "/" + name; }

// The snapshots a program wrote into the folder, by window title: the back
// end names them <program>-<count>-<title>.png.
std::map<std::string, Picture> snapshots(const std::string& folder,
                                         const std::string& programName) {
    // Parallel lists: titles[i] belongs to files[i]. Collecting the files first lets one decode
    // call handle all of them, and its results are read back by the same index.
    std::vector<std::string> titles, files;
    const std::string prefix = programName + "-";
    for (const std::string& file : filesIn(folder)) {
        // The size test has to stand before the suffix comparison, as size() - 4 is unsigned and
        // would wrap for a shorter name.
        if (file.compare(0, prefix.size(), prefix) != 0 || file.size() < 4 ||
            file.compare(file.size() - 4, 4, ".png") != 0) {
            continue;
        }
        // Prefix and suffix cannot overlap, since the prefix ends in a dash and ".png" has none,
        // so this length never goes below zero.
        const std::string rest = file.substr(prefix.size(), file.size() - prefix.size() - 4);
        // Cutting at the first dash drops the count and keeps dashes of the title:
        // "draw-scenes-3-z-order.png" leaves "3-z-order" and then "z-order".
        titles.push_back(rest.substr(rest.find('-') + 1));
        files.push_back(folder + "/" + file);
    }
    std::map<std::string, Picture> pictures;
    std::vector<Picture> decoded = decode(files);
    for (size_t i = 0; i < titles.size(); i++) {
        // A width of 0 is taken as a picture that could not be decoded. It fails the test but
        // leaves the other windows' pictures usable, and the title is then absent from the result.
        if (decoded[i].width == 0) {
            ADD_FAILURE() << "cannot decode the snapshot of " << titles[i];
            continue;
        }
        // Titles are the keys, so of two windows with the same title only the one listed later is
        // kept.
        pictures[titles[i]] = decoded[i];
    }
    return pictures;
}

// Colours are 0xRRGGBB with no alpha part, the same form in which Picture::at gives a pixel, so
// the two can be compared directly.
const uint32_t WHITE = 0xFFFFFF;
const uint32_t RED = 0xFF0000;
const uint32_t GREEN = 0x00FF00;
const uint32_t BLUE = 0x0000FF;
const uint32_t YELLOW = 0xFFFF00;
const uint32_t CYAN = 0x00FFFF;
const uint32_t MAGENTA = 0xFF00FF;
const uint32_t ORANGE = 0xFFC800;

// Shift 16 picks red, 8 green and 0 blue.
int channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Whether the pixel is the colour laid over white with partial coverage, as
// on an antialiased edge: each channel the same part of the way from white.
bool shadeOf(uint32_t pixel, uint32_t colour) {
    // Starting values beyond both ends, so that the first measured channel sets both. A colour
    // whose channels are all above 240 measures none and matches any bright pixel, so the function
    // is of use only for colours with at least one darker channel.
    double least = 1, most = 0;
    for (int shift : {0, 8, 16}) {
        const int p = channel(pixel, shift), c = channel(colour, shift);
        // White and the colour hardly differ in such a channel, so it tells nothing of the
        // coverage, and the division below would be by zero for 255. The pixel only has to be
        // bright there too.
        if (c > 240) {
            if (p < 230) return false;
            continue;
        }
        // Pixel 0xFF8080 against RED: red is skipped, green and blue both give (255 - 128) / 255,
        // about 0.5, so it counts as half-covered red.
        const double part = (255.0 - p) / (255.0 - c);
        least = std::min(least, part);
        most = std::max(most, part);
    }
    // At least a quarter of the way rules out white and faint traces. The limit of 1.05 admits a
    // pixel slightly darker than the colour, and the allowed spread of 0.15 absorbs rounding while
    // still refusing another hue.
    return least >= 0.25 && most <= 1.05 && most - least <= 0.15;
}

// Whether some pixel of the region, corners included, is a shade of the colour.
bool inkOf(const Picture& picture, uint32_t colour, int x0, int y0, int x1, int y1) {
    // Both bounds are inclusive, so a band from 19 to 20 covers two rows. A region with its ends
    // swapped is empty and gives false.
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            if (shadeOf(picture.at(x, y), colour)) return true;
        }
    }
    return false;
}

// A headless run of one program, its windows' pictures collected.
struct HeadlessRun {
    Finished finished;
    std::map<std::string, Picture> pictures;
    // Text of the program's error file, kept apart from finished.output so that tests can compare
    // the output exactly and still show the errors on failure.
    std::string errors;
};

HeadlessRun runHeadless(const std::string& name, const std::vector<std::string>& settings = {}) {
    HeadlessRun run;
    TempDir folder;
    {
        std::vector<std::string> all = {"DISPLAY", "QOBTRACE", "CPPFONT", "QOBCONSOLE=terminal",
                                        "QOBSNAPSHOTS=" + folder.path + "/snapshots"};
        all.insert(all.end(), settings.begin(), settings.end());
        Process process({program(name)}, all, BACKEND_FOLDER, folder.path + "/errors");
        run.finished = process.finish();
    }
    run.errors = fileText(folder.path + "/errors");
    run.pictures = snapshots(folder.path + "/snapshots", name);
    return run;
}

// One expected pixel of one scene. The match is exact, so a point has to lie clear of antialiased
// edges; for edges there is inkOf. The last field only explains a failure.
struct Probe {
    const char* scene;
    int x;
    int y;
    uint32_t colour;
    const char* what;
};

// Tests that judge the pictures of programs run without a display. Most of them share one run of
// the scene program through scene(); those that read a program's output make a run of their own.
class GraphicsSnapshots : public testing::Test {
protected:
    void SetUp() override {
        if (!onPath("java")) GTEST_SKIP() << "no java on the path";
    }

    // The scene program runs once for all the tests of one process.
    static const Picture& scene(const std::string& title) {
        // A local static is initialised on the first call only, so the first test that asks for a
        // scene pays for the run and later ones reuse its pictures.
        static const HeadlessRun run = runHeadless("draw-scenes");
        // Static because a reference to it is returned. Callers recognise a missing window by its
        // empty pixels.
        static const Picture none;
        // Checked on each call, so a failed run shows up in every test that uses a scene. It is an
        // EXPECT because the ASSERT macros return without a value, which a function returning a
        // reference cannot do.
        EXPECT_TRUE(run.finished.exited && run.finished.status == 0)
            << run.finished.output << run.errors;
        auto found = run.pictures.find(title);
        if (found == run.pictures.end()) {
            ADD_FAILURE() << "no snapshot of the window \"" << title << "\"\n" << run.errors;
            return none;
        }
        return found->second;
    }

    // Compares each probe with its scene and goes on after a wrong colour, so one run reports all
    // wrong pixels.
    static void expectPixels(const std::vector<Probe>& probes) {
        for (const Probe& probe : probes) {
            const Picture& picture = scene(probe.scene);
            // There is nothing to read from an absent picture, and scene() has already reported
            // it. The remaining probes are dropped.
            if (picture.pixels.empty()) return;
            // Compared as hex text so that a failure prints readable colours instead of decimal
            // numbers.
            EXPECT_EQ(hex(picture.at(probe.x, probe.y)), hex(probe.colour))
                << probe.scene << " at (" << probe.x << ", " << probe.y << "): " << probe.what;
        }
    }
};

}  // namespace

TEST_F(GraphicsSnapshots, FilledShapesCoverTheirOwnAreaOnly) {
    // The four quadrant probes of the arc lie 15 pixels each way from (150, 50). Measured from
    // there, (152, 20) is about 30 pixels away and must be blue, while (180, 20) is about 42 away
    // and must be white, which brackets the radius.
    expectPixels({
        {"rectangles", 35, 40, RED, "filled, no fill colour: the colour fills it"},
        {"rectangles", 11, 21, RED, "just inside its top-left corner"},
        {"rectangles", 58, 58, RED, "just inside its bottom-right corner"},
        {"rectangles", 7, 40, WHITE, "left of it"},
        {"rectangles", 63, 40, WHITE, "right of it"},
        {"rectangles", 35, 17, WHITE, "above it"},
        {"rectangles", 35, 63, WHITE, "below it"},
        {"rectangles", 100, 40, YELLOW, "its fill colour inside, not its colour"},
        {"rectangles", 165, 40, WHITE, "inside a rectangle that is not filled"},
        {"oval-and-arc", 50, 40, GREEN, "the oval's centre"},
        {"oval-and-arc", 50, 14, GREEN, "inside the oval near its top"},
        {"oval-and-arc", 13, 13, WHITE, "the corner of the oval's frame"},
        {"oval-and-arc", 165, 35, BLUE, "the arc's quadrant: up and right of the centre"},
        {"oval-and-arc", 152, 20, BLUE, "the arc's quadrant, near its edge at 90 degrees"},
        {"oval-and-arc", 135, 35, WHITE, "up and left of the arc's centre"},
        {"oval-and-arc", 135, 65, WHITE, "down and left of the arc's centre"},
        {"oval-and-arc", 165, 65, WHITE, "down and right of the arc's centre"},
        {"oval-and-arc", 180, 20, WHITE, "in the arc's quadrant but outside its circle"},
    });
}

TEST_F(GraphicsSnapshots, OutlinesAndLinesAreDrawnAlongTheirEdges) {
    // An outline may fall on either of two neighbouring pixels or be spread over both, so each
    // check takes a band two pixels wide and accepts any shade of the colour.
    const Picture& rectangles = scene("rectangles");
    EXPECT_TRUE(inkOf(rectangles, GREEN, 139, 40, 140, 40)) << "the left edge of the outline";
    EXPECT_TRUE(inkOf(rectangles, GREEN, 165, 59, 165, 60)) << "the bottom edge of the outline";
    EXPECT_TRUE(inkOf(rectangles, BLUE, 74, 40, 75, 40))
        << "the colour outlines a filled rectangle";

    const Picture& lines = scene("line-and-polygon");
    // Near the start, in the middle and near the end, so a line that is cut short is noticed as
    // well as one that is missing.
    for (int x : {12, 80, 148})
        EXPECT_TRUE(inkOf(lines, RED, x, 19, x, 20)) << "the line at x " << x;
    // Row 18 here and row 21 below are left unchecked, which gives the antialiased edge of the
    // line room to spread by a pixel.
    EXPECT_FALSE(inkOf(lines, RED, 80, 15, 80, 17)) << "above the line";
    EXPECT_FALSE(inkOf(lines, RED, 80, 22, 80, 25)) << "below the line";
    // The last point that must have ink is at x 148, so the end has to fall between there and 153.
    EXPECT_FALSE(inkOf(lines, RED, 153, 18, 160, 21)) << "past its end point";
}

TEST_F(GraphicsSnapshots, PolygonsAndCompoundsAreMovedByTheirLocation) {
    // With the location (100, 50), the point (108, 58) is (8, 8) in the triangle's own
    // coordinates. The white probes at unmoved places catch a shape that is drawn with its
    // location ignored.
    expectPixels({
        {"line-and-polygon", 108, 58, BLUE, "inside the triangle, moved to (100, 50)"},
        {"line-and-polygon", 101, 86, BLUE, "near its moved bottom vertex"},
        {"line-and-polygon", 130, 80, WHITE, "beyond its long edge"},
        {"line-and-polygon", 5, 30, WHITE, "where it would be unmoved"},
        {"compound", 115, 55, MAGENTA, "the back element, moved by the compound"},
        {"compound", 140, 70, CYAN, "where the elements overlap: the front one"},
        {"compound", 165, 85, CYAN, "the front element alone"},
        {"compound", 20, 20, WHITE, "where the back element would be unmoved"},
        {"compound", 50, 40, WHITE, "where the front element would be unmoved"},
    });
}

TEST_F(GraphicsSnapshots, LaterObjectsAreInFrontUntilTheOrderChanges) {
    // The probes of a single shape matter as much as those of the overlap: if the red one were
    // never drawn, the overlap would be blue all the same. In the second pair the blue one has to
    // be visible alone to show that it is really behind.
    expectPixels({
        {"z-order", 30, 30, RED, "the first of a pair, alone"},
        {"z-order", 100, 80, BLUE, "the second of a pair, alone"},
        {"z-order", 65, 55, BLUE, "where a pair overlaps: the one added later"},
        {"z-order", 185, 55, RED, "where a pair overlaps: the one sent to the front"},
        {"z-order", 215, 80, BLUE, "the one behind it, alone"},
    });
}

TEST_F(GraphicsSnapshots, ClearErasesWhatDrawPaintedButKeepsAddedObjects) {
    // Paint put down by fillRect or draw stays as it was at the moment of the call, whereas an
    // added object is shown from its present state. Moving the drawn object therefore leaves
    // orange at the old place and nothing at the new one.
    expectPixels({
        {"clear", 35, 30, WHITE, "painted with fillRect before the clear"},
        {"clear", 95, 30, BLUE, "added to the window before the clear"},
        {"clear", 155, 30, RED, "painted with fillRect after the clear"},
        {"clear", 25, 75, ORANGE, "painted with draw, the object moved afterwards"},
        {"clear", 165, 75, WHITE, "where the drawn object was moved to, never added"},
    });
}

TEST_F(GraphicsSnapshots, ObjectsThatAreNotVisibleAreNotDrawn) {
    // Each hidden object has a visible counterpart in the same window, so a window that draws
    // nothing cannot pass. The last probe shows that hiding a compound also hides what it
    // contains.
    expectPixels({
        {"visibility", 35, 35, WHITE, "made invisible"},
        {"visibility", 95, 35, RED, "visible"},
        {"visibility", 155, 35, RED, "made invisible and visible again"},
        {"visibility", 210, 35, WHITE, "in a compound made invisible"},
    });
}

namespace {

// The numbers of one output line of the label program, in the order in which they are read: the
// bounds, then the font's ascent and descent.
struct LabelSize {
    double x, y, width, height, ascent, descent;
};

}  // namespace

TEST_F(GraphicsSnapshots, LabelBoundsGrowWithTheTextAndTheFontAndAreWhereItIsDrawn) {
    // Needs a run of its own because it reads the measured bounds from the program's output as
    // well as the picture.
    HeadlessRun run = runHeadless("label-bounds");
    ASSERT_TRUE(run.finished.exited && run.finished.status == 0)
        << run.finished.output << run.errors;

    std::map<std::string, LabelSize> sizes;
    std::istringstream lines(run.finished.output);
    // Stays all zero if the program prints no "drawn" line, which the check of its width further
    // down then reports.
    LabelSize drawn = {};
    for (std::string line; std::getline(lines, line);) {
        // The last ": " separates the name from the numbers, so a label text could contain one
        // itself.
        const size_t colon = line.rfind(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        std::istringstream numbers(line.substr(colon + 2));
        // Zeroed first, so a line with too few numbers leaves zeros behind, and the checks for
        // positive ascent and descent fail on them.
        LabelSize size = {};
        numbers >> size.x >> size.y >> size.width >> size.height >> size.ascent >> size.descent;
        // The "drawn" line describes the label in the picture. Every other line is a measurement
        // stored under its font and text.
        if (line.compare(0, colon, "drawn") == 0)
            drawn = size;
        else
            sizes[line.substr(0, colon)] = size;
    }
    const std::vector<std::string> fonts = {"SansSerif-plain-12", "SansSerif-plain-24",
                                            "Monospaced-bold-16"};
    const std::vector<std::string> texts = {"i", "Hi", "Hi there, world"};
    // Three fonts with three texts make nine entries. A missing line or an unexpected extra one
    // changes the count.
    ASSERT_EQ(sizes.size(), fonts.size() * texts.size()) << run.finished.output;

    for (const std::string& font : fonts) {
        // The texts are listed from narrow to wide, since each one is compared with the one before
        // it in the same font.
        for (size_t i = 0; i < texts.size(); i++) {
            const std::string key = font + "|" + texts[i];
            // A key that is missing would be added here with zeros and fail below. Adding entries
            // to a std::map does not move the others, so the reference stays good.
            const LabelSize& size = sizes[key];
            // The location (20, 50) is the left end of the baseline.
            EXPECT_DOUBLE_EQ(size.x, 20) << key;
            // The y of the bounds is their top: with an ascent of 12 it would be 50 - 12 = 38. The
            // small tolerance allows for numbers that were rounded when printed.
            EXPECT_NEAR(size.y, 50 - size.ascent, 1e-3) << key;
            EXPECT_NEAR(size.height, size.ascent + size.descent, 1e-3) << key;
            EXPECT_GT(size.ascent, 0) << key;
            EXPECT_GT(size.descent, 0) << key;
            if (i > 0) {
                EXPECT_GT(size.width, sizes[font + "|" + texts[i - 1]].width) << key;
            }
        }
    }
    for (const std::string& text : texts) {
        const LabelSize& small = sizes["SansSerif-plain-12|" + text];
        const LabelSize& large = sizes["SansSerif-plain-24|" + text];
        // Doubling the font size should about double both measures. The factor 1.5 leaves room for
        // rounding to whole pixels and for hinting at small sizes.
        EXPECT_GT(large.width, small.width * 1.5) << text;
        EXPECT_GT(large.height, small.height * 1.5) << text;
    }

    // The text is drawn inside its bounds, and nothing of it outside.
    const Picture& picture = run.pictures["label"];
    // Looking up a missing title creates an empty picture, so this check must come before any
    // pixel is read.
    ASSERT_EQ(picture.width, 300) << run.errors;
    ASSERT_GT(drawn.width, 0) << run.finished.output;
    int inside = 0, outside = 0;
    for (int y = 0; y < picture.height; y++) {
        for (int x = 0; x < picture.width; x++) {
            if (picture.at(x, y) == WHITE) continue;
            // Two pixels of slack on each side take in antialiased edges that reach just over the
            // computed bounds.
            const bool within = x >= drawn.x - 2 && x <= drawn.x + drawn.width + 2 &&
                                y >= drawn.y - 2 && y <= drawn.y + drawn.height + 2;
            (within ? inside : outside)++;
        }
    }
    // Without this, a blank window would pass, as it has no ink outside the bounds either.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // Bold 24-point text reaches from near the left of its bounds to near the right.
    EXPECT_TRUE(inkOf(picture, 0x000000, static_cast<int>(drawn.x), static_cast<int>(drawn.y),
                      static_cast<int>(drawn.x) + 4, static_cast<int>(drawn.y + drawn.height)));
    // The strip is six pixels wide here against four on the left, because a character's advance
    // usually includes some empty space after its ink.
    EXPECT_TRUE(inkOf(picture, 0x000000, static_cast<int>(drawn.x + drawn.width) - 6,
                      static_cast<int>(drawn.y), static_cast<int>(drawn.x + drawn.width),
                      static_cast<int>(drawn.y + drawn.height)));
}

TEST_F(GraphicsSnapshots, ImagesHaveTheFilesSizeAndAMissingFileRaisesTheBackEndsText) {
    HeadlessRun run = runHeadless("images");
    ASSERT_TRUE(run.finished.exited && run.finished.status == 0)
        << run.finished.output << run.errors;
    // The program prints the failed load first and the size of the good image second, each on one
    // line.
    std::istringstream lines(run.finished.output);
    std::string error, size;
    std::getline(lines, error);
    std::getline(lines, size);
    EXPECT_THAT(error, StartsWith("error: "));
    EXPECT_THAT(error, HasSubstr("\"no-such-image.png\""));
    EXPECT_THAT(error, Not(HasSubstr("GDimension")));
    EXPECT_EQ(size, "size: 8 6");

    const Picture& picture = run.pictures["image"];
    // A window without a snapshot gives an empty picture, and the width stops the test before its
    // pixels are read.
    ASSERT_EQ(picture.width, 40) << run.errors;
    // With its corner at (10, 10) and a size of 8 by 6, the image covers columns 10 to 17 and rows
    // 10 to 15, red up to column 13 and blue from 14. The probes take the last pixel inside and
    // the first outside, so an error of one pixel or any scaling shows.
    EXPECT_EQ(hex(picture.at(10, 10)), hex(RED)) << "its top-left pixel, at the image's location";
    EXPECT_EQ(hex(picture.at(13, 15)), hex(RED)) << "the last red column, bottom row";
    EXPECT_EQ(hex(picture.at(14, 10)), hex(BLUE)) << "the first blue column";
    EXPECT_EQ(hex(picture.at(17, 15)), hex(BLUE)) << "its bottom-right pixel";
    EXPECT_EQ(hex(picture.at(18, 12)), hex(WHITE)) << "right of the image";
    EXPECT_EQ(hex(picture.at(12, 16)), hex(WHITE)) << "below the image";
    EXPECT_EQ(hex(picture.at(9, 12)), hex(WHITE)) << "left of the image";
}

namespace {

// An X server of 24-bit colour for the tests of one process, started
// through xvfb-run, which tells its display number.
class VirtualScreen {
public:
    // With a window manager's settings file, that manager runs on the screen too.
    explicit VirtualScreen(const std::string& windowManager = "") {
        const std::string keep = windowManager.empty() ? "exec sleep 600" : "exec " + windowManager;
        // Servers started at once elsewhere may race for the same number.
        for (int attempt = 0; attempt < 3 && display.empty(); attempt++) {
            server.reset(new Process({"/bin/sh", "-c",
                                      "exec xvfb-run -a -s '-screen 0 1024x768x24' "
                                      "sh -c 'echo \"$DISPLAY $XAUTHORITY $$\"; " +
                                          keep + "'"},
                                     {}, "/", "/dev/null"));
            std::string line;
            if (!server->nextLine(line, seconds(20))) continue;
            std::istringstream words(line);
            words >> display >> authority >> sleeper;
        }
    }

    // xvfb-run removes its folder only when its command (the sleep or the
    // window manager) ends; killed itself, it leaves the folder behind.
    ~VirtualScreen() {
        if (sleeper <= 0) return;
        kill(sleeper, SIGTERM);
        std::string line;
        while (server->nextLine(line, seconds(10))) {
        }
    }

    // The stdout of the xdotool command, run against this screen.
    std::string xdotool(const std::string& arguments, int* status = nullptr) const {
        // The arguments are pasted into a shell command, so quoting them is up to the caller. The
        // timeout keeps a stuck xdotool from blocking the test, and its error text is merged into
        // the result so that failures can show it.
        return commandOutput("DISPLAY='" + display + "' XAUTHORITY='" + authority +
                                 "' timeout 20 xdotool " + arguments + " 2>&1",
                             status);
    }

    // The first visible window whose whole title matches, "" when there is
    // none within the time. A search ends with an X error when a window it
    // looks at goes meanwhile, as windows do while a program starts, so it is
    // tried again until the time is up.
    std::string findWindow(const std::string& title, int timeoutSeconds) const {
        const auto deadline = steady_clock::now() + seconds(timeoutSeconds);
        do {
            const auto left =
                std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
            int status = -1;
            std::string id = commandOutput(
                "DISPLAY='" + display + "' XAUTHORITY='" + authority + "' timeout " +
                    std::to_string(std::max<long>(left.count(), 100) / 1000.0) +
                    " xdotool search --sync --onlyvisible --name '^" + title + "$' 2>/dev/null",
                &status);
            if (status == 0) return id.substr(0, id.find('\n'));
            std::this_thread::sleep_for(milliseconds(100));
        } while (steady_clock::now() < deadline);
        return "";
    }

    // The settings through which a program reaches the screen.
    std::vector<std::string> settings() const {
        return {"DISPLAY=" + display, "XAUTHORITY=" + authority};
    }

    std::unique_ptr<Process> server;
    std::string display;
    std::string authority;
    pid_t sleeper = 0;
};

class GraphicsOnScreen : public testing::Test {
protected:
    void SetUp() override {
        // Missing tools skip the test, but a virtual screen that does not start although they are
        // all present is a failure. The Java check comes before the toolkit check, which needs a
        // java to look at.
        if (!onPath("java")) GTEST_SKIP() << "no java on the path";
        if (!onPath("xvfb-run")) GTEST_SKIP() << "no xvfb-run";
        if (!onPath("xdotool")) GTEST_SKIP() << "no xdotool";
        if (!javaHasX11Toolkit()) GTEST_SKIP() << "the Java runtime has no X11 toolkit";
        ASSERT_FALSE(screen().display.empty()) << "no virtual screen";
    }

    static const VirtualScreen& screen() {
        // One server serves all tests of the process. It is started by the first call, which SetUp
        // makes only after the tools have been found.
        static const VirtualScreen instance;
        return instance;
    }

    // The console stays on the terminal, where the test reads it.
    std::unique_ptr<Process> launch(const std::string& name) {
        std::vector<std::string> settings = screen().settings();
        settings.insert(settings.end(),
                        {"QOBTRACE", "CPPFONT", "QOBSNAPSHOTS", "QOBCONSOLE=terminal"});
        // The command is spelled out as a vector because make_unique forwards its arguments and
        // cannot deduce a type from bare braces.
        return std::make_unique<Process>(std::vector<std::string>{program(name)}, settings,
                                         BACKEND_FOLDER, errors.path + "/errors");
    }

    std::string errorText() const { return fileText(errors.path + "/errors"); }

    // The X window of the window with the title, once it is on the screen.
    std::string windowNamed(const std::string& title) {
        // A window that never appears is reported with EXPECT, as a function that returns a string
        // cannot use ASSERT, and the caller then gets "".
        std::string id = findWindow(title, 20);
        EXPECT_NE(id, "") << "no window \"" << title << "\"";
        return id;
    }

    std::string findWindow(const std::string& title, int timeoutSeconds) {
        return screen().findWindow(title, timeoutSeconds);
    }

    // Clicks at a point of the window's drawing area, which fills the frame
    // below its menu bar.
    void clickAt(const std::string& window, int canvasWidth, int canvasHeight, int x, int y) {
        // With --shell, xdotool prints lines such as WIDTH=300 and HEIGHT=225, from which the size
        // of the whole frame is taken.
        std::istringstream geometry(screen().xdotool("getwindowgeometry --shell " + window));
        int width = 0, height = 0;
        for (std::string line; std::getline(geometry, line);) {
            if (line.compare(0, 6, "WIDTH=") == 0) width = std::stoi(line.substr(6));
            if (line.compare(0, 7, "HEIGHT=") == 0) height = std::stoi(line.substr(7));
        }
        // An ASSERT here leaves only this function, not the test that called it, so the click is
        // then simply not made.
        ASSERT_EQ(width, canvasWidth) << "the frame has no side borders on a bare X server";
        ASSERT_GE(height, canvasHeight);
        // What the frame has beyond the canvas is the menu bar on top. For a frame 225 high and a
        // canvas of 200 it is 25, so canvas row 45 is clicked at window row 70.
        const int top = height - canvasHeight;
        int status = -1;
        std::string said =
            screen().xdotool("mousemove --window " + window + " " + std::to_string(x) + " " +
                                 std::to_string(y + top) + " click 1",
                             &status);
        EXPECT_EQ(status, 0) << said;
    }

    // The X window that has the keyboard.
    std::string focus() const {
        // With -f the window that really has the focus is reported, even if it is not a top-level
        // one. That is enough here, since the result is only compared with an earlier one.
        std::string id = screen().xdotool("getwindowfocus -f");
        return id.substr(0, id.find('\n'));
    }

    // As the user does: brings the window with the title to the front, clicks
    // into it and, once the click has taken the keyboard there, gives its
    // Close command. The key goes only to a window still on the screen: one
    // that has gone is waited for, or the key would close the next window.
    void closeWindow(const std::string& title, int canvasWidth, int canvasHeight,
                     const std::function<bool()>& closed) {
        // Each attempt looks the window up again, because the key of the previous one may have
        // closed it late. The closed callback can be called several times, so it must be
        // repeatable.
        for (int attempt = 0; attempt < 5; attempt++) {
            const std::string window = findWindow(title, 1);
            // No window with that title means that it is on its way out, so nothing is typed and
            // only the sign of the closing is awaited.
            if (window.empty()) {
                if (closed()) return;
                continue;
            }
            int status = -1;
            std::string said = screen().xdotool("windowraise " + window, &status);
            ASSERT_EQ(status, 0) << said;
            // The keyboard moves from the window that had it to this one, unless it was here.
            const std::string before = focus();
            clickAt(window, canvasWidth, canvasHeight, 10, 10);
            // Waits for 40 pauses of 50 ms, about two seconds plus the time of the queries. If the
            // window had the keyboard from the start, no change comes and the loop just runs out.
            for (int wait = 0; wait < 40 && focus() == before; wait++) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // No window is named, so the key goes to whichever one has the keyboard, hence the
            // wait before it.
            said = screen().xdotool("key ctrl+w", &status);
            ASSERT_EQ(status, 0) << said;
            if (closed()) return;
        }
        ADD_FAILURE() << "the window \"" << title << "\" did not close";
    }

    // The test framework makes a new fixture for each test, so each has an error file of its own.
    TempDir errors;
};

}  // namespace

TEST_F(GraphicsOnScreen, AWaitForClickReceivesTheClickWhereTheMouseClicked) {
    auto process = launch("wait-for-click");
    const std::string window = windowNamed("click target");
    // Two different coordinates, so swapped axes would show. The output must repeat them relative
    // to the canvas, without the menu bar that clickAt adds.
    clickAt(window, 300, 200, 123, 45);
    Finished finished = process->finish();
    EXPECT_EQ(finished.output, "clicked 123 45 in the window\n") << errorText();
    EXPECT_TRUE(finished.exited && finished.status == 0);
}

TEST_F(GraphicsOnScreen, AButtonClickIsAnActionEventFromThatButton) {
    auto process = launch("button-action");
    const std::string window = windowNamed("buttons");
    // This first click must produce no action. The program reports a single event, and it has to
    // be the one from the second click.
    clickAt(window, 300, 200, 20, 150);
    clickAt(window, 300, 200, 210, 80);
    Finished finished = process->finish();
    EXPECT_EQ(finished.output, "action Cancel from Cancel\n") << errorText();
    EXPECT_TRUE(finished.exited && finished.status == 0);
}

TEST_F(GraphicsOnScreen, ATimerTicksAtItsDelayUntilStopped) {
    Finished finished = launch("timer-ticks")->finish();
    ASSERT_TRUE(finished.exited && finished.status == 0) << finished.output << errorText();
    // The last value starts at -1 so that one that was never read cannot pass for the expected 0.
    int ticks = 0, elapsed = 0, late = -1;
    // The result counts the conversions: 3 means that all numbers were found, including the one on
    // the second line.
    ASSERT_EQ(std::sscanf(finished.output.c_str(), "ticks %d in %d\nafter stop %d", &ticks,
                          &elapsed, &late),
              3)
        << finished.output;
    EXPECT_EQ(ticks, 5);
    // Five ticks 50 ms apart, the first 50 ms after the start.
    EXPECT_GE(elapsed, 200);
    EXPECT_LT(elapsed, 5000);
    EXPECT_EQ(late, 0);
}

TEST_F(GraphicsOnScreen, ClosingTheLastWindowEndsTheProgramWithStatusZero) {
    auto process = launch("close-windows");
    // Both windows have to be on the screen before the first is closed; otherwise the program
    // might be down to no window at all and end too early.
    windowNamed("first");
    windowNamed("second");
    // The program retitles the other window when it hears of the closing.
    closeWindow("first", 200, 150, [&] { return !findWindow("second alone", 3).empty(); });
    EXPECT_TRUE(process->running()) << "one window is still open";

    // Now the end of the process itself is the sign. The title and the canvas size are those of
    // the remaining window.
    closeWindow("second alone", 300, 200, [&] { return process->endsWithin(seconds(3)); });
    Finished finished = process->finish();
    EXPECT_TRUE(finished.exited) << errorText();
    EXPECT_EQ(finished.status, 0);
    EXPECT_THAT(finished.output, StartsWith("closed first\n"));
    EXPECT_THAT(finished.output, Not(HasSubstr("unknown")));
}

namespace {

// Where the squares of leaving-shapes are.
const int RED_X = 50, BLUE_X = 140, SQUARE_Y = 40;

}  // namespace

TEST_F(GraphicsOnScreen, AWindowLeftByTheProgramStaysAsTheUserLastSawItAndItsPictureSaysTheSame) {
    const struct {
        const char* mode;
        bool redStays;
    } cases[] = {{"deleted", false}, {"loop", false}, {"locals", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const HeadlessRun headless =
            runHeadless("leaving-shapes", {std::string("SHAPES=") + c.mode});
        ASSERT_EQ(headless.pictures.count("shapes"), 1u) << headless.errors;
        const Picture& snapshot = headless.pictures.at("shapes");
        EXPECT_EQ(snapshot.at(RED_X, SQUARE_Y), c.redStays ? RED : WHITE);
        EXPECT_EQ(snapshot.at(BLUE_X, SQUARE_Y), BLUE);

        std::vector<std::string> settings = screen().settings();
        settings.insert(settings.end(), {"QOBTRACE", "CPPFONT", "QOBSNAPSHOTS",
                                         "QOBCONSOLE=terminal", std::string("SHAPES=") + c.mode});
        Process process({program("leaving-shapes")}, settings, BACKEND_FOLDER,
                        errors.path + "/errors");
        // The program has ended; its window is still there, saying so.
        Finished finished = process.finish();
        EXPECT_TRUE(finished.exited && finished.status == 0) << errorText();
        const std::string window = windowNamed("shapes \\(finished\\)");
        ASSERT_NE(window, "");
        TempDir shot;
        // The frame may be shown a moment before it is painted, so the screen is
        // looked at again until it agrees or a generous bound has passed.
        Picture screenshot;
        int top = 0;
        const auto agrees = [&] {
            for (int x : {RED_X, BLUE_X}) {
                if (screenshot.at(x, top + SQUARE_Y) != snapshot.at(x, SQUARE_Y)) return false;
            }
            return true;
        };
        const auto deadline = std::chrono::steady_clock::now() + seconds(10);
        for (;;) {
            int status = -1;
            commandOutput("DISPLAY='" + screen().display + "' XAUTHORITY='" + screen().authority +
                              "' timeout 20 import -window " + window + " '" + shot.path +
                              "/screen.png'",
                          &status);
            ASSERT_EQ(status, 0) << "no screenshot";
            screenshot = decode({shot.path + "/screen.png"})[0];
            // The drawing area fills the frame below its menu bar.
            top = screenshot.height - snapshot.height;
            if (agrees() || std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(milliseconds(200));
        }
        for (int x : {RED_X, BLUE_X}) {
            EXPECT_EQ(hex(screenshot.at(x, top + SQUARE_Y)), hex(snapshot.at(x, SQUARE_Y)))
                << "at x " << x;
        }
        // Its frame goes a moment after the key.
        closeWindow("shapes \\(finished\\)", 200, 100, [&] {
            for (int i = 0; i < 25; i++) {
                if (findWindow("shapes \\(finished\\)", 1).empty()) return true;
                std::this_thread::sleep_for(milliseconds(200));
            }
            return false;
        });
        // The end of the commands came as the toolkit started for the window: it says nothing.
        EXPECT_EQ(errorText(), "");
    }
}

TEST_F(GraphicsOnScreen, AGraphicsProgramShowsNoConsoleWindowUntilItUsesTheConsole) {
    std::vector<std::string> settings = screen().settings();
    settings.insert(settings.end(),
                    {"QOBTRACE", "CPPFONT", "QOBSNAPSHOTS", "QOBCONSOLE=window", "SHAPES=locals"});
    Process process({program("leaving-shapes")}, settings, BACKEND_FOLDER, errors.path + "/errors");
    Finished finished = process.finish();
    EXPECT_TRUE(finished.exited && finished.status == 0) << errorText();
    EXPECT_NE(windowNamed("shapes \\(finished\\)"), "");
    EXPECT_EQ(findWindow("leaving-shapes.*", 1), "") << "a console window";
    // Ending at once, as the window opens, puts nothing on the error stream.
    EXPECT_EQ(errorText(), "");
}

TEST_F(GraphicsOnScreen, AProgramKilledByAFatalSignalSaysSoInItsConsoleWindow) {
    std::vector<std::string> settings = screen().settings();
    // A sanitizer's own handler would take the signal first.
    settings.insert(settings.end(), {"QOBTRACE", "CPPFONT", "QOBSNAPSHOTS", "QOBCONSOLE=window",
                                     "ASAN_OPTIONS=handle_segv=0"});
    Process process({program("crash")}, settings, BACKEND_FOLDER, errors.path + "/errors");
    Finished finished = process.finish();
    EXPECT_FALSE(finished.exited);
    EXPECT_EQ(finished.status, SIGSEGV);
    EXPECT_NE(windowNamed("crash \\(crashed: SIGSEGV\\)"), "");
}

namespace {

// A screen with a window manager whose windows have a close box: the button
// at the left of the title bar.
class CloseRule : public testing::Test {
protected:
    void SetUp() override {
        if (!onPath("java") || !onPath("xvfb-run") || !onPath("xdotool") || !onPath("twm") ||
            !onPath("xwininfo")) {
            GTEST_SKIP() << "needs java, xvfb-run, xdotool, twm and xwininfo";
        }
        if (!javaHasX11Toolkit()) GTEST_SKIP() << "the Java runtime has no X11 toolkit";
        ASSERT_FALSE(screen().display.empty()) << "no virtual screen";
    }

    static const VirtualScreen& screen() {
        static const TempDir folder;
        static const VirtualScreen instance([] {
            const std::string rc = folder.path + "/twmrc";
            writeFile(rc,
                      "NoDefaults\nRandomPlacement\nTitleFont \"fixed\"\nResizeFont \"fixed\"\n"
                      "MenuFont \"fixed\"\nIconFont \"fixed\"\nIconManagerFont \"fixed\"\n"
                      "LeftTitleButton \":delete\" = f.delete\n");
            return "twm -f " + rc;
        }());
        return instance;
    }

    std::string x(const std::string& command) const {
        return commandOutput("DISPLAY='" + screen().display + "' XAUTHORITY='" +
                             screen().authority + "' timeout 20 " + command + " 2>/dev/null");
    }

    // Where the window's client area is on the screen, and its height.
    void place(const std::string& window, int& left, int& top, int& height) const {
        std::istringstream info(x("xwininfo -id " + window));
        for (std::string line; std::getline(info, line);) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string key = trim(line.substr(0, colon));
            if (key == "Absolute upper-left X") left = std::stoi(line.substr(colon + 1));
            if (key == "Absolute upper-left Y") top = std::stoi(line.substr(colon + 1));
            if (key == "Height") height = std::stoi(line.substr(colon + 1));
        }
    }

    // Where the window is once the window manager has framed it: it shows first
    // where the program put it, and is moved into its frame a moment later, which
    // a loaded machine stretches. A framed window has its title bar above it.
    void settledPlace(const std::string& window, int& left, int& top, int& height) const {
        const auto deadline = steady_clock::now() + seconds(20);
        int lastLeft = -1, lastTop = -1, lastHeight = -1;
        for (;;) {
            place(window, left, top, height);
            const bool settled =
                top > 0 && left == lastLeft && top == lastTop && height == lastHeight;
            if (settled || steady_clock::now() >= deadline) return;
            lastLeft = left, lastTop = top, lastHeight = height;
            std::this_thread::sleep_for(milliseconds(200));
        }
    }

    static std::string trim(const std::string& text) {
        const size_t start = text.find_first_not_of(' ');
        return start == std::string::npos ? "" : text.substr(start);
    }

    TempDir folder;
};

}  // namespace

TEST_F(CloseRule, ClosingTheLastWindowOnTheScreenAndUnderAScriptGivesTheSameOutputFilesAndStatus) {
    const struct {
        const char* mode;
        const char* report;
    } programs[] = {
        {"loop", "You clicked 1 times\n"},
        {"pause", "the ball stopped\n"},
        {"drain", "the ball stopped\n"},
        // The drawing after the close ends the program before its second report.
        {"draws", "You clicked 1 times\n"},
    };
    // One click, then, a moment later, the window is closed: by the script, by its end, or by the
    // user.
    const char* const ways[] = {"script close", "script end", "close box", "File > Close",
                                "Ctrl+W"};
    for (const auto& p : programs) {
        for (const char* way : ways) {
            SCOPED_TRACE(std::string(p.mode) + ", " + way);
            const std::string result = folder.path + "/result.txt";
            std::remove(result.c_str());
            std::vector<std::string> settings = {"QOBTRACE",
                                                 "CPPFONT",
                                                 "QOBSNAPSHOTS",
                                                 "QOBCONSOLE=terminal",
                                                 std::string("CLOSE_RULE=") + p.mode,
                                                 "RESULT_FILE=" + result};
            const bool scripted = std::string(way).compare(0, 6, "script") == 0;
            if (scripted) {
                writeFile(folder.path + "/close.events", way == std::string("script close")
                                                             ? "click 10 10\nwait 100\nclose\n"
                                                             : "click 10 10\nwait 100\n");
                settings.insert(settings.end(),
                                {"DISPLAY", "QOBEVENTS=" + folder.path + "/close.events"});
            } else {
                settings.insert(settings.end(), {"QOBEVENTS", "DISPLAY=" + screen().display,
                                                 "XAUTHORITY=" + screen().authority});
            }
            Process process({program("close-rule")}, settings, BACKEND_FOLDER,
                            folder.path + "/errors");
            if (!scripted) {
                const std::string window = screen().findWindow("close rule", 20);
                ASSERT_NE(window, "") << "no window";
                int left = 0, top = 0, height = 0;
                settledPlace(window, left, top, height);
                // The drawing area fills the client area below the menu bar.
                const int canvasTop = top + height - 100;
                x("xdotool mousemove " + std::to_string(left + 10) + " " +
                  std::to_string(canvasTop + 10) + " click 1");
                if (way == std::string("close box")) {
                    x("xdotool mousemove " + std::to_string(left + 8) + " " +
                      std::to_string(top - 10) + " click 1");
                } else if (way == std::string("File > Close")) {
                    x("xdotool key alt+f");
                    x("xdotool key Up Return");
                } else {
                    x("xdotool key ctrl+w");
                }
            }
            Finished finished = process.finish();
            EXPECT_TRUE(finished.exited && finished.status == 0)
                << fileText(folder.path + "/errors");
            EXPECT_EQ(finished.output, p.report);
            EXPECT_EQ(fileText(result), p.report);
        }
    }
}

// A script's first action is played at the first pause, before the loop has polled
// once: the closing still reaches the poll after it.
TEST_F(CloseRule, AClosingDuringTheFirstPauseReachesThePollAfterIt) {
    writeFile(folder.path + "/close.events", "close\n");
    for (const char* mode : {"pause", "drain"}) {
        SCOPED_TRACE(mode);
        const std::string result = folder.path + "/result.txt";
        std::remove(result.c_str());
        Process process({program("close-rule")},
                        {"QOBTRACE", "CPPFONT", "QOBSNAPSHOTS", "DISPLAY", "QOBCONSOLE=terminal",
                         std::string("CLOSE_RULE=") + mode, "RESULT_FILE=" + result,
                         "QOBEVENTS=" + folder.path + "/close.events"},
                        BACKEND_FOLDER, folder.path + "/errors");
        Finished finished = process.finish();
        EXPECT_TRUE(finished.exited && finished.status == 0) << fileText(folder.path + "/errors");
        EXPECT_EQ(fileText(result), "the ball stopped\n");
    }
}
