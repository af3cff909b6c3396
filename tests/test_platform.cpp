/*
 * Drives the Platform calls with pipes in place of the back end and checks both directions of the
 * line protocol. A test puts answer lines in with reply(), makes a call, and uses sent() to see
 * what was written since the last look; the answer has to be there first, because the call reads
 * it before it returns. Event lines that come ahead of a result are queued as text, and the event
 * calls look in that queue before they ask the back end. Ids in the lines are object addresses,
 * which events turn back into pointers through tables shared by the whole process.
 */
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/internal/console.h"
#include "support/internal/events-parser.h"
#include "support/internal/platform.h"
#include "tests/pipe-fixture.h"
#include "tests/queued-events.h"

using namespace qob::detail;

namespace {

// Never dereferenced: the command set only writes addresses.
template <typename T>
T* at(std::uintptr_t address) {
    // The number given here is the id seen in the expected lines: at<GObject>(0x8b30) goes out as
    // "0x8b30".
    return reinterpret_cast<T*>(address);
}

// Also passed where an arc, a label or a button is meant, since a command writes the address and
// nothing about the object behind it.
GObject* const RECT = at<GObject>(0x8b30);
GObject* const COMPOUND = at<GObject>(0xa010);
GWindow* const WINDOW = at<GWindow>(0x9000);
GTimer* const TIMER = at<GTimer>(0xb0b0);
Sound* const SOUND = at<Sound>(0xc0de);

// Adds to the pipes the cleanup of the id tables and the helpers that look at unread answers,
// queued events and raised errors.
class PlatformTest : public PipeFixture {
protected:
    // The tables outlive a test, so an id left behind would still resolve in the next test of the
    // same process. The keys are the text forms of WINDOW, TIMER and RECT; many tests never enter
    // them, so removing an absent key has to be harmless.
    void TearDown() override {
        windowTable().remove("0x9000");
        timerTable().remove("0xb0b0");
        sourceTable().remove("0x8b30");
        PipeFixture::TearDown();
    }

    std::vector<std::string> queuedEvents() { return takeQueuedEvents(); }

    // Reply bytes that no call has read yet.
    int unread() {
        // FIONREAD counts the bytes waiting in the pipe without taking them. If the call fails, -1
        // stays, which matches neither of the counts a test expects.
        int bytes = -1;
        ioctl(replies[0], FIONREAD, &bytes);
        return bytes;
    }

    // Gives the message of the error an operation raises, or "no error" when it returns normally,
    // so that both outcomes can be compared as text. Other exception types pass through and fail
    // the test in the framework.
    std::string failureOf(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const ErrorException& e) {
            return e.getMessage();
        }
        return "no error";
    }

    // Refers to the one instance of the process, so whatever it keeps carries over from test to
    // test; only the fixture around it is new each time.
    Platform& platform = *getPlatform();
};

// Compares the pointers themselves: two equal but separate instances would fail.
TEST(GetPlatform, OneInstanceForTheWholeProcess) {
    EXPECT_NE(getPlatform(), nullptr);
    EXPECT_EQ(getPlatform(), getPlatform());
}

