/*
 * Checks what the program makes of the text the back end sends it. The first tests hand single
 * lines to the parser with lookup tables of their own and compare the record, the effect or the
 * error message. The next ones scan rectangles and dimensions from their text form. The last test
 * reads a file of back end lines, sends them one by one through the pipe, renders what arrives as
 * one string, and compares it with a table that has to keep the same order and length as the file.
 */
#include "support/internal/events-parser.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/error.h"
#include "support/internal/pipe.h"
#include "support/strings.h"
#include "support/window.h"
#include "tests/pipe-fixture.h"
#include "tests/queued-events.h"

using namespace qob::detail;

namespace {

// The tables hold these ids for the tests; the pointers are never followed.
GWindow* const WINDOW = reinterpret_cast<GWindow*>(0x8b30);
GObject* const BUTTON = reinterpret_cast<GObject*>(0x9c40);
GTimer* const TIMER = reinterpret_cast<GTimer*>(0xa000);

// Parses against tables of its own, so no pipe is involved. The test framework builds a new
// fixture for each test, and entries put in by one test are not seen by the next.
class ParseEventTest : public testing::Test {
protected:
    // Each id goes into one table only. The tests use this to show that an id is looked up by the
    // kind of event: the window's id given as an action source finds nothing.
    void SetUp() override {
        windows.put("0x8b30", WINDOW);
        buttons.put("0x9c40", BUTTON);
        timers.put("0xa000", TIMER);
    }

    // parseEvent returns the record and the effect together; parse and effectOf each run it afresh
    // and keep one half.
    GEvent parse(const std::string& text) { return parseEvent(text, sources).event; }
    EventEffect effectOf(const std::string& text) { return parseEvent(text, sources).effect; }

    // Gives the message of the error that parsing raises. The text for no error equals none of the
    // expected messages, so a line that parses after all fails the comparison. Other exception
    // types are not caught here and fail the test through the framework.
    std::string errorOf(const std::string& text) {
        try {
            parse(text);
        } catch (const ErrorException& e) {
            return e.getMessage();
        }
        return "<no error>";
    }

    HashMap<std::string, GWindow*> windows;
    HashMap<std::string, GTimer*> timers;
    HashMap<std::string, GObject*> buttons;
    // Has to stay below the three maps, because members are initialised in the order of
    // declaration. It is built before SetUp fills the maps, yet lookups must find those entries.
    // Its order is windows, timers, buttons, which is not the order used in SetUp.
    const EventSources sources{windows, timers, buttons};
};

TEST_F(ParseEventTest, MouseEvents) {
    // The last two columns are the expected x and y. A sign may stand apart from its digits, so "-
    // 3" reads as -3, and an exponent with its own sign, as in 1e+06, is still one number.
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
        {"  mouseMoved (  \"0x8b30\"  ,1000,1 ,  2 )  and then 'rubbish", MOUSE_MOVED, WINDOW, 1,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The general record is converted to the mouse kind before its fields are read.
        // ASSERT_TRUE leaves the whole test when the conversion gives no valid event, so the later
        // rows are not tried either.
        GMouseEvent e(parse(c.text));
        ASSERT_TRUE(e);
        EXPECT_EQ(e.getEventType(), c.type);
        EXPECT_EQ(e.getEventTime(), 1000);
        EXPECT_EQ(e.getGWindow(), c.window);
        // Exact comparison of doubles is sound here because the coordinates in the table, such as
        // 10.5 and -0.25, have exact binary forms.
        EXPECT_EQ(e.getX(), c.x);
        EXPECT_EQ(e.getY(), c.y);
    }
}

TEST_F(ParseEventTest, KeyEvents) {
    // The third argument is the character and the fourth the key code, so "97, 65" gives 'a' with
    // code 65. The value 200 does not fit a signed byte and is expected as 200 - 256 = -56.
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
        GKeyEvent e(parse(c.text));
        ASSERT_TRUE(e);
        EXPECT_EQ(e.getEventType(), c.type);
        EXPECT_EQ(e.getEventTime(), 5);
        EXPECT_EQ(e.getGWindow(), WINDOW);
        EXPECT_EQ(e.getKeyChar(), c.keyChar);
        EXPECT_EQ(e.getKeyCode(), c.keyCode);
    }
}

