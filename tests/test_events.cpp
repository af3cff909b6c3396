/*
 * Checks the event records: what an empty one answers, how a typed record survives as a plain
 * GEvent, and how each kind prints. A plain copy keeps the class, type, time and details, so the
 * constructor of a typed record can take them back, or give an invalid record when the class is
 * another. Validity then decides what the accessors do: the guarded ones raise an error, which
 * messageOf turns into text, while the others answer with a null pointer.
 */
#include "support/events.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/error.h"
#include "tests/error-message.h"

namespace {

// Records only carry these pointers; they are never followed.
GWindow* const WINDOW = reinterpret_cast<GWindow*>(0x8b30);
GObject* const BUTTON = reinterpret_cast<GObject*>(0x9c40);
GTimer* const TIMER = reinterpret_cast<GTimer*>(0xa000);

// Only a subclass can give a record a class outside the known ones.
struct OddEvent : GEvent {
    // Valid, but with a class number that no known kind has, so toString finds no name for it and
    // falls back to "GEvent(?)".
    OddEvent() {
        eventClass = 9;
        valid = true;
    }
};

// Takes the record by value and returns the changed copy with its own type, so a record can be
// built and stamped within one expression.
template <typename E>
E timed(E event, double time) {
    event.setEventTime(time);
    return event;
}

TEST(GEventTest, DefaultRecordsAreNullAndInvalid) {
    // The array holds plain GEvents, so each typed record is cut down to its base on the way in,
    // and an empty record must look the same whatever kind it came from.
    const GEvent records[] = {GEvent(),      GWindowEvent(), GActionEvent(),
                              GTimerEvent(), GMouseEvent(),  GKeyEvent()};
    for (const GEvent& e : records) {
        EXPECT_EQ(e.getEventClass(), NULL_EVENT);
        EXPECT_FALSE(e);
        EXPECT_EQ(e.getModifiers(), 0);
        EXPECT_EQ(e.toString(), "GEvent(NULL)");
    }
}

TEST(GEventTest, PlainCopyConvertsBackWithoutLoss) {
    // The assignment keeps only the base part, so the coordinates and the window can come back
    // below only because that part holds them.
    GEvent mouse = timed(GMouseEvent(MOUSE_DRAGGED, WINDOW, 10.5, -20), 1000);
    GMouseEvent m(mouse);
    ASSERT_TRUE(m);
    EXPECT_EQ(m.getEventClass(), MOUSE_EVENT);
    EXPECT_EQ(m.getEventType(), MOUSE_DRAGGED);
    EXPECT_EQ(m.getEventTime(), 1000);
    EXPECT_EQ(m.getGWindow(), WINDOW);
    EXPECT_EQ(m.getX(), 10.5);
    EXPECT_EQ(m.getY(), -20);

    GEvent key = timed(GKeyEvent(KEY_TYPED, WINDOW, 200, 65), 7);
    GKeyEvent k(key);
    ASSERT_TRUE(k);
    EXPECT_EQ(k.getEventClass(), KEY_EVENT);
    EXPECT_EQ(k.getEventType(), KEY_TYPED);
    EXPECT_EQ(k.getEventTime(), 7);
    EXPECT_EQ(k.getGWindow(), WINDOW);
    // 200 does not fit a signed char and comes out as 200 - 256 = -56. The cast makes the expected
    // value right on platforms with unsigned char too.
    EXPECT_EQ(k.getKeyChar(), static_cast<char>(-56));
    EXPECT_EQ(k.getKeyCode(), 65);

    // The detour through GEvent matters: from a typed record directly this would be an ordinary
    // copy and would test no conversion.
    GActionEvent a(GEvent(timed(GActionEvent(ACTION_PERFORMED, BUTTON, "OK"), 3)));
    ASSERT_TRUE(a);
    EXPECT_EQ(a.getSource(), BUTTON);
    EXPECT_EQ(a.getActionCommand(), "OK");
    EXPECT_EQ(a.getEventTime(), 3);

    GTimerEvent t(GEvent(GTimerEvent(TIMER_TICKED, TIMER)));
    ASSERT_TRUE(t);
    EXPECT_EQ(t.getGTimer(), TIMER);

    GWindowEvent w(GEvent(GWindowEvent(WINDOW_RESIZED, WINDOW)));
    ASSERT_TRUE(w);
    EXPECT_EQ(w.getEventType(), WINDOW_RESIZED);
    EXPECT_EQ(w.getGWindow(), WINDOW);
}

TEST(GEventTest, ConversionToAnotherKindIsInvalid) {
    const GEvent key = GKeyEvent(KEY_PRESSED, WINDOW, 'a', 65);
    const GEvent mouse = GMouseEvent(MOUSE_CLICKED, WINDOW, 1, 2);

    // A failed conversion raises no error. It gives a record that tests false and has lost its
    // class and window, and the error comes only when a guarded accessor is used.
    GMouseEvent notMouse(key);
    EXPECT_FALSE(notMouse);
    EXPECT_EQ(notMouse.getEventClass(), NULL_EVENT);
    EXPECT_EQ(notMouse.getGWindow(), nullptr);
    EXPECT_EQ(messageOf([&] { notMouse.getX(); }), "getX: Event is not valid");

    // The key conversion alone keeps its class when it fails.
    GKeyEvent notKey(mouse);
    EXPECT_FALSE(notKey);
    EXPECT_EQ(notKey.getEventClass(), KEY_EVENT);
    // The class is still the key's, so the text is "GKeyEvent(?)" and not the "GEvent(NULL)" of an
    // empty record.
    EXPECT_EQ(notKey.toString(), "GKeyEvent(?)");

    EXPECT_FALSE(GWindowEvent(mouse));
    EXPECT_FALSE(GActionEvent(mouse));
    EXPECT_FALSE(GTimerEvent(mouse));
    EXPECT_FALSE(GMouseEvent(GEvent()));
}

TEST(GEventTest, GuardedAccessorsRejectInvalidRecords) {
    // The name in front of the message is not always that of the accessor: getActionCommand
    // reports under getEventType, and getKeyChar and getKeyCode share getKey.
    const std::string TYPE = "getEventType: Event is not valid";
    const std::string KEY = "getKey: Event is not valid";
    const struct {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[] { GWindowEvent().getEventType(); }, TYPE},
        {[] { GActionEvent().getEventType(); }, TYPE},
        {[] { GActionEvent().getActionCommand(); }, TYPE},
        {[] { GTimerEvent().getEventType(); }, TYPE},
        {[] { GMouseEvent().getEventType(); }, TYPE},
        {[] { GMouseEvent().getX(); }, "getX: Event is not valid"},
        {[] { GMouseEvent().getY(); }, "getY: Event is not valid"},
        {[] { GKeyEvent().getEventType(); }, TYPE},
        {[] { GKeyEvent().getKeyChar(); }, KEY},
        {[] { GKeyEvent().getKeyCode(); }, KEY},
    };
    for (const auto& c : cases) EXPECT_EQ(messageOf(c.call), c.message);

