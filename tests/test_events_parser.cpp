#include "support/events-parser.h"

#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/error.h"
#include "support/window.h"
#include "tests/pipe-fixture.h"

namespace {

// The tables hold these ids for the tests; the pointers are never followed.
GWindow* const WINDOW = reinterpret_cast<GWindow*>(0x8b30);
GObject* const BUTTON = reinterpret_cast<GObject*>(0x9c40);
GTimer* const TIMER = reinterpret_cast<GTimer*>(0xa000);

class ParseEventTest : public testing::Test {
protected:
    void SetUp() override {
        windowTable().put("0x8b30", WINDOW);
        sourceTable().put("0x9c40", BUTTON);
        timerTable().put("0xa000", TIMER);
    }
    void TearDown() override {
        windowTable().remove("0x8b30");
        sourceTable().remove("0x9c40");
        timerTable().remove("0xa000");
    }
};

std::string errorOf(const std::string& text) {
    try {
        parseEvent(text);
    } catch (const ErrorException& e) {
        return e.getMessage();
    }
    return "<no error>";
}

TEST_F(ParseEventTest, MouseEvents) {
    const struct {
        const char* text;
        MouseEventType type;
        GWindow* window;
        double x, y;
    } cases[] = {
        {"mousePressed(\"0x8b30\", 1000, 1, 2)", MOUSE_PRESSED, WINDOW, 1, 2},
        {"mouseReleased(\"0x8b30\", 1000, 1, 2)", MOUSE_RELEASED, WINDOW, 1, 2},
        {"mouseClicked(\"0x8b30\", 1000, 10.5, -20)", MOUSE_CLICKED, WINDOW, 10.5, -20},
        {"mouseMoved(\"0x8b30\", 1000, 0, 1e+06)", MOUSE_MOVED, WINDOW, 0, 1e6},
        {"mouseDragged(\"0x8b30\", 1000, - 3, -0.25)", MOUSE_DRAGGED, WINDOW, -3, -0.25},
        // An id with no window is no failure.
        {"mouseClicked(\"0x1234\", 1000, 1, 2)", MOUSE_CLICKED, nullptr, 1, 2},
        // Blanks anywhere between tokens, and text after the ")", change nothing.
        {"  mouseMoved (  \"0x8b30\"  ,1000,1 ,  2 )  and then 'rubbish", MOUSE_MOVED, WINDOW, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GMouseEvent e(parseEvent(c.text));
        ASSERT_TRUE(e);
        EXPECT_EQ(e.getEventType(), c.type);
        EXPECT_EQ(e.getEventTime(), 1000);
        EXPECT_EQ(e.getGWindow(), c.window);
        EXPECT_EQ(e.getX(), c.x);
        EXPECT_EQ(e.getY(), c.y);
    }
}

TEST_F(ParseEventTest, KeyEvents) {
    const struct {
        const char* text;
        KeyEventType type;
        char keyChar;
        int keyCode;
    } cases[] = {
        {"keyPressed(\"0x8b30\", 5, 0, 27)", KEY_PRESSED, 0, ESCAPE_KEY},
        {"keyReleased(\"0x8b30\", 5, 97, 65)", KEY_RELEASED, 'a', 65},
        {"keyTyped(\"0x8b30\", 5, 97, 65)", KEY_TYPED, 'a', 65},
        // The character travels as a signed byte.
        {"keyTyped(\"0x8b30\", 5, 200, 0)", KEY_TYPED, static_cast<char>(-56), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GKeyEvent e(parseEvent(c.text));
        ASSERT_TRUE(e);
        EXPECT_EQ(e.getEventType(), c.type);
        EXPECT_EQ(e.getEventTime(), 5);
        EXPECT_EQ(e.getGWindow(), WINDOW);
        EXPECT_EQ(e.getKeyChar(), c.keyChar);
        EXPECT_EQ(e.getKeyCode(), c.keyCode);
    }
}

TEST_F(ParseEventTest, ActionTimerAndWindowEvents) {
    GActionEvent action(parseEvent("actionPerformed(\"0x9c40\", \"OK\", 1000)"));
    ASSERT_TRUE(action);
    EXPECT_EQ(action.getSource(), BUTTON);
    EXPECT_EQ(action.getActionCommand(), "OK");
    EXPECT_EQ(action.getEventTime(), 1000);

    // Quotes, commas and parentheses inside the command are its text.
    GActionEvent quoted(parseEvent("actionPerformed(\"0x9c40\", \"say \\\"hi\\\", (now)\", 1)"));
    EXPECT_EQ(quoted.getActionCommand(), "say \"hi\", (now)");
    EXPECT_EQ(GActionEvent(parseEvent("actionPerformed(\"0x8b30\", \"OK\", 1)")).getSource(), nullptr);

    GTimerEvent tick(parseEvent("timerTicked(\"0xa000\", 1000)"));
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick.getEventType(), TIMER_TICKED);
    EXPECT_EQ(tick.getGTimer(), TIMER);
    EXPECT_EQ(tick.getEventTime(), 1000);

    GWindowEvent resized(parseEvent("windowResized(\"0x8b30\", 1000)"));
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized.getEventType(), WINDOW_RESIZED);
    EXPECT_EQ(resized.getGWindow(), WINDOW);

    GWindowEvent closed(parseEvent("windowClosed(\"0x7777\", 2)"));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed.getEventType(), WINDOW_CLOSED);
    EXPECT_EQ(closed.getGWindow(), nullptr);
    EXPECT_EQ(closed.getEventTime(), 2);
}