// No answer is put in, so a command in this table must return without reading one. The expected
// lines leave out the line end, which the loop adds.
TEST_F(PlatformTest, EveryCommandWithoutAnAnswer) {
    const struct {
        std::function<void()> operation;
        std::string line;
    } cases[] = {
        {[&] { platform.createGRect(RECT, 100, 50.5); }, "GRect.create(\"0x8b30\", 100, 50.5)"},
        {[&] { platform.createGRoundRect(RECT, 100, 50.5, 10); },
         "GRoundRect.create(\"0x8b30\", 100, 50.5, 10)"},
        {[&] { platform.createG3DRect(RECT, 100, 50.5, true); },
         "G3DRect.create(\"0x8b30\", 100, 50.5, true)"},
        {[&] { platform.createG3DRect(RECT, 100, 50.5, false); },
         "G3DRect.create(\"0x8b30\", 100, 50.5, false)"},
        {[&] { platform.createGOval(RECT, 30, 40); }, "GOval.create(\"0x8b30\", 30, 40)"},
        {[&] { platform.createGArc(RECT, 30, 40, 45, -270); },
         "GArc.create(\"0x8b30\", 30, 40, 45, -270)"},
        {[&] { platform.setStartAngle(RECT, 90); }, "GArc.setStartAngle(\"0x8b30\", 90)"},
        {[&] { platform.setSweepAngle(RECT, -45); }, "GArc.setSweepAngle(\"0x8b30\", -45)"},
        {[&] { platform.setFrameRectangle(RECT, 1, 2, 3, 4); },
         "GArc.setFrameRectangle(\"0x8b30\", 1, 2, 3, 4)"},
        {[&] { platform.createGLine(RECT, 0, 0, 10, 20); },
         "GLine.create(\"0x8b30\", 0, 0, 10, 20)"},
        {[&] { platform.setStartPoint(RECT, 5, 6); }, "GLine.setStartPoint(\"0x8b30\", 5, 6)"},
        {[&] { platform.setEndPoint(RECT, 7, 8); }, "GLine.setEndPoint(\"0x8b30\", 7, 8)"},
        {[&] { platform.createGLabel(RECT, "Hi there"); },
         "GLabel.create(\"0x8b30\", \"Hi there\")"},
        {[&] { platform.setLabel(RECT, ""); }, "GLabel.setLabel(\"0x8b30\", \"\")"},
        {[&] { platform.setFont(RECT, "SansSerif-18"); },
         "GLabel.setFont(\"0x8b30\", \"SansSerif-18\")"},
        {[&] { platform.createGPolygon(RECT); }, "GPolygon.create(\"0x8b30\")"},
        {[&] { platform.addVertex(RECT, -1.5, 2); }, "GPolygon.addVertex(\"0x8b30\", -1.5, 2)"},
        {[&] { platform.createGCompound(COMPOUND); }, "GCompound.create(\"0xa010\")"},
        {[&] { platform.add(COMPOUND, RECT); }, "GCompound.add(\"0xa010\", \"0x8b30\")"},
        {[&] { platform.remove(RECT); }, "GCompound.remove(\"0x8b30\")"},
        {[&] { platform.setLocation(RECT, 10, 20); }, "GObject.setLocation(\"0x8b30\", 10, 20)"},
        {[&] { platform.setSize(RECT, 3, 4); }, "GObject.setSize(\"0x8b30\", 3, 4)"},
        {[&] { platform.setColor(RECT, "#FF0000"); }, "GObject.setColor(\"0x8b30\", \"#FF0000\")"},
        {[&] { platform.setFillColor(RECT, ""); }, "GObject.setFillColor(\"0x8b30\", \"\")"},
        {[&] { platform.setFilled(RECT, true); }, "GObject.setFilled(\"0x8b30\", true)"},
        {[&] { platform.setLineWidth(RECT, 2.5); }, "GObject.setLineWidth(\"0x8b30\", 2.5)"},
        {[&] { platform.setVisible(RECT, false); }, "GObject.setVisible(\"0x8b30\", false)"},
        {[&] { platform.sendToFront(RECT); }, "GObject.sendToFront(\"0x8b30\")"},
        {[&] { platform.sendToBack(RECT); }, "GObject.sendToBack(\"0x8b30\")"},
        {[&] { platform.sendForward(RECT); }, "GObject.sendForward(\"0x8b30\")"},
        {[&] { platform.sendBackward(RECT); }, "GObject.sendBackward(\"0x8b30\")"},
        {[&] { platform.close(WINDOW); }, "GWindow.close(\"0x9000\")"},
        {[&] { platform.requestFocus(WINDOW); }, "GWindow.requestFocus(\"0x9000\")"},
        {[&] { platform.clear(WINDOW); }, "GWindow.clear(\"0x9000\")"},
        {[&] { platform.repaint(WINDOW); }, "GWindow.repaint(\"0x9000\")"},
        {[&] { platform.setWindowTitle(WINDOW, "Graphics"); },
         "GWindow.setTitle(\"0x9000\", \"Graphics\")"},
        {[&] { platform.draw(WINDOW, RECT); }, "GWindow.draw(\"0x9000\", \"0x8b30\")"},
        {[&] { platform.setVisible(WINDOW, true); }, "GWindow.setVisible(\"0x9000\", true)"},
        {[&] { platform.exitGraphics(); }, "GWindow.exitGraphics()"},
        {[&] { platform.startTimer(TIMER); }, "GTimer.startTimer(\"0xb0b0\")"},
        {[&] { platform.stopTimer(TIMER); }, "GTimer.stopTimer(\"0xb0b0\")"},
        {[&] { platform.deleteSound(SOUND); }, "Sound.delete(\"0xc0de\")"},
        {[&] { platform.playSound(SOUND); }, "Sound.play(\"0xc0de\")"},
        {[&] { platform.startSound(SOUND); }, "startSound(\"0xc0de\")"},
        {[&] { platform.stopSound(SOUND); }, "stopSound(\"0xc0de\")"},
    };
    // Looking at the output after each operation ties a missing, extra or misspelt line to its own
    // case instead of shifting the ones after it.
    for (const auto& c : cases) {
        c.operation();
        EXPECT_EQ(sent(), c.line + "\n");
    }
}