// These three kinds use different tables and different argument lists: an action has its command
// between the id and the time, while timer and window events have only an id and a time.
TEST_F(ParseEventTest, ActionTimerAndWindowEvents) {
    GActionEvent action(parse("actionPerformed(\"0x9c40\", \"OK\", 1000)"));
    ASSERT_TRUE(action);
    EXPECT_EQ(action.getSource(), BUTTON);
    EXPECT_EQ(action.getActionCommand(), "OK");
    EXPECT_EQ(action.getEventTime(), 1000);

    // Quotes, commas and parentheses inside the command are its text.
    GActionEvent quoted(parse("actionPerformed(\"0x9c40\", \"say \\\"hi\\\", (now)\", 1)"));
    // With the C++ escapes removed, the parsed text holds a backslash before each inner quote. The
    // parser has to drop those backslashes and must not end the string at the inner quotes.
    EXPECT_EQ(quoted.getActionCommand(), "say \"hi\", (now)");
    // The id 0x8b30 is known, but as a window. Sources are looked up among the buttons only, so
    // the result is null.
    EXPECT_EQ(GActionEvent(parse("actionPerformed(\"0x8b30\", \"OK\", 1)")).getSource(), nullptr);

    GTimerEvent tick(parse("timerTicked(\"0xa000\", 1000)"));
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick.getEventType(), TIMER_TICKED);
    EXPECT_EQ(tick.getGTimer(), TIMER);
    EXPECT_EQ(tick.getEventTime(), 1000);

    GWindowEvent resized(parse("windowResized(\"0x8b30\", 1000)"));
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized.getEventType(), WINDOW_RESIZED);
    EXPECT_EQ(resized.getGWindow(), WINDOW);

    // An unknown id still gives a valid event with its type and time; only the window pointer is
    // null. Code that handles such events has to allow for that.
    GWindowEvent closed(parse("windowClosed(\"0x7777\", 2)"));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed.getEventType(), WINDOW_CLOSED);
    EXPECT_EQ(closed.getGWindow(), nullptr);
    EXPECT_EQ(closed.getEventTime(), 2);
}

// An unknown name is not an error, unlike a known name with bad arguments, which raises. Names are
// matched with their case, so "MouseClicked" is unknown. "mouseclicked" and "42" have no argument
// list, and no complaint about a missing "(" is expected for them.
TEST_F(ParseEventTest, UnknownNamesGiveTheInvalidRecord) {
    for (const char* text : {"focusGained(\"0x8b30\", 1000)", "",
                             "MouseClicked(\"0x8b30\", 1, 2, 3)", "mouseclicked", "42"}) {
        SCOPED_TRACE(text);
        GEvent e = parse(text);
        EXPECT_FALSE(e);
        EXPECT_EQ(e.getEventClass(), NULL_EVENT);
    }
}

