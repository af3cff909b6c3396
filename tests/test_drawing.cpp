// The drawing tools as a program uses them, against the real back end
// without a display: what is drawn checked in the window's picture, the
// mouse and keys under an event script, and the sounds' errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/graphics-run.h"

using namespace graphics_run;
using testing::HasSubstr;

namespace {

// What one run leaves behind: finished carries the exit status and the output, errors the text of
// the file that took the program's error output.
struct ProgramRun {
    Finished finished;
    std::string errors;
};

class Drawing : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running too, so the tests need no check of
        // their own.
        if (!onPath("java")) GTEST_SKIP() << "no java on the path";
    }

    // Runs one of the drawing programs to its end with the given settings and input, and gathers
    // what it wrote. The input and the errors go through files in the test's folder.
    ProgramRun run(const std::string& program, const std::vector<std::string>& settings,
                   const std::string& input = "") {
        std::vector<std::string> all = {"DISPLAY",   "QOBTRACE",     "CPPFONT",
                                        "QOBEVENTS", "QOBSNAPSHOTS", "QOBCONSOLE=terminal"};
        all.insert(all.end(), settings.begin(), settings.end());
        // Written even when the input is empty, because Process is given this path in any case.
        writeFile(folder.path + "/input", input);
        ProgramRun result;
        {
            // Process lives only inside this block, so it is gone before the error file is read.
            Process process({std::string(DRAWING_PROGRAMS) + "/" + program}, all, BACKEND_FOLDER,
                            folder.path + "/errors", folder.path + "/input");
            result.finished = process.finish();
        }
        result.errors = fileText(folder.path + "/errors");
        return result;
    }

    // gtest builds a new fixture for each test, so the input, errors, scripts and pictures of one
    // test never meet those of another.
    TempDir folder;
};

// Takes one byte out of a colour: shift 16 is red, 8 is green and 0 is blue, so channel(0x663399,
// 8) is 0x33.
int channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Within a step or two of antialiasing and rounding of each channel.
testing::AssertionResult near(uint32_t actual, uint32_t expected) {
    // The channels are compared one by one, since in the whole number a single step of red would
    // count as 65536. Against 0x800080, 0x7F0080 passes and 0x840080, four steps off in red, does
    // not.
    for (int shift : {16, 8, 0}) {
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > 3) {
            return testing::AssertionFailure() << hex(actual) << " is not " << hex(expected);
        }
    }
    return testing::AssertionSuccess();
}

TEST_F(Drawing, WidthsWebColoursAndSeeThroughColoursAreDrawn) {
    const std::string shots = folder.path + "/shots";
    ProgramRun tools = run("tools", {"QOBSNAPSHOTS=" + shots});
    // Stops the test here when the program failed, as the steps below need the picture it should
    // have left.
    ASSERT_EQ(tools.finished.status, 0) << tools.errors;
    EXPECT_EQ(tools.finished.output,
              "blue meets glass: 1\ntouching meets beside: 0\nthick meets purple: 0\n");
    ASSERT_EQ(filesIn(shots), std::vector<std::string>{"tools-1-tools.png"});
    const Picture picture = decode({shots + "/tools-1-tools.png"})[0];
    ASSERT_EQ(picture.width, 240);
    // Widths are checked by points on both sides of an edge: the thick line at y 30 is still black
    // at 33 and gone at 37.
    const struct {
        int x, y;
        uint32_t rgb;
        const char* what;
    } pixels[] = {
        {60, 10, 0x000000, "the thin line"},
        {60, 13, 0xFFFFFF, "beside the thin line"},
        {60, 30, 0x000000, "the thick line"},
        {60, 33, 0x000000, "the thick line, 3 pixels off its middle"},
        {60, 37, 0xFFFFFF, "beside the thick line"},
        {145, 25, 0x663399, "a web colour by name"},
        {20, 70, 0x0000FF, "the blue square alone"},
        {40, 70, 0x800080, "half red over blue"},
        {30, 70, 0x800080, "the see-through outline, laid once with its inside"},
        {60, 70, 0xFF8080, "half red over white"},
        {90, 70, 0x228B22, "the window's thick outline, on its line"},
        {92, 70, 0x228B22, "the window's thick outline, 2 pixels in"},
        {95, 70, 0xFFFFFF, "inside the window's outline"},
        // Touching rectangles share no column: each shows over white alone.
        {48, 110, 0x8080FF, "the blue one's last column"},
        {52, 110, 0x80FF80, "the green one's first column"},
    };
    // The mixed values follow from an opacity of 0x80, about half: red over blue gives 0x800080
    // and red over white 0xFF8080. An outline painted apart from its inside would lay red twice
    // where they overlap, about 0xBF0040 over blue, and the point at (30, 70) would fail.
    for (const auto& p : pixels) EXPECT_TRUE(near(picture.at(p.x, p.y), p.rgb)) << p.what;
}