// A stream writes six significant digits by default and turns to an exponent once the value needs
// more places before the point: 999999.4 gives 999999, 1e6 gives 1e+06 and 1234567 gives
// 1.23457e+06. Whole numbers follow the same rule, and negative zero keeps its sign.
TEST_F(PlatformTest, RealsInTheDefaultStreamFormat) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100, "100"},
        {12.5, "12.5"},
        {1.0 / 3, "0.333333"},
        {1234567, "1.23457e+06"},
        {-0.25, "-0.25"},
        {0, "0"},
        {1e-7, "1e-07"},
        {999999.4, "999999"},
        {123456.75, "123457"},
        {2.5e300, "2.5e+300"},
        {999999, "999999"},
        {-999999, "-999999"},
        {1e6, "1e+06"},
        {-0.0, "-0"},
        {-7, "-7"},
        {-1e6, "-1e+06"},
    };
    for (const auto& c : cases) {
        // One value fills both arguments, so width and height are each checked for the same text.
        platform.setSize(RECT, c.value, c.value);
        EXPECT_EQ(sent(),
                  std::string("GObject.setSize(\"0x8b30\", ") + c.text + ", " + c.text + ")\n");
        // Checks the table itself against a real stream, so that the expected texts cannot drift
        // from the format they stand for.
        std::ostringstream stream;
        stream << c.value;
        EXPECT_EQ(stream.str(), c.text);
    }
}

// Uses a real stack address besides the made-up ones, so that a full-length pointer is covered
// too.
TEST_F(PlatformTest, IdsAreAddressesAsAStreamWritesThem) {
    int local = 0;
    std::ostringstream address;
    // The cast picks the stream's pointer output, which is the form the ids must have.
    address << static_cast<const void*>(&local);
    platform.sendToFront(reinterpret_cast<GObject*>(&local));
    EXPECT_EQ(sent(), "GObject.sendToFront(\"" + address.str() + "\")\n");

    // A null pointer goes out as "0", without the 0x of other ids, both for the compound of a new
    // window and for an object to draw.
    platform.createGWindow(WINDOW, 1, 2, nullptr);
    platform.draw(WINDOW, nullptr);
    platform.setColor(at<GObject>(0xabcdef0), "red");
    EXPECT_EQ(sent(),
              "GWindow.create(\"0x9000\", 1, 2, \"0\")\n"
              "GWindow.draw(\"0x9000\", \"0\")\n"
              "GObject.setColor(\"0xabcdef0\", \"red\")\n");
}

// Quotes and backslashes are not escaped, so a text may hold a quote in its middle or end in a
// backslash right before the closing quote. A line end inside a text becomes a blank, because each
// command is one line and the rest would be read as another command.
TEST_F(PlatformTest, TextsGoOutUnchangedButStayOnOneLine) {
    platform.setWindowTitle(WINDOW, "say \"hi\" \\ C:\\dir\\");
    platform.setLabel(RECT, "two\nlines");
    EXPECT_EQ(sent(),
              "GWindow.setTitle(\"0x9000\", \"say \"hi\" \\ C:\\dir\\\")\n"
              "GLabel.setLabel(\"0x8b30\", \"two lines\")\n");
}

// An event carries its window as an id and finds the pointer in windowTable, so creating must
// enter the window and deleting must take it out.
TEST_F(PlatformTest, WindowIsKnownToEventsBetweenCreateAndDelete) {
    platform.createGWindow(WINDOW, 500, 300, COMPOUND);
    EXPECT_EQ(sent(), "GWindow.create(\"0x9000\", 500, 300, \"0xa010\")\n");
    EXPECT_EQ(windowTable().get("0x9000"), WINDOW);
    EXPECT_EQ(GMouseEvent(parsed("mouseClicked(\"0x9000\", 1, 2, 3)")).getGWindow(), WINDOW);

    platform.deleteGWindow(WINDOW);
    EXPECT_EQ(sent(), "GWindow.delete(\"0x9000\")\n");
    EXPECT_EQ(windowTable().get("0x9000"), nullptr);
    // The same event text is parsed anew after the delete and now yields null, not a pointer to a
    // window that is gone.
    EXPECT_EQ(GMouseEvent(parsed("mouseClicked(\"0x9000\", 1, 2, 3)")).getGWindow(), nullptr);
}