// The first token that does not fit decides the message. In the first row the scanner has read 10
// as x and wants the comma before y, but meets ")". Running out of text shows as an empty token,
// and a string token is reported with its own quotes, hence the doubled quotes in the third row.
// Integer arguments take no sign: "-97" fails on the "-" alone, although the same form is accepted
// for coordinates.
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
        {"mouseMoved(\"0x8b30\", soon, 1, 2)",
         "stringToReal: Illegal floating-point format (soon)"},
        {"actionPerformed(\"0x9c40, 1000)", "TokenScanner found unterminated string"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

// The effect depends on the name of the event and not on the lookup: windowClosed for the unknown
// id 0x1 still asks for CLOSE_WINDOW. An unknown name gives NONE together with its invalid record.
TEST_F(ParseEventTest, OnlyTheClosingEventsNameAnEffect) {
    const struct {
        const char* text;
        EventEffect effect;
    } cases[] = {
        {"windowClosed(\"0x8b30\", 1000)", EventEffect::CLOSE_WINDOW},
        {"windowClosed(\"0x1\", 1000)", EventEffect::CLOSE_WINDOW},
        {"windowResized(\"0x8b30\", 1000)", EventEffect::NONE},
        {"mouseClicked(\"0x8b30\", 1000, 1, 2)", EventEffect::NONE},
        {"focusGained(\"0x8b30\", 1000)", EventEffect::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(effectOf(c.text), c.effect) << c.text;
    // Parsing does nothing itself: the window is found in the tables it was
    // given, and nothing is sent.
    EXPECT_EQ(GWindowEvent(parse("windowClosed(\"0x8b30\", 1000)")).getGWindow(), WINDOW);
}

// The arguments are x, y, width and height for a rectangle, and width and height for a dimension.
// Blanks are allowed around each token, and the exponent may be written with either "e" or "E".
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
        // Wrapping each call in a lambda that returns nothing lets scans with different result
        // types share one table.
        std::function<void()> scan;
        const char* message;
    } cases[] = {
        {[] { scanRectangle("GDimension(1, 2)"); },
         "Found \"GDimension\" when expecting \"GRectangle\""},
        {[] { scanRectangle("GRectangle(1, 2, 3)"); }, "Found \")\" when expecting \",\""},
        {[] { scanDimension("GDimension(64 48)"); }, "Found \"48\" when expecting \",\""},
        {[] { scanDimension("Error: no such image"); },
         "Found \"Error\" when expecting \"GDimension\""},
        {[] { scanDimension("GDimension(x, 2)"); },
         "stringToReal: Illegal floating-point format (x)"},
    };
    for (const auto& c : cases) {
        // ADD_FAILURE records the failure without leaving the test, so a value that scans by
        // mistake does not hide the rows after it.
        try {
            c.scan();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }
}

// The back end's wire test writes this file through the back end's own code:
// every kind of line it sends to the program, with awkward values. Each must
// read, through the pipe, as the record or value it was written for.
std::vector<std::string> backEndReplies() {
    // Builds the path from where this source file lies: "tests/test_events_parser.cpp" is cut to
    // "tests/" before the rest is added. If the compiler was given a relative path, the result is
    // relative to the working directory. With no slash at all, rfind gives npos, npos + 1 wraps to
    // 0 and the prefix is empty.
    std::string here = __FILE__;
    std::string path = here.substr(0, here.rfind('/') + 1) + "../backend/tests/wire/replies.txt";
    std::ifstream file(path);
    // An ASSERT macro cannot be used here, since it returns without a value. When the file can't
    // be read the list comes back empty, and the caller's check of the sizes then ends the test.
    EXPECT_TRUE(file) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // Blank lines and lines starting with "#" are not replies. Only the lines kept here count
        // towards the position that pairs a reply with its expected meaning.
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

// The shortest text that reads back as the same double, so that equal texts
// mean equal values.
std::string exactly(double value) {
    // The shortest form of a double needs at most 24 characters, so 32 are enough. to_chars writes
    // no terminating null, which is why the string is built from the start and the returned end
    // pointer. It picks the shorter of plain and exponent notation: 1712345678905 stays as it is,
    // while 1e+20 keeps its exponent.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Compares addresses only, since the test pointers lead nowhere. A pointer that is neither null
// nor one of the three gives "?", so a wrong lookup can be told from an empty one.
std::string known(const void* object) {
    if (object == nullptr) return "null";
    if (object == WINDOW) return "WINDOW";
    if (object == BUTTON) return "BUTTON";
    if (object == TIMER) return "TIMER";
    return "?";
}

// Gives the constant's name for the keys listed, and the digits for other codes, so 16 reads as
// "16". Only F1 and F12 are listed among the function keys; a reply with another one would need
// its number in the expected text, or a new row here.
std::string keyName(int code) {
    static const struct {
        int code;
        const char* name;
    } keys[] = {
        {ESCAPE_KEY, "ESCAPE_KEY"},
        {BACKSPACE_KEY, "BACKSPACE_KEY"},
        {DELETE_KEY, "DELETE_KEY"},
        {TAB_KEY, "TAB_KEY"},
        {CLEAR_KEY, "CLEAR_KEY"},
        {ENTER_KEY, "ENTER_KEY"},
        {UP_ARROW_KEY, "UP_ARROW_KEY"},
        {DOWN_ARROW_KEY, "DOWN_ARROW_KEY"},
        {LEFT_ARROW_KEY, "LEFT_ARROW_KEY"},
        {RIGHT_ARROW_KEY, "RIGHT_ARROW_KEY"},
        {HELP_KEY, "HELP_KEY"},
        {HOME_KEY, "HOME_KEY"},
        {PAGE_UP_KEY, "PAGE_UP_KEY"},
        {PAGE_DOWN_KEY, "PAGE_DOWN_KEY"},
        {END_KEY, "END_KEY"},
        {F1_KEY, "F1_KEY"},
        {F12_KEY, "F12_KEY"},
    };
    for (const auto& key : keys) {
        if (key.code == code) return key.name;
    }
    return std::to_string(code);
}

// Every field the event's kind has, in full.
std::string described(const GEvent& e) {
    // The text before the first "(" names the class and type of the event, for example
    // "GMouseEvent:MOUSE_PRESSED". The fields are then written out here, with the numbers in full
    // through exactly().
    std::string kind = e.toString();
    kind = kind.substr(0, kind.find('('));
    const std::string time = " time=" + exactly(e.getEventTime());
    switch (e.getEventClass()) {
        case MOUSE_EVENT: {
            GMouseEvent mouse(e);
            return kind + " window=" + known(mouse.getGWindow()) + time +
                   " x=" + exactly(mouse.getX()) + " y=" + exactly(mouse.getY());
        }
        case KEY_EVENT: {
            GKeyEvent key(e);
            // std::to_string writes the character as a number, so control characters and bytes
            // beyond ASCII stay readable in the comparison.
            return kind + " window=" + known(key.getGWindow()) + time +
                   " char=" + std::to_string(key.getKeyChar()) +
                   " code=" + keyName(key.getKeyCode());
        }
        // The command comes last and without quotes. It may hold blanks, commas and quotes of its
        // own, so no other field may follow it.
        case ACTION_EVENT: {
            GActionEvent action(e);
            return kind + " source=" + known(action.getSource()) + time +
                   " command=" + action.getActionCommand();
        }
        case TIMER_EVENT:
            return kind + " timer=" + known(GTimerEvent(e).getGTimer()) + time;
        case WINDOW_EVENT:
            return kind + " window=" + known(GWindowEvent(e).getGWindow()) + time;
        default:
            return kind;
    }
}

// Uses the tables that the pipe's events are looked up in, not tables owned by the fixture.
// TearDown therefore has to remove each id that SetUp puts in, or the pointers, which lead
// nowhere, could be found by later tests.
class BackEndRepliesTest : public PipeFixture {
protected:
    void SetUp() override {
        PipeFixture::SetUp();
        windowTable().put("0x8b30", WINDOW);
        sourceTable().put("0x9c40", BUTTON);
        timerTable().put("0xa000", TIMER);
    }
    // Undoes SetUp in reverse, taking the entries out while the base fixture is still set up.
    void TearDown() override {
        windowTable().remove("0x8b30");
        sourceTable().remove("0x9c40");
        timerTable().remove("0xa000");
        PipeFixture::TearDown();
    }

    // The line as the program takes it while it waits for an answer.
    std::string meaning(const std::string& line) {
        reply(line + "\n");
        std::string typed;
        // This mark is read as the answer to a request for a typed line. getLineResult returns
        // false for it; if it returned true, the "line " prefix would show the mismatch.
        if (line == END_OF_INPUT)
            return getLineResult(typed) ? "line " + typed : "the end of input";
        // An event is not an answer, so waiting for one would go on past it. The empty result
        // added here lets getResult return, with the event left in the queue.
        if (startsWith(line, "event:")) {
            reply("result:\n");
            getResult();
            // Exactly one event must be waiting. takeEvent removes it, so each event line starts
            // with an empty queue, and a lost or surplus event is reported by its count.
            int queued = eventLines().size();
            if (queued != 1) return "events queued: " + std::to_string(queued);
            GEvent event;
            takeEvent(event);
            return described(event);
        }
        // Any other line is an answer, and its kind is judged from its text. Text that is neither
        // a rectangle, a dimension, empty nor "ok" has to be a number, as stringToReal raises an
        // error otherwise.
        std::string result = getResult();
        if (startsWith(result, "GRectangle")) {
            GRectangle r = scanRectangle(result);
            return "rectangle " + exactly(r.getX()) + " " + exactly(r.getY()) + " " +
                   exactly(r.getWidth()) + " " + exactly(r.getHeight());
        }
        if (startsWith(result, "GDimension")) {
            GDimension d = scanDimension(result);
            return "dimension " + exactly(d.getWidth()) + " " + exactly(d.getHeight());
        }
        if (result.empty() || result == "ok") return "\"" + result + "\"";
        return "number " + exactly(stringToReal(result));
    }
};

TEST_F(BackEndRepliesTest, EveryKindOfLineTheBackEndWrites) {
    // Shared beginnings of the key rows. The typed one already ends in "char=", so its rows add
    // only the character's number and the code.
    const std::string pressed = "GKeyEvent:KEY_PRESSED window=WINDOW time=1712345678905 ";
    const std::string typed = "GKeyEvent:KEY_TYPED window=WINDOW time=1712345678907 char=";
    // Row i is the meaning of reply i, so a new reply needs a row at the same place. The time
    // 9223372036854775808 is 2 to the power 63, which a double holds exactly, so all its digits
    // are printed. The character -23 is byte 233 read as signed: 233 - 256.
    const std::vector<std::string> meanings = {
        "GMouseEvent:MOUSE_PRESSED window=WINDOW time=1712345678901 x=0 y=0",
        "GMouseEvent:MOUSE_RELEASED window=WINDOW time=1712345678902 x=639 y=479",
        "GMouseEvent:MOUSE_CLICKED window=WINDOW time=1712345678903 x=10 y=20",
        "GMouseEvent:MOUSE_MOVED window=WINDOW time=9223372036854775808 x=-2147483648 y=2147483647",
        "GMouseEvent:MOUSE_DRAGGED window=WINDOW time=1712345678904 x=-5 y=-12",
        pressed + "char=27 code=ESCAPE_KEY",
        pressed + "char=8 code=BACKSPACE_KEY",
        pressed + "char=127 code=DELETE_KEY",
        pressed + "char=9 code=TAB_KEY",
        pressed + "char=0 code=CLEAR_KEY",
        pressed + "char=10 code=ENTER_KEY",
        pressed + "char=0 code=UP_ARROW_KEY",
        pressed + "char=0 code=DOWN_ARROW_KEY",
        pressed + "char=0 code=LEFT_ARROW_KEY",
        pressed + "char=0 code=RIGHT_ARROW_KEY",
        pressed + "char=0 code=HELP_KEY",
        pressed + "char=0 code=HOME_KEY",
        pressed + "char=0 code=PAGE_UP_KEY",
        pressed + "char=0 code=PAGE_DOWN_KEY",
        pressed + "char=0 code=END_KEY",
        pressed + "char=0 code=F1_KEY",
        pressed + "char=0 code=F12_KEY",
        // Shift, Control, Alt, Meta, AltGr and Caps Lock: keys with no constant.
        pressed + "char=0 code=16",
        pressed + "char=0 code=17",
        pressed + "char=0 code=18",
        pressed + "char=0 code=157",
        pressed + "char=0 code=65406",
        pressed + "char=0 code=20",
        "GKeyEvent:KEY_RELEASED window=WINDOW time=1712345678906 char=65 code=65",
        typed + "97 code=0",
        typed + "3 code=0",
        // A Latin-1 character is one signed byte; one beyond Latin-1 has none.
        typed + "-23 code=0",
        typed + "0 code=0",
        "GActionEvent:ACTION_PERFORMED source=BUTTON time=1712345678908"
        " command=say \"hi\", \\ (now)",
        "GActionEvent:ACTION_PERFORMED source=BUTTON time=1712345678909 command=caf\xc3\xa9",
        "GTimerEvent:TIMER_TICKED timer=TIMER time=1712345678910",
        "GWindowEvent:WINDOW_RESIZED window=WINDOW time=1712345678911",
        "GWindowEvent:WINDOW_CLOSED window=null time=1712345678912",
        "the program ends with status 0",
        "number 1280",
        "number 11.138671875",
        "number 0.3333333333333333",
        "number -1.5e-07",
        "number 1e+20",
        "rectangle -5 -11.138671875 57.5 14.2734375",
        "rectangle 0 -1.5e-07 123456789.125 0",
        "dimension 64 48",
        "\"ok\"",
        "\"\"",
        "the end of input",
    };
    std::vector<std::string> lines = backEndReplies();
    // The loop uses one index for both lists, so unequal sizes have to end the test before it
    // starts.
    ASSERT_EQ(lines.size(), meanings.size()) << "replies.txt and this table differ";
    for (size_t i = 0; i < lines.size(); i++) {
        SCOPED_TRACE(lines[i]);
        // Reading this line ends the process, so it cannot go through meaning(). EXPECT_EXIT runs
        // the statement in a child process and checks for exit status 0. The line is sent inside
        // the statement, so the child both writes and reads it. The comparison before it only
        // checks that the table has its row in the right place.
        if (lines[i] == "event:lastWindowClosed") {
            EXPECT_EQ(meanings[i], "the program ends with status 0");
            EXPECT_EXIT(
                {
                    reply(lines[i] + "\n");
                    getResult();
                },
                testing::ExitedWithCode(0), "");
        } else {
            EXPECT_EQ(meaning(lines[i]), meanings[i]);
        }
    }
}

}  // namespace