TEST_F(Drawing, TheMouseAndTheKeysHeldAreKeptFromTheEventsUnderAScript) {
    writeFile(folder.path + "/script.events",
              "clock scripted\nmove 50 60\nkey Left\nclick 5 6\nwait 100\nmove 70 80\n");
    ProgramRun hand = run("hand", {"QOBEVENTS=" + folder.path + "/script.events"});
    // One script line can make several events: a key gives a press and a release, a click gives a
    // move and three more. Presses and releases print the key code as a character, and the left
    // arrow's code 37 is '%'. The last move prints no event and shows only in the polled position.
    EXPECT_EQ(hand.finished.output,
              "GMouseEvent:MOUSE_MOVED(50, 60) mouse (50, 60) left 0\n"
              "GKeyEvent:KEY_PRESSED('%') mouse (50, 60) left 1\n"
              "GKeyEvent:KEY_RELEASED('%') mouse (50, 60) left 0\n"
              // The pointer moves to where it clicks, as a real one does.
              "GMouseEvent:MOUSE_MOVED(5, 6) mouse (5, 6) left 0\n"
              "GMouseEvent:MOUSE_PRESSED(5, 6) mouse (5, 6) left 0\n"
              "GMouseEvent:MOUSE_RELEASED(5, 6) mouse (5, 6) left 0\n"
              "GMouseEvent:MOUSE_CLICKED(5, 6) mouse (5, 6) left 0\n"
              "polled mouse (70, 80)\n")
        << hand.errors;
    EXPECT_EQ(hand.finished.status, 0) << hand.errors;
}

// A minimal WAV file: 16-bit mono samples of silence.
std::string wav(int samples) {
    // Writes a number low byte first, as WAV files have it, whatever the machine's own order:
    // little(8000, 4) is 40 1F 00 00 in hexadecimal.
    auto little = [](uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; i++) text += static_cast<char>((value >> (8 * i)) & 0xFF);
        return text;
    };
    // Two bytes for each sample, so 800 samples make 1600 bytes, a tenth of a second at 8000
    // samples a second. The size after "RIFF" is then 1636, since it counts the 44 header bytes
    // less the first eight.
    const uint32_t data = static_cast<uint32_t>(samples) * 2;
    return "RIFF" + little(36 + data, 4) + "WAVEfmt " + little(16, 4) + little(1, 2) +
           little(1, 2) + little(8000, 4) + little(16000, 4) + little(2, 2) + little(16, 2) +
           "data" + little(data, 4) + std::string(data, '\0');
}

TEST_F(Drawing, ASoundThatCannotBePlayedIsAClearErrorAndOneThatCanSaysNothing) {
    const std::string good = folder.path + "/beep.wav";
    const std::string words = folder.path + "/words.wav";
    writeFile(good, wav(800));
    // The name ends in .wav but the content is text, so the kind has to be told from the content
    // for the expected message to come.
    writeFile(words, "not a sound at all");
    // The paths reach the program on its input, one to a line, and each gets one line of output.
    // The status is still 0, so a sound that fails does not end the program, and the ones after it
    // are still tried.
    ProgramRun sounds =
        run("sounds", {}, good + "\n" + folder.path + "/missing.wav\n" + words + "\n");
    EXPECT_EQ(sounds.finished.output, "played " + good + "\n" + "Sound: cannot read \"" +
                                          folder.path + "/missing.wav\": no such file\n" +
                                          "Sound: cannot read \"" + words +
                                          "\": not a WAV, AIFF or AU file of a known kind\n");
    EXPECT_EQ(sounds.finished.status, 0);
    EXPECT_EQ(sounds.errors, "") << "a run without a display plays nothing and says nothing";
}

}  // namespace