// The table entry and the command are separate matters: the first delete removes the entry, the
// second finds none and still writes its line.
TEST_F(PlatformTest, TimerEntryLeavesOnceAndEveryDeleteIsSent) {
    platform.createTimer(TIMER, 250);
    EXPECT_EQ(sent(), "GTimer.create(\"0xb0b0\", 250)\n");
    EXPECT_EQ(GTimerEvent(parsed("timerTicked(\"0xb0b0\", 7)")).getGTimer(), TIMER);

    platform.deleteTimer(TIMER);
    platform.deleteTimer(TIMER);
    EXPECT_EQ(sent(), "GTimer.deleteTimer(\"0xb0b0\")\nGTimer.deleteTimer(\"0xb0b0\")\n");
    EXPECT_EQ(timerTable().get("0xb0b0"), nullptr);
}

// A button is entered in sourceTable when it is created, which is how an action event with its id
// finds the object.
TEST_F(PlatformTest, ButtonIsTheSourceOfItsActionsUntilDeleted) {
    platform.createGButton(RECT, "OK");
    EXPECT_EQ(sent(), "GButton.create(\"0x8b30\", \"OK\")\n");
    EXPECT_EQ(GActionEvent(parsed("actionPerformed(\"0x8b30\", \"OK\", 9)")).getSource(), RECT);

    platform.deleteGObject(RECT);
    // COMPOUND was never entered as a source here; its delete goes out all the same.
    platform.deleteGObject(COMPOUND);
    EXPECT_EQ(sent(), "GObject.delete(\"0x8b30\")\nGObject.delete(\"0xa010\")\n");
    EXPECT_EQ(sourceTable().get("0x8b30"), nullptr);
}

// A status call reads lines until a result comes. Events on the way are queued, "ok" lets the call
// return, and any other text is raised as the error's message.
TEST_F(PlatformTest, StatusAnswersQueueEventsAndRaiseAnythingButOk) {
    reply("event:mouseMoved(\"0x9000\", 1, 10, 20)\nresult:ok\n");
    platform.pause(500);
    EXPECT_EQ(sent(), "GTimer.pause(500)\n");
    EXPECT_EQ(queuedEvents(), std::vector<std::string>{"GMouseEvent:MOUSE_MOVED(10, 20)"});

    reply("result:ok\n");
    platform.createSound(SOUND, "ding.wav");
    EXPECT_EQ(sent(), "Sound.create(\"0xc0de\", \"ding.wav\")\n");

    // Both answers are put in at once and each call takes one. The second is in capitals and so
    // counts as a failure: the comparison with "ok" is exact, and the message raised is "OK".
    reply("result:Cannot open ding.wav\nresult:OK\n");
    EXPECT_EQ(failureOf([&] { platform.createSound(SOUND, "ding.wav"); }), "Cannot open ding.wav");
    EXPECT_EQ(failureOf([&] { platform.pause(0.5); }), "OK");
    EXPECT_EQ(sent(), "Sound.create(\"0xc0de\", \"ding.wav\")\nGTimer.pause(0.5)\n");
}

// The text after "result:" is turned into a number, and blanks around it are allowed: " 3.5 "
// gives 3.5.
TEST_F(PlatformTest, NumberAnswers) {
    reply("result:12\nresult: 3.5 \nresult:1440\nresult:900\n");
    EXPECT_EQ(platform.getFontAscent(RECT), 12);
    EXPECT_EQ(platform.getFontDescent(RECT), 3.5);
    EXPECT_EQ(platform.getScreenWidth(), 1440);
    EXPECT_EQ(platform.getScreenHeight(), 900);
    EXPECT_EQ(sent(),
              "GLabel.getFontAscent(\"0x8b30\")\n"
              "GLabel.getFontDescent(\"0x8b30\")\n"
              "GWindow.getScreenWidth()\n"
              "GWindow.getScreenHeight()\n");

    // An answer that is no number is raised as a conversion error that quotes the text received.
    reply("result:wide\n");
    EXPECT_EQ(failureOf([&] { platform.getScreenWidth(); }),
              "stringToReal: Illegal floating-point format (wide)");
}

