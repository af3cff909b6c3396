/*
 * Checks GWindow, its events and the free functions by the text they exchange with the back end:
 * reply() supplies the lines the back end would send, and sent() returns the commands written
 * since it was last called. Object ids are addresses and change from run to run, so transcript()
 * first turns them into names or letters. Tests often call sent() once after the set-up to drop
 * the creation commands. HandTest adds event lines for mouse and keys and checks when a query asks
 * the back end and when it uses what it already has.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/events.h"
#include "support/internal/events-parser.h"
#include "support/window.h"
#include "tests/pipe-fixture.h"
#include "tests/queued-events.h"

using namespace qob::detail;

namespace {

// Gives the same text the library uses as an object's id in commands and in the window table. The
// cast to void pointer makes the stream print the address for whatever type T is.
template <typename T>
std::string idOf(const T* object) {
    std::ostringstream id;
    id << static_cast<const void*>(object);
    return id.str();
}

// Keeps the order in which getObjectsAt delivers the objects, so a comparison checks the stacking
// as well as the hits.
std::vector<GObject*> objectsAt(const GWindow& gw, double x, double y) {
    std::vector<GObject*> found;
    for (GObject* gobj : gw.getObjectsAt(x, y)) found.push_back(gobj);
    return found;
}

class WindowTest : public PipeFixture {
protected:
    // The label takes effect when a transcript is made, so an object may be named after its
    // commands were sent. Naming a reused address replaces the old label.
    void name(const void* object, const std::string& label) { names[idOf(object)] = label; }

    // The commands sent since the last call, with the ids of named objects
    // replaced by their names and any other id by "A", "B", ... in order of
    // first mention, so that transcripts of temporary objects compare.
    std::string transcript() { return normalise(sent()); }

    std::string normalise(const std::string& text) {
        // Local to the call, so the letters start again at "A" for each transcript.
        std::map<std::string, std::string> others;
        std::string result;
        size_t last = 0;
        // Searching for the quote together with 0x leaves unquoted text alone. After a replacement
        // the search resumes at last, just behind the id.
        for (size_t at = text.find("\"0x"); at != std::string::npos; at = text.find("\"0x", last)) {
            size_t start = at + 1;
            // Starts two characters in, because the x of 0x is not among the digits and would end
            // the id at once. The min covers an id that runs to the end of the text, where the
            // search gives npos.
            size_t end =
                std::min(text.find_first_not_of("0123456789abcdef", start + 2), text.size());
            std::string found = text.substr(start, end - start);
            // Copies the text since the last id, opening quote included; the closing quote comes
            // along with the next piece.
            result += text.substr(last, start - last);
            if (names.count(found)) {
                result += names[found];
            } else {
                if (!others.count(found))
                    others[found] = std::string(1, static_cast<char>('A' + others.size()));
                result += others[found];
            }
            last = end;
        }
        return result + text.substr(last);
    }

    std::map<std::string, std::string> names;
};

// The compound is created before the window because the window's create command refers to it.
// setVisible is sent for hidden windows too, with false.
TEST_F(WindowTest, LifeOfAWindowInTheBackEndAndTheWindowTable) {
    const struct {
        std::function<GWindow*()> make;
        double width, height;
        bool visible;
    } cases[] = {
        {[] { return new GWindow(); }, 500, 300, true},
        {[] { return new GWindow(false); }, 500, 300, false},
        {[] { return new GWindow(640.5, 480); }, 640.5, 480, true},
        {[] { return new GWindow(20, 10, false); }, 20, 10, false},
    };
    for (const auto& c : cases) {
        GWindow* gw = c.make();
        name(gw, "W");
        std::string flag = c.visible ? "true" : "false";
        std::ostringstream size;
        size << c.width << ", " << c.height;
        EXPECT_EQ(transcript(),
                  "GCompound.create(\"A\")\n"
                  "GWindow.create(\"W\", " +
                      size.str() +
                      ", \"A\")\n"
                      "GWindow.setVisible(\"W\", " +
                      flag + ")\n");
        EXPECT_EQ(gw->getWidth(), c.width);
        EXPECT_EQ(gw->getHeight(), c.height);
        EXPECT_EQ(gw->isVisible(), c.visible);
        EXPECT_EQ(gw->getWindowTitle(), "");
        EXPECT_EQ(gw->getColor(), "#000000");
        // The id is taken while the window exists, since it is needed after the delete to check
        // that the table entry is gone.
        std::string id = idOf(gw);
        EXPECT_EQ(windowTable().get(id), gw);

        delete gw;
        // This is the whole output of the delete: no command for the compound follows.
        EXPECT_EQ(sent(), "GWindow.delete(\"" + id + "\")\n");
        EXPECT_EQ(windowTable().get(id), nullptr);
    }
}

TEST_F(WindowTest, WindowCommandsAndWhatTheyStore) {
    GWindow gw;
    sent();
    gw.setWindowTitle("Say \"hi\"");
    gw.setVisible(false);
    gw.requestFocus();
    gw.repaint();
    gw.clear();
    gw.close();
    name(&gw, "W");
    EXPECT_EQ(transcript(),
              "GWindow.setTitle(\"W\", \"Say \"hi\"\")\n"
              "GWindow.setVisible(\"W\", false)\n"
              "GWindow.requestFocus(\"W\")\n"
              "GWindow.repaint(\"W\")\n"
              "GWindow.clear(\"W\")\n"
              "GWindow.close(\"W\")\n");
    EXPECT_EQ(gw.getWindowTitle(), "Say \"hi\"");
    EXPECT_FALSE(gw.isVisible());
    // Closed in the back end, the handle still names the window.
    EXPECT_EQ(windowTable().get(idOf(&gw)), &gw);
}

TEST_F(WindowTest, ColourIsKeptInNormalFormAndNeverSent) {
    GWindow gw;
    sent();
    // Case and underscore do not matter in a colour name, and the getter returns the hexadecimal
    // form.
    gw.setColor("Light_Gray");
    EXPECT_EQ(gw.getColor(), "#BFBFBF");
    try {
        gw.setColor("bluish");
        ADD_FAILURE() << "no error";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.getMessage(), "setColor: Undefined color - bluish");
    }
    // The failed call above must leave the previous colour in place.
    EXPECT_EQ(gw.getColor(), "#BFBFBF");
    // A number becomes six upper-case digits, while -1 gives the empty string, meaning no colour
    // is set.
    gw.setColor(0x12ab34);
    EXPECT_EQ(gw.getColor(), "#12AB34");
    gw.setColor(-1);
    EXPECT_EQ(gw.getColor(), "");
    // Five setColor calls produce no command; the colour reaches the back end with the shapes
    // drawn later.
    EXPECT_EQ(sent(), "");
}

// A one-shot call creates a shape, sets it up, draws it and deletes it at once, so nothing stays
// in the window. Creation, colour and fill have to precede the draw command to affect it.
TEST_F(WindowTest, OneShotDrawingSendsATemporaryShapeInTheWindowColour) {
    GWindow gw;
    gw.setColor("RED");
    sent();
    name(&gw, "W");
    // Rectangles and ovals are created with their size alone and need a setLocation; a line
    // carries both end points in its create command.
    const std::string rect =
        "GRect.create(\"A\", 30, 40)\n"
        "GObject.setLocation(\"A\", 10, 20)\n"
        "GObject.setColor(\"A\", \"#FF0000\")\n";
    const std::string oval =
        "GOval.create(\"A\", 30, 40)\n"
        "GObject.setLocation(\"A\", 10, 20)\n"
        "GObject.setColor(\"A\", \"#FF0000\")\n";
    const std::string filled = "GObject.setFilled(\"A\", true)\n";
    const std::string drawn = "GWindow.draw(\"W\", \"A\")\nGObject.delete(\"A\")\n";
    const GRectangle bounds(10, 20, 30, 40);
    const struct {
        std::function<void()> operation;
        std::string commands;
    } cases[] = {
        {[&] { gw.drawLine(1, 2, 3.5, -4); },
         "GLine.create(\"A\", 1, 2, 3.5, -4)\nGObject.setColor(\"A\", \"#FF0000\")\n" + drawn},
        {[&] { gw.drawLine(GPoint(1, 2), GPoint(3.5, -4)); },
         "GLine.create(\"A\", 1, 2, 3.5, -4)\nGObject.setColor(\"A\", \"#FF0000\")\n" + drawn},
        {[&] { gw.drawRect(10, 20, 30, 40); }, rect + drawn},
        {[&] { gw.drawRect(bounds); }, rect + drawn},
        {[&] { gw.fillRect(10, 20, 30, 40); }, rect + filled + drawn},
        {[&] { gw.fillRect(bounds); }, rect + filled + drawn},
        {[&] { gw.drawOval(10, 20, 30, 40); }, oval + drawn},
        {[&] { gw.drawOval(bounds); }, oval + drawn},
        {[&] { gw.fillOval(10, 20, 30, 40); }, oval + filled + drawn},
        {[&] { gw.fillOval(bounds); }, oval + filled + drawn},
    };
    // Every case can expect "A" for its shape because each transcript starts its letters afresh.
    for (const auto& c : cases) {
        c.operation();
        EXPECT_EQ(transcript(), c.commands);
    }
}

TEST_F(WindowTest, OneShotShapesTakeTheWindowsLineWidthAndColour) {
    GWindow gw;
    // The three components become two hexadecimal digits each: 70 is 46, 130 is 82 and 180 is B4.
    gw.setColor(70, 130, 180);
    EXPECT_EQ(gw.getColor(), "#4682B4");
    gw.setLineWidth(3);
    EXPECT_EQ(gw.getLineWidth(), 3);
    // Zero is refused, and the width set before must survive the error.
    EXPECT_THROW(gw.setLineWidth(0), ErrorException);
    EXPECT_EQ(gw.getLineWidth(), 3);
    sent();
    name(&gw, "W");
    gw.drawLine(1, 2, 3, 4);
    // setLineWidth appears here because the window's width was set; shapes drawn with the default
    // width are sent without it.
    EXPECT_EQ(
        transcript(),
        "GLine.create(\"A\", 1, 2, 3, 4)\nGObject.setColor(\"A\", \"#4682B4\")\n"
        "GObject.setLineWidth(\"A\", 3)\nGWindow.draw(\"W\", \"A\")\nGObject.delete(\"A\")\n");
    // An eight-digit colour is passed on with all its digits.
    gw.setColor("#80FF0000");
    gw.fillRect(0, 0, 5, 5);
    EXPECT_EQ(
        transcript(),
        "GRect.create(\"A\", 5, 5)\nGObject.setLocation(\"A\", 0, 0)\n"
        "GObject.setColor(\"A\", \"#80FF0000\")\nGObject.setLineWidth(\"A\", 3)\n"
        "GObject.setFilled(\"A\", true)\nGWindow.draw(\"W\", \"A\")\nGObject.delete(\"A\")\n");
}

class HandTest : public WindowTest {
protected:
    // Each test starts right after an answer to a wait, with nothing queued.
    void SetUp() override {
        // The base set-up comes first because reply() below needs its pipe.
        WindowTest::SetUp();
        // An empty result means that no event is waiting, so getNextEvent returns at once. The
        // sent() after it removes that question from the record.
        reply("result:\n");
        GEvent e;
        getNextEvent(e);
        sent();
    }

    // Builds the line the back end would send, with the window's address as id, so that the event
    // finds its way to gw.
    std::string mouse(const GWindow& gw, int x, int y) {
        return "event:mouseMoved(\"" + idOf(&gw) + "\", 1, " + std::to_string(x) + ", " +
               std::to_string(y) + ")\n";
    }
    std::string key(const char* type, const GWindow& gw, int code) {
        return std::string("event:") + type + "(\"" + idOf(&gw) + "\", 2, 0, " +
               std::to_string(code) + ")\n";
    }
};

TEST_F(HandTest, AnEventLoopSeesTheHandAsOfTheEventItTookWithoutAsking) {
    GWindow gw;
    GWindow other;
    sent();
    // Before any mouse event the location is (-1, -1). Asking for it sends nothing, since the
    // set-up has just received an answer.
    EXPECT_EQ(gw.getMouseLocation(), GPoint(-1, -1));
    reply(mouse(gw, 10, 20) + key("keyPressed", gw, 'A') + key("keyPressed", other, 37) +
          mouse(gw, 30, 40) + key("keyReleased", gw, 'A') + "result:\n");
    GEvent e;
    ASSERT_TRUE(getNextEvent(e));
    // All five events arrived with the first answer, yet the location is the one from the event
    // just taken, not the later (30, 40).
    EXPECT_EQ(gw.getMouseLocation(), GPoint(10, 20));
    EXPECT_FALSE(gw.isKeyDown('A'));
    ASSERT_TRUE(getNextEvent(e));
    // Takes the other window's key press, the third event. Keys are kept per window, so 37 is down
    // in other and not in gw.
    ASSERT_TRUE(getNextEvent(e));
    EXPECT_TRUE(gw.isKeyDown('A'));
    // A letter key answers to both its upper-case and its lower-case code.
    EXPECT_TRUE(gw.isKeyDown('a'));
    EXPECT_FALSE(gw.isKeyDown(37));
    EXPECT_TRUE(other.isKeyDown(37));
    ASSERT_TRUE(getNextEvent(e));
    EXPECT_EQ(gw.getMouseX(), 30);
    EXPECT_EQ(gw.getMouseY(), 40);
    ASSERT_TRUE(getNextEvent(e));
    EXPECT_FALSE(gw.isKeyDown('A'));
    // One question served five events; the later calls were answered from the queue.
    EXPECT_EQ(sent(), "GEvent.getNextEvent()\n");
}

TEST_F(HandTest, AfterAPauseOneQuestionFetchesTheEventsAndLeavesThemToTheProgram) {
    GWindow gw;
    reply("result:ok\n" + mouse(gw, 5, 6) + key("keyPressed", gw, 39) + "result:\n");
    // The pause consumes result:ok and leaves the events unread. After it, the next query about
    // the hand asks the back end again.
    pause(20);
    sent();
    EXPECT_EQ(gw.getMouseLocation(), GPoint(5, 6));
    EXPECT_TRUE(gw.isKeyDown(RIGHT_ARROW_KEY));
    EXPECT_EQ(sent(), "GEvent.getNextEvent()\n");
    // The queries used both events without removing them, so the program can still take them.
    EXPECT_EQ(eventLines().size(), 2);

    // Taken later, they change nothing again: the release that came meanwhile holds.
    reply("result:ok\n" + key("keyReleased", gw, 39) + "result:\n");
    pause(20);
    EXPECT_FALSE(gw.isKeyDown(RIGHT_ARROW_KEY));
    GEvent e;
    // Takes the mouse move, the press and the release in that order, leaving the release in e for
    // the check below.
    for (int i = 0; i < 3; i++) ASSERT_TRUE(getNextEvent(e));
    EXPECT_EQ(GKeyEvent(e).getEventType(), KEY_RELEASED);
    EXPECT_FALSE(gw.isKeyDown(RIGHT_ARROW_KEY));
    EXPECT_EQ(gw.getMouseLocation(), GPoint(5, 6));
}

TEST_F(HandTest, AProgramThatOnlyAsksStillHearsTheKeys) {
    GWindow gw;
    reply(key("keyPressed", gw, ' ') + "result:\n");
    // No pause and no event loop here: the queries alone must at some point ask the back end. The
    // limit of 100 makes a failure end the test instead of looping forever.
    int questions = 0;
    while (!gw.isKeyDown(' ') && questions < 100) questions++;
    EXPECT_LT(questions, 100);
}

TEST_F(HandTest, AClosedWindowHoldsNoKeys) {
    GWindow gw;
    reply("result:ok\n" + key("keyPressed", gw, 'Q') + "event:windowClosed(\"" + idOf(&gw) +
          "\", 3)\nresult:\n");
    pause(1);
    // No release was sent for Q; closing the window is what lets go of the key.
    EXPECT_FALSE(gw.isKeyDown('Q'));
}

TEST_F(WindowTest, PolarLinesRunCounterclockwiseOnTheScreen) {
    GWindow gw;
    sent();
    name(&gw, "W");
    // Angles are in degrees and y grows downwards, so 90 degrees runs up the screen: y goes from
    // 100 to 100 - 50 = 50. The end point is returned, compared with a tolerance because of
    // rounding in the trigonometry.
    GPoint end = gw.drawPolarLine(100, 100, 50, 90);
    EXPECT_EQ(transcript(),
              "GLine.create(\"A\", 100, 100, 100, 50)\n"
              "GObject.setColor(\"A\", \"#000000\")\n"
              "GWindow.draw(\"W\", \"A\")\nGObject.delete(\"A\")\n");
    EXPECT_NEAR(end.getX(), 100, 1e-9);
    EXPECT_NEAR(end.getY(), 50, 1e-9);

    end = gw.drawPolarLine(GPoint(10, 10), 20, 180);
    EXPECT_NEAR(end.getX(), -10, 1e-9);
    EXPECT_NEAR(end.getY(), 10, 1e-9);
    EXPECT_EQ(transcript(),
              "GLine.create(\"A\", 10, 10, -10, 10)\n"
              "GObject.setColor(\"A\", \"#000000\")\n"
              "GWindow.draw(\"W\", \"A\")\nGObject.delete(\"A\")\n");
}

TEST_F(WindowTest, ObjectsGoIntoTheTopCompoundAndAreFoundFrontFirst) {
    GRect a(0, 0, 50, 50);
    GRect b(25, 25, 50, 50);
    GOval far(200, 200, 10, 10);
    sent();
    GWindow gw;
    // Kept as raw text, because the top compound's address becomes known only through
    // a.getParent() after the first add.
    std::string creation = sent();
    for (auto [object, label] :
         {std::pair<const void*, const char*>{&a, "a"}, {&b, "b"}, {&far, "far"}, {&gw, "W"}}) {
        name(object, label);
    }
    gw.add(&a);
    ASSERT_NE(a.getParent(), nullptr);
    name(a.getParent(), "top");
    EXPECT_EQ(normalise(creation),
              "GCompound.create(\"top\")\n"
              "GWindow.create(\"W\", 500, 300, \"top\")\n"
              "GWindow.setVisible(\"W\", true)\n");
    gw.add(&b);
    // Adding with coordinates moves the object first and then adds it, so far is found near (300,
    // 300) and no longer at its old place.
    gw.add(&far, 300, 300);
    EXPECT_EQ(transcript(),
              "GCompound.add(\"top\", \"a\")\n"
              "GCompound.add(\"top\", \"b\")\n"
              "GObject.setLocation(\"far\", 300, 300)\n"
              "GCompound.add(\"top\", \"far\")\n");

    // (40, 40) lies in both squares, and b, added later, is in front. (10, 10) is covered by a
    // alone.
    EXPECT_EQ(gw.getGObjectAt(40, 40), &b);
    EXPECT_EQ(gw.getGObjectAt(10, 10), &a);
    EXPECT_EQ(gw.getGObjectAt(305, 305), &far);
    EXPECT_EQ(gw.getGObjectAt(205, 205), nullptr);
    EXPECT_EQ(objectsAt(gw, 40, 40), (std::vector<GObject*>{&b, &a}));
    EXPECT_EQ(objectsAt(gw, 205, 205), std::vector<GObject*>{});
    // Changes the order, not the positions: a now wins at (40, 40), while (60, 60) still belongs
    // to b.
    b.sendToBack();
    EXPECT_EQ(gw.getGObjectAt(40, 40), &a);
    EXPECT_EQ(objectsAt(gw, 40, 40), (std::vector<GObject*>{&a, &b}));
    EXPECT_EQ(gw.getGObjectAt(60, 60), &b);

    gw.remove(&a);
    EXPECT_EQ(a.getParent(), nullptr);
    EXPECT_EQ(gw.getGObjectAt(10, 10), nullptr);
    EXPECT_EQ(transcript(), "GObject.sendToBack(\"b\")\nGCompound.remove(\"a\")\n");
}

TEST_F(WindowTest, DrawingPaintsWithoutAdding) {
    GRect r(5, 5);
    GWindow gw;
    sent();
    name(&r, "r");
    name(&gw, "W");
    gw.draw(&r);
    gw.draw(static_cast<const GObject*>(&r));
    gw.draw(static_cast<const GObject&>(r));
    // Drawing with coordinates really moves the object, as the setLocation shows, but does not
    // give it a parent.
    gw.draw(&r, 1, 2);
    gw.draw(r, 3, 4);
    EXPECT_EQ(transcript(),
              "GWindow.draw(\"W\", \"r\")\n"
              "GWindow.draw(\"W\", \"r\")\n"
              "GWindow.draw(\"W\", \"r\")\n"
              "GObject.setLocation(\"r\", 1, 2)\nGWindow.draw(\"W\", \"r\")\n"
              "GObject.setLocation(\"r\", 3, 4)\nGWindow.draw(\"W\", \"r\")\n");
    EXPECT_EQ(r.getParent(), nullptr);
    // r now stands at (3, 4), so a hit there would mean that drawing had added it to the window.
    EXPECT_EQ(gw.getGObjectAt(3, 4), nullptr);
}

TEST_F(WindowTest, ObjectsOutliveTheirWindowUntouched) {
    GRect r(10, 10);
    GRect s(10, 10);
    {
        GWindow gw;
        gw.add(&r);
        gw.add(&s);
        sent();
        name(&gw, "W");
    }
    // Deleting the window sends one command, with no removal of its objects. They keep the top
    // compound as parent, so it must outlive the window.
    EXPECT_EQ(transcript(), "GWindow.delete(\"W\")\n");
    GCompound* top = r.getParent();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(s.getParent(), top);
    // Still a working compound: the z-order move reaches the back end.
    r.sendToFront();
    // The front is the end of the element list: r was added first, at index 0, and moves to index
    // 1.
    EXPECT_EQ(top->getElement(1), &r);
    EXPECT_EQ(sent(), "GObject.sendToFront(\"" + idOf(&r) + "\")\n");
}

TEST_F(WindowTest, WindowClosedInTheBackEndIsClosedHereWhenTheProgramTakesTheEvent) {
    GWindow gw;
    name(&gw, "W");
    sent();
    // Met while waiting for an answer: queued, and nothing is done yet.
    reply("event:windowClosed(\"" + idOf(&gw) + "\", 1001)\nevent:windowResized(\"" + idOf(&gw) +
          "\", 1002)\nresult:ok\n");
    pause(10);
    EXPECT_EQ(transcript(), "GTimer.pause(10)\n");
    EXPECT_EQ(eventLines().size(), 2);

    GWindowEvent closed;
    waitForEvent(closed);
    // The close command goes out when the program takes the event. No question precedes it,
    // because the event was already queued.
    EXPECT_EQ(transcript(), "GWindow.close(\"W\")\n");
    EXPECT_EQ(closed.getEventType(), WINDOW_CLOSED);
    EXPECT_EQ(closed.getGWindow(), &gw);

    GWindowEvent resized;
    waitForEvent(resized);
    EXPECT_EQ(resized.getEventType(), WINDOW_RESIZED);
    // A resize event needs no action, so taking it sends nothing.
    EXPECT_EQ(sent(), "");
}

TEST_F(WindowTest, FreeFunctionsAskTheBackEnd) {
    // The answers are used up in call order: pause(250) skips over the timer event to ok, then
    // come width and height, and the last one belongs to pause(0.5).
    reply("event:timerTicked(\"0x1\", 5)\nresult:ok\nresult:1920\nresult:1080\nresult:late\n");
    pause(250);
    EXPECT_EQ(eventLines().size(), 1);
    EXPECT_EQ(getScreenWidth(), 1920);
    EXPECT_EQ(getScreenHeight(), 1080);
    EXPECT_EQ(sent(), "GTimer.pause(250)\nGWindow.getScreenWidth()\nGWindow.getScreenHeight()\n");
    try {
        pause(0.5);
        ADD_FAILURE() << "no error";
    } catch (const ErrorException& e) {
        // pause expects ok; other text in the result becomes the message of the error it throws.
        EXPECT_EQ(e.getMessage(), "late");
    }
}

TEST_F(WindowTest, ExitGraphicsEndsTheProcessWithZero) {
    // The call runs in a child process, so the test itself goes on after the exit and can read
    // what was sent.
    EXPECT_EXIT(exitGraphics(), testing::ExitedWithCode(0), "");
    // Written by the child the death test forked, into the same pipe.
    EXPECT_EQ(sent(), "GWindow.exitGraphics()\n");
}

}  // namespace