TEST_F(ParseEventTest, UnknownNamesGiveTheInvalidRecord) {
    for (const char* text : {"focusGained(\"0x8b30\", 1000)", "", "MouseClicked(\"0x8b30\", 1, 2, 3)",
                             "mouseclicked", "42"}) {
        SCOPED_TRACE(text);
        GEvent e = parseEvent(text);
        EXPECT_FALSE(e);
        EXPECT_EQ(e.getEventClass(), NULL_EVENT);
    }
}

TEST_F(ParseEventTest, MalformedArgumentsRaise) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"mouseMoved(\"0x8b30\", 1000, 10)", "Found \")\" when expecting \",\""},
        {"mouseMoved(\"0x8b30\", 1000, 10; 20)", "Found \";\" when expecting \",\""},
        {"mouseMoved \"0x8b30\", 1000, 10, 20)", "Found \"\"0x8b30\"\" when expecting \"(\""},
        {"timerTicked(\"0xa000\", 1000", "Found \"\" when expecting \")\""},
        {"keyTyped(\"0x8b30\", 1000, -97, 65)", "stringToInteger: Illegal integer format (-)"},
        {"keyTyped(\"0x8b30\", 1000, 97, 6.5)", "stringToInteger: Illegal integer format (6.5)"},
        {"mouseMoved(\"0x8b30\", soon, 1, 2)", "stringToReal: Illegal floating-point format (soon)"},
        {"actionPerformed(\"0x9c40, 1000)", "TokenScanner found unterminated string"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

using WindowClosedTest = PipeFixture;

TEST_F(WindowClosedTest, ClosesTheRegisteredWindowBeforeReturning) {
    GWindow window;
    std::ostringstream id;
    id << static_cast<const void*>(&window);
    sent();

    GWindowEvent e(parseEvent("windowClosed(\"" + id.str() + "\", 1000)"));
    EXPECT_EQ(sent(), "GWindow.close(\"" + id.str() + "\")\n");
    EXPECT_EQ(e.getGWindow(), &window);
    EXPECT_EQ(e.getEventType(), WINDOW_CLOSED);

    // An id with no window closes nothing.
    parseEvent("windowClosed(\"0x1\", 1000)");
    EXPECT_EQ(sent(), "");
}

TEST(LastWindowClosedTest, EndsTheProcessWithStatusZero) {
    EXPECT_EXIT(parseEvent("lastWindowClosed"), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(parseEvent(" lastWindowClosed(\"0x8b30\", 1000)"), testing::ExitedWithCode(0), "");
}

TEST(ScanValueTest, RectanglesAndDimensions) {
    GRectangle r = scanRectangle("GRectangle(-5, 0, 100.5, 20)");
    EXPECT_EQ(r.getX(), -5);
    EXPECT_EQ(r.getY(), 0);
    EXPECT_EQ(r.getWidth(), 100.5);
    EXPECT_EQ(r.getHeight(), 20);

    GDimension d = scanDimension(" GDimension ( 640,480 ) ");
    EXPECT_EQ(d.getWidth(), 640);
    EXPECT_EQ(d.getHeight(), 480);
    EXPECT_EQ(scanDimension("GDimension(1.5e+06, 1E-2)").getWidth(), 1.5e6);
}

TEST(ScanValueTest, MalformedValuesRaise) {
    const struct {
        std::function<void()> scan;
        const char* message;
    } cases[] = {
        {[] { scanRectangle("GDimension(1, 2)"); }, "Found \"GDimension\" when expecting \"GRectangle\""},
        {[] { scanRectangle("GRectangle(1, 2, 3)"); }, "Found \")\" when expecting \",\""},
        {[] { scanDimension("GDimension(64 48)"); }, "Found \"48\" when expecting \",\""},
        {[] { scanDimension("Error: no such image"); }, "Found \"Error\" when expecting \"GDimension\""},
        {[] { scanDimension("GDimension(x, 2)"); }, "stringToReal: Illegal floating-point format (x)"},
    };
    for (const auto& c : cases) {
        try {
            c.scan();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }
}

}  // namespace