TEST_F(PlatformTest, LabelBoundsAreParsedFromARectangleText) {
    reply("result:GRectangle(0, -14.5, 57, 18)\n");
    EXPECT_EQ(platform.getGLabelBounds(RECT), GRectangle(0, -14.5, 57, 18));
    EXPECT_EQ(sent(), "GLabel.getGLabelBounds(\"0x8b30\")\n");

    // Two ways to fail: another type's name in front, and a coordinate that is no number.
    reply("result:GDimension(57, 18)\nresult:GRectangle(0, x, 57, 18)\n");
    EXPECT_EQ(failureOf([&] { platform.getGLabelBounds(RECT); }),
              "Found \"GDimension\" when expecting \"GRectangle\"");
    // Checks only that an error is raised, leaving its wording free.
    EXPECT_NE(failureOf([&] { platform.getGLabelBounds(RECT); }), "no error");
}

// One answer serves two purposes: a text that begins with GDimension is the size of the image, and
// other text is the reason why it could not be loaded.
TEST_F(PlatformTest, ImageSizeOrTheBackEndsComplaint) {
    reply("result:GDimension(64, 48)\n");
    EXPECT_EQ(platform.createGImage(RECT, "cat.png"), GDimension(64, 48));
    EXPECT_EQ(sent(), "GImage.create(\"0x8b30\", \"cat.png\")\n");

    // The second answer has a blank before GDimension, so it is not taken for a size and comes
    // back whole as the error, blank included. Number answers are more lenient.
    reply("result:Can't read image file cat.png\nresult: GDimension(64, 48)\n");
    EXPECT_EQ(failureOf([&] { platform.createGImage(RECT, "cat.png"); }),
              "Can't read image file cat.png");
    EXPECT_EQ(failureOf([&] { platform.createGImage(RECT, "cat.png"); }), " GDimension(64, 48)");
}

// Blanks belong to a file name and must survive, so nothing is trimmed. An empty answer gives an
// empty string and raises no error.
TEST_F(PlatformTest, FileDialogReturnsTheAnswerAsItStands) {
    reply("result: my file.txt\nresult:\n");
    EXPECT_EQ(platform.openFileDialog("Open file", "load", "."), " my file.txt");
    EXPECT_EQ(platform.openFileDialog("Save as", "save", "/tmp"), "");
    EXPECT_EQ(sent(),
              "File.openFileDialog(\"Open file\", \"load\", \".\")\n"
              "File.openFileDialog(\"Save as\", \"save\", \"/tmp\")\n");
}

TEST_F(PlatformTest, WaitForEventAsksUntilAnEventArrives) {
    // The first answer brings no event, so the call asks again; the second has an event ahead of
    // its result. That makes two requests for one wait.
    reply("result:\nevent:keyTyped(\"0x9000\", 1, 97, 65)\nresult:\n");
    GEvent event;
    platform.waitForEvent(event);
    // The character comes from the first of the last two numbers: 97 is 'a'.
    EXPECT_EQ(event.toString(), "GKeyEvent:KEY_TYPED('a')");
    EXPECT_EQ(sent(), "GEvent.waitForEvent()\nGEvent.waitForEvent()\n");

    // A queued event is taken without a word to the back end.
    eventLines().enqueue("mouseMoved(\"0x9000\", 1, 10, 20)");
    // The queue holds the lines as they came, without "event:", and they are parsed when taken.
    platform.waitForEvent(event);
    EXPECT_EQ(event.toString(), "GMouseEvent:MOUSE_MOVED(10, 20)");
    EXPECT_EQ(sent(), "");
}

TEST_F(PlatformTest, GetNextEventPollsOnce) {
    // Starts with a known event, to show below that a poll without success leaves the caller's
    // event as it was.
    GEvent event = parsed("mouseMoved(\"0x9000\", 1, 10, 20)");
    reply("result:\n");
    EXPECT_FALSE(platform.getNextEvent(event));
    EXPECT_EQ(sent(), "GEvent.getNextEvent()\n");
    EXPECT_EQ(event.toString(), "GMouseEvent:MOUSE_MOVED(10, 20)");

    // The event arrives within the answer to this very poll and is returned at once, not kept for
    // the next call.
    reply("event:keyTyped(\"0x9000\", 1, 97, 65)\nresult:\n");
    EXPECT_TRUE(platform.getNextEvent(event));
    EXPECT_EQ(event.toString(), "GKeyEvent:KEY_TYPED('a')");
    EXPECT_EQ(sent(), "GEvent.getNextEvent()\n");

    // With an event already queued the poll succeeds without a request, as the empty output shows.
    eventLines().enqueue("timerTicked(\"0xb0b0\", 5)");
    EXPECT_TRUE(platform.getNextEvent(event));
    EXPECT_EQ(event.getEventClass(), TIMER_EVENT);
    EXPECT_EQ(sent(), "");
}