    // The unguarded accessors answer on any record.
    EXPECT_EQ(GWindowEvent().getGWindow(), nullptr);
    EXPECT_EQ(GActionEvent().getSource(), nullptr);
    EXPECT_EQ(GTimerEvent().getGTimer(), nullptr);
}

// Coordinates print with six significant digits, so 123.4567 shows as 123.457 and 1000000 as
// 1e+06. Characters that cannot be printed show in octal: escape, 27, is \33 and 127 is \177.
TEST(GEventTest, ToStringTexts) {
    const struct {
        GEvent event;
        std::string text;
    } cases[] = {
        {GWindowEvent(WINDOW_CLOSED, WINDOW), "GWindowEvent:WINDOW_CLOSED()"},
        {GWindowEvent(WINDOW_RESIZED, nullptr), "GWindowEvent:WINDOW_RESIZED()"},
        {GWindowEvent(static_cast<WindowEventType>(7), nullptr), "GWindowEvent:()"},
        {GActionEvent(ACTION_PERFORMED, BUTTON, "OK"), "GActionEvent:ACTION_PERFORMED(OK)"},
        {GActionEvent(static_cast<ActionEventType>(5), BUTTON, ""),
         "GActionEvent:ACTION_PERFORMED()"},
        {GTimerEvent(TIMER_TICKED, TIMER), "GTimerEvent:TIMER_TICKED()"},
        {GMouseEvent(MOUSE_CLICKED, WINDOW, 100, 50.5), "GMouseEvent:MOUSE_CLICKED(100, 50.5)"},
        {GMouseEvent(MOUSE_MOVED, WINDOW, 1000000, 0.5), "GMouseEvent:MOUSE_MOVED(1e+06, 0.5)"},
        {GMouseEvent(MOUSE_PRESSED, WINDOW, 123.4567, -3),
         "GMouseEvent:MOUSE_PRESSED(123.457, -3)"},
        {GKeyEvent(KEY_TYPED, WINDOW, 'a', 65), "GKeyEvent:KEY_TYPED('a')"},
        {GKeyEvent(KEY_PRESSED, WINDOW, 0, ESCAPE_KEY), "GKeyEvent:KEY_PRESSED('\\33')"},
        {GKeyEvent(KEY_RELEASED, WINDOW, 'x', F1_KEY), "GKeyEvent:KEY_RELEASED('p')"},
        {GKeyEvent(KEY_TYPED, WINDOW, 127, 0), "GKeyEvent:KEY_TYPED('\\177')"},
        {GKeyEvent(static_cast<KeyEventType>(9), WINDOW, 'a', 65), "GKeyEvent:('\\0')"},
        {OddEvent(), "GEvent(?)"},
    };
    // A typed key prints its character, a pressed or released one its key code as a character, so
    // F1_KEY, 112, shows as 'p' although the record carries 'x'. An unknown type leaves the name
    // empty for window and key events, while an action event prints ACTION_PERFORMED even for type
    // 5.
    for (const auto& c : cases) EXPECT_EQ(c.event.toString(), c.text);
}

TEST(GEventTest, PlainAndTypedRecordsPrintAlike) {
    // The table above prints through plain copies; the typed records print
    // the same through their own overrides.
    const GMouseEvent mouse(MOUSE_CLICKED, WINDOW, 100, 50.5);
    // A reference does not cut the record down as a copy would, so the call reaches the mouse
    // record's own override.
    const GEvent& asBase = mouse;
    EXPECT_EQ(asBase.toString(), "GMouseEvent:MOUSE_CLICKED(100, 50.5)");
    EXPECT_EQ(GKeyEvent(KEY_TYPED, WINDOW, 'a', 0).toString(), "GKeyEvent:KEY_TYPED('a')");
    // A plain record that has a class but is not valid prints as that kind.
    EXPECT_EQ(GEvent(GKeyEvent(GEvent())).toString(), "GKeyEvent(?)");
}

}  // namespace