// The reaction to a closed window belongs to taking the event, not to receiving it: during the
// pause the line is merely queued, and GWindow.close is sent when takeEvent reaches it.
TEST_F(PlatformTest, AWindowClosedInTheBackEndIsClosedHereAsTheEventIsTaken) {
    // Entered by hand, so that the id resolves without a create command in the output.
    windowTable().put("0x9000", WINDOW);
    reply("event:windowClosed(\"0x9000\", 1)\nevent:windowClosed(\"0x1\", 2)\nresult:ok\n");
    platform.pause(10);
    EXPECT_EQ(sent(), "GTimer.pause(10)\n");

    GEvent event;
    ASSERT_TRUE(takeEvent(event));
    EXPECT_EQ(sent(), "GWindow.close(\"0x9000\")\n");
    // The event still leads to its window after the close, so a program can tell which one it was.
    EXPECT_EQ(GWindowEvent(event).getGWindow(), WINDOW);
    // An id with no window closes nothing.
    ASSERT_TRUE(takeEvent(event));
    EXPECT_EQ(sent(), "");
    EXPECT_FALSE(takeEvent(event));
}

// Only a click or an action ends the wait. Presses and releases do not count, and events passed
// over are lost to later calls.
TEST_F(PlatformTest, WaitForClickDropsEverythingBeforeAClickOrAnAction) {
    for (const char* line : {"keyTyped(\"0x9000\", 1, 97, 65)", "mousePressed(\"0x9000\", 2, 1, 1)",
                             "focusGained(\"0x9000\", 3)", "mouseReleased(\"0x9000\", 4, 1, 1)",
                             "timerTicked(\"0xb0b0\", 5)", "mouseClicked(\"0x9000\", 6, 1, 2)",
                             "actionPerformed(\"0x8b30\", \"OK\", 7)"}) {
        eventLines().enqueue(line);
    }
    GEvent event;
    // The first call drops the five lines before mouseClicked and stops there; the action behind
    // it stays queued, so the second call finds it without asking.
    platform.waitForClick(event);
    EXPECT_EQ(event.toString(), "GMouseEvent:MOUSE_CLICKED(1, 2)");
    platform.waitForClick(event);
    EXPECT_EQ(event.getEventClass(), ACTION_EVENT);
    EXPECT_EQ(GActionEvent(event).getActionCommand(), "OK");
    EXPECT_EQ(sent(), "");

    // Drops what an answer brings as well, and asks again.
    reply(
        "event:mouseMoved(\"0x9000\", 8, 1, 1)\nresult:\nresult:\n"
        "event:mouseClicked(\"0x9000\", 9, 3, 4)\nresult:\n");
    // Three rounds: the first answer brings a mouse move, which is dropped, the second brings
    // nothing, and the third brings the click. Hence three requests.
    platform.waitForClick(event);
    EXPECT_EQ(event.toString(), "GMouseEvent:MOUSE_CLICKED(3, 4)");
    EXPECT_EQ(sent(), "GEvent.waitForClick()\nGEvent.waitForClick()\nGEvent.waitForClick()\n");
    EXPECT_TRUE(eventLines().isEmpty());
}

// The back end's tests feed it the command lines of this file, in order, and
// check that each parses and gets the answer given ("none", "status" or
// "result"); here the program must write exactly those lines and wait for an
// answer exactly where the file says so.
struct WireCommand {
    std::string answer;
    std::string line;
};

// Reads the list into pairs of expected answer and command line, keeping the order of the file, on
// which the test below relies.
std::vector<WireCommand> wireCommands() {
    std::string here = __FILE__;
    // The path starts from the directory of this source file as the compiler was given it. If that
    // name has no slash, rfind gives npos, npos + 1 wraps to 0, and the path starts from the
    // working directory.
    std::string path = here.substr(0, here.rfind('/') + 1) + "../backend/tests/wire/commands.txt";
    std::ifstream file(path);
    // An ASSERT would need a function that returns void. After a failure here the list is empty,
    // and the size check in the test stops the run.
    EXPECT_TRUE(file) << "cannot read " << path;
    std::vector<WireCommand> commands;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Only the first blank separates the two parts, so blanks within the command stay: "none
        // GWindow.clear("0x9000")" splits into "none" and the rest. A line without a blank would
        // land whole in both fields.
        size_t blank = line.find(' ');
        commands.push_back({line.substr(0, blank), line.substr(blank + 1)});
    }
    return commands;
}

// The table and the file are matched by position, so a command added to one needs its counterpart
// at the same place in the other. The cases share one process and run in order, and some rely on
// what earlier ones left.
TEST_F(PlatformTest, EveryCommandAsTheBackEndKnowsIt) {
    // These objects have addresses of their own because the file describes a coherent scene; each
    // number has to equal the id written there.
    GObject* const ROUND_RECT = at<GObject>(0x8b40);
    GObject* const RAISED_RECT = at<GObject>(0x8b50);
    GObject* const OVAL = at<GObject>(0x8b60);
    GObject* const ARC = at<GObject>(0x8b70);
    GObject* const LINE = at<GObject>(0x8b80);
    GObject* const LABEL = at<GObject>(0x8b90);
    GObject* const IMAGE = at<GObject>(0x8ba0);
    GObject* const POLYGON = at<GObject>(0x8bb0);
    // TearDown does not remove this id; the deleteGObject(BUTTON) case near the end of the table
    // takes its source entry out.
    GObject* const BUTTON = at<GObject>(0x9c40);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The event comes before the result, as in a real answer. The wait that reads it also takes
    // the event, so the queue is empty for the getNextEvent case that follows; an event left over
    // would keep that case from writing its command.
    const char* const click = "event:mouseClicked(\"0x9000\", 1, 2, 3)\nresult:\n";
    GEvent event;
    const struct {
        std::function<void()> operation;
        // The back end's answer; empty where the program must not wait.
        const char* reply;
    } cases[] = {
        {[] { setConsoleFont("Monospaced-bold-16"); }, ""},
        {[] { setConsoleSize(1234567, 0.5); }, ""},
        {[] { putConsole("say \"hi\", (twice) \\ C:\\dir\\"); }, ""},
        {[] { putConsole("\")"); }, ""},
        {[] { putConsole(""); }, ""},
        {[] { endLineConsole(); }, ""},
        {[] { putConsoleError("Error: say \"hi\" \\ (now)"); }, ""},
        {[] { getConsole(); }, "result:typed\n"},
        {[] { tellEnding(3); }, ""},
        {[&] { platform.createGCompound(COMPOUND); }, ""},
        {[&] { platform.createGWindow(WINDOW, 500, 300, COMPOUND); }, ""},
        {[&] { platform.setWindowTitle(WINDOW, "Title \"x\", (y)\\"); }, ""},
        {[&] { platform.setVisible(WINDOW, true); }, ""},
        {[&] { platform.createGRect(RECT, 100, 50.5); }, ""},
        {[&] { platform.createGRoundRect(ROUND_RECT, 1.0 / 3, 1234567, 10); }, ""},
        {[&] { platform.createG3DRect(RAISED_RECT, 100, 50.5, true); }, ""},
        {[&] { platform.createGOval(OVAL, 1e-7, 2.5e300); }, ""},
        {[&] { platform.createGArc(ARC, 80, 40.5, -45, 999999.5); }, ""},
        {[&] { platform.setStartAngle(ARC, -0.0); }, ""},
        {[&] { platform.setSweepAngle(ARC, 123456.75); }, ""},
        {[&] { platform.setFrameRectangle(ARC, -1.5, -2, 3, 4); }, ""},
        {[&] { platform.createGLine(LINE, 0, 0, -10, 20); }, ""},
        {[&] { platform.setStartPoint(LINE, 5, 6); }, ""},
        {[&] { platform.setEndPoint(LINE, -7, 8e-5); }, ""},
        {[&] { platform.createGLabel(LABEL, "f(x, y) = \"x\", \\n caf\xc3\xa9"); }, ""},
        {[&] { platform.setLabel(LABEL, "two\nlines"); }, ""},
        {[&] { platform.setFont(LABEL, "Serif-bold-20"); }, ""},
        {[&] { platform.getFontAscent(LABEL); }, "result:14.5\n"},
        {[&] { platform.getFontDescent(LABEL); }, "result:3\n"},
        {[&] { platform.getGLabelBounds(LABEL); }, "result:GRectangle(-5, -14.5, 57, 18)\n"},
        {[&] { platform.createGImage(IMAGE, "pics/a, \"b\" (1).png"); },
         "result:GDimension(64, 48)\n"},
        {[&] { platform.createGPolygon(POLYGON); }, ""},
        {[&] { platform.addVertex(POLYGON, -1.5, 2); }, ""},
        {[&] { platform.createGButton(BUTTON, "Go \"now\", (fast)"); }, ""},
        {[&] { platform.add(COMPOUND, RECT); }, ""},
        {[&] { platform.add(COMPOUND, LINE); }, ""},
        {[&] { platform.add(COMPOUND, BUTTON); }, ""},
        {[&] { platform.remove(LINE); }, ""},
        {[&] { platform.setLocation(RECT, -inf, nan); }, ""},
        {[&] { platform.setLocation(RECT, 10, 20); }, ""},
        {[&] { platform.setSize(RECT, 3, 4); }, ""},
        {[&] { platform.setColor(RECT, "#FF0000"); }, ""},
        {[&] { platform.setColor(RECT, "#80FF0000"); }, ""},
        {[&] { platform.setFillColor(RECT, ""); }, ""},
        {[&] { platform.setFilled(RECT, true); }, ""},
        {[&] { platform.setLineWidth(RECT, 0.25); }, ""},
        {[&] { platform.setVisible(RECT, false); }, ""},
        {[&] { platform.sendToFront(RECT); }, ""},
        {[&] { platform.sendToBack(RECT); }, ""},
        {[&] { platform.sendForward(RECT); }, ""},
        {[&] { platform.sendBackward(RECT); }, ""},
        {[&] { platform.requestFocus(WINDOW); }, ""},
        {[&] { platform.draw(WINDOW, OVAL); }, ""},
        {[&] { platform.clear(WINDOW); }, ""},
        {[&] { platform.repaint(WINDOW); }, ""},
        {[&] { platform.getScreenWidth(); }, "result:1280\n"},
        {[&] { platform.getScreenHeight(); }, "result:1024\n"},
        {[&] { platform.createTimer(TIMER, 16.5); }, ""},
        {[&] { platform.startTimer(TIMER); }, ""},
        {[&] { platform.stopTimer(TIMER); }, ""},
        {[&] { platform.deleteTimer(TIMER); }, ""},
        {[&] { platform.pause(1.5); }, "result:ok\n"},
        {[&] { platform.createSound(SOUND, "sounds/ding, \"dong\".wav"); }, "result:ok\n"},
        {[&] { platform.playSound(SOUND); }, ""},
        {[&] { platform.startSound(SOUND); }, ""},
        {[&] { platform.stopSound(SOUND); }, ""},
        {[&] { platform.deleteSound(SOUND); }, ""},
        {[&] { platform.waitForEvent(event); }, click},
        {[&] { platform.getNextEvent(event); }, "result:\n"},
        {[&] { platform.waitForClick(event); }, click},
        {[&] { platform.openFileDialog("Open \"it\", now", "load", "pics/a, b"); }, "result:\n"},
        {[&] { platform.openFileDialog("Save", "save", ""); }, "result:\n"},
        {[&] { platform.scriptTypesConsoleLines(); }, "result:false\n"},
        {[&] { platform.exitGraphics(); }, ""},
        {[&] { platform.saveImage(WINDOW, "pics/window \"1\", (a).png"); }, "result:ok\n"},
        {[&] { platform.close(WINDOW); }, ""},
        {[&] { platform.deleteGObject(BUTTON); }, ""},
        {[&] { platform.deleteGObject(RECT); }, ""},
        {[&] { platform.deleteGWindow(WINDOW); }, ""},
    };
    std::vector<WireCommand> commands = wireCommands();
    // Must stop the test, because the loop uses one index for both lists.
    ASSERT_EQ(commands.size(), std::size(cases)) << "commands.txt and this table differ";
    // Bait for commands that must not wait: one that reads an answer by mistake takes this line,
    // and the count of unread bytes shows it.
    const std::string unanswered = "result:unread\n";
    for (size_t i = 0; i < commands.size(); i++) {
        SCOPED_TRACE(commands[i].line);
        // An empty reply in the table marks a command that must not wait.
        bool waits = *cases[i].reply != '\0';
        reply(waits ? cases[i].reply : unanswered);
        cases[i].operation();
        EXPECT_EQ(sent(), commands[i].line + "\n");
        // Holds the table against the file: "status" and "result" both mean waiting, and the two
        // are not told apart here.
        EXPECT_EQ(waits, commands[i].answer != "none");
        int left = unread();
        // A waiting command must have used up its whole answer, event lines included. For the
        // others the bait must be untouched, all 14 bytes of "result:unread\n".
        EXPECT_EQ(left, waits ? 0 : static_cast<int>(unanswered.size()));
        // Out of the way of the next case, as a later wait would take it.
        if (left > 0) getResult();
    }
}

}  // namespace
