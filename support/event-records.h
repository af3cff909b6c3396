/// @file
/// The event records: what the user did in a window, or a timer tick, as
/// the waits of support/events.h hand it over.
// One record layout carries every kind of event, so a plain GEvent holds any
// event through the queue and through copies without loss; the typed
// subclasses add only constructors and checked accessors.
#ifndef SUPPORT_EVENT_RECORDS_H
#define SUPPORT_EVENT_RECORDS_H

#include <string>

class GObject;
class GTimer;
class GWindow;

/// The class of an event, as GEvent::getEventClass answers it.
enum EventClassType {
    NULL_EVENT = 0,    ///< no event: a GEvent made empty
    WINDOW_EVENT = 1,  ///< a window was closed or resized (GWindowEvent)
    ACTION_EVENT = 2,  ///< a button was pressed (GActionEvent)
    TIMER_EVENT = 3,   ///< a timer ticked (GTimerEvent)
    MOUSE_EVENT = 4,   ///< the mouse was used in a window (GMouseEvent)
    KEY_EVENT = 5      ///< a key was used in a window (GKeyEvent)
};

// Type values restart at 0 in each kind: an event is known by (class, type).
// Any int is a value of these types, as of the record's eventType field.

/// The types of window events.
enum WindowEventType : int {
    WINDOW_CLOSED = 0,  ///< the user closed the window
    WINDOW_RESIZED = 1  ///< the window changed size
};
/// The type of action events.
enum ActionEventType : int {
    ACTION_PERFORMED = 0  ///< a button was pressed
};
/// The type of timer events.
enum TimerEventType : int {
    TIMER_TICKED = 0  ///< a timer's interval passed
};
/// The types of mouse events.
enum MouseEventType : int {
    MOUSE_PRESSED = 0,   ///< a button went down
    MOUSE_RELEASED = 1,  ///< a button came up
    MOUSE_CLICKED = 2,   ///< a button went down and up in one place
    MOUSE_MOVED = 3,     ///< the mouse moved with no button down
    MOUSE_DRAGGED = 4    ///< the mouse moved with a button down
};
/// The types of key events.
enum KeyEventType : int {
    KEY_PRESSED = 0,   ///< a key went down; see GKeyEvent::getKeyCode
    KEY_RELEASED = 1,  ///< a key came up; see GKeyEvent::getKeyCode
    KEY_TYPED = 2      ///< a character was typed; see GKeyEvent::getKeyChar
};

/// @name Key codes
/// What GKeyEvent::getKeyCode answers for keys that type no letter, as
/// KEY_PRESSED and KEY_RELEASED events carry them.
/// @{

const int ESCAPE_KEY = 27;       ///< the Escape key
const int BACKSPACE_KEY = 8;     ///< the Backspace key
const int DELETE_KEY = 127;      ///< the Delete key
const int TAB_KEY = 9;           ///< the Tab key
const int CLEAR_KEY = 12;        ///< the Clear key
const int ENTER_KEY = 10;        ///< the Enter key
const int UP_ARROW_KEY = 38;     ///< the up arrow key
const int DOWN_ARROW_KEY = 40;   ///< the down arrow key
const int LEFT_ARROW_KEY = 37;   ///< the left arrow key
const int RIGHT_ARROW_KEY = 39;  ///< the right arrow key
const int HELP_KEY = 156;        ///< the Help key
const int HOME_KEY = 36;         ///< the Home key
const int PAGE_UP_KEY = 33;      ///< the Page Up key
const int PAGE_DOWN_KEY = 34;    ///< the Page Down key
const int END_KEY = 35;          ///< the End key
const int F1_KEY = 112;          ///< the F1 key
const int F2_KEY = 113;          ///< the F2 key
const int F3_KEY = 114;          ///< the F3 key
const int F4_KEY = 115;          ///< the F4 key
const int F5_KEY = 116;          ///< the F5 key
const int F6_KEY = 117;          ///< the F6 key
const int F7_KEY = 118;          ///< the F7 key
const int F8_KEY = 119;          ///< the F8 key
const int F9_KEY = 120;          ///< the F9 key
const int F10_KEY = 121;         ///< the F10 key
const int F11_KEY = 122;         ///< the F11 key
const int F12_KEY = 123;         ///< the F12 key
/// @}

/// An event of any class. waitForEvent(GEvent&) and getNextEvent(GEvent&)
/// fill one with whatever comes next; it then converts to the event of its
/// own class, such as GMouseEvent(e), without loss.
// A value type: copied member by member and never deleted through a base
// pointer, hence no virtual destructor.
class GEvent {
public:
    /// An empty event: class NULL_EVENT, and false as a bool.
    GEvent();

    /// The event's class, one of EventClassType.
    int getEventClass() const;
    /// When the event happened, in milliseconds on the back end's clock.
    double getEventTime() const;
    /// Sets the time getEventTime answers.
    void setEventTime(double time);
    /// Always 0: the keys held down with an event are not reported.
    int getModifiers() const;
    /// Whether this holds an event: false for an empty one.
    operator bool() const;
    /// The event as text for tracing, such as "GMouseEvent:MOUSE_CLICKED(10, 20)";
    /// "GEvent(NULL)" for an empty one.
    virtual std::string toString() const;

    /// @cond
protected:
    // The typed events' conversion: e itself when it is a valid event of
    // the class, otherwise an empty record.
    GEvent(GEvent e, int eventClass);

    int eventClass;
    int eventType;
    double eventTime;
    bool valid;
    GWindow* window;
    GObject* source;
    std::string actionCommand;
    double x;
    double y;
    int keyChar;
    int keyCode;
    GTimer* timer;
    /// @endcond
};

// The accessors of the typed events check that the event holds one of
// their class: an empty event, or one converted from an event of another
// class, raises "<accessor>: Event is not valid".

/// A window was closed or resized.
class GWindowEvent : public GEvent {
public:
    /// An empty window event, to be filled by waitForEvent.
    GWindowEvent();
    /// A window event of type for gw.
    GWindowEvent(WindowEventType type, GWindow* gw);
    /// e as a window event; empty when e is not one.
    GWindowEvent(GEvent e);

    /// The window, or null for an empty event.
    GWindow* getGWindow() const;
    /// WINDOW_CLOSED or WINDOW_RESIZED. An empty event raises
    /// "getEventType: Event is not valid".
    WindowEventType getEventType() const;
    /// "GWindowEvent:WINDOW_CLOSED()" and the like; "GWindowEvent(?)" when empty.
    std::string toString() const override;
};

/// A button was pressed.
class GActionEvent : public GEvent {
public:
    /// An empty action event, to be filled by waitForEvent.
    GActionEvent();
    /// An action event of type from source, with actionCommand.
    GActionEvent(ActionEventType type, GObject* source, std::string actionCommand);
    /// e as an action event; empty when e is not one.
    GActionEvent(GEvent e);

    /// The button pressed, or null for an empty event.
    GObject* getSource() const;
    /// The button's label. An empty event raises
    /// "getEventType: Event is not valid".
    std::string getActionCommand() const;
    /// ACTION_PERFORMED. An empty event raises "getEventType: Event is not valid".
    ActionEventType getEventType() const;
    /// "GActionEvent:ACTION_PERFORMED(" + command + ")"; "GActionEvent(?)" when
    /// empty.
    std::string toString() const override;
};

/// A timer ticked.
class GTimerEvent : public GEvent {
public:
    /// An empty timer event, to be filled by waitForEvent.
    GTimerEvent();
    /// A timer event of type from timer.
    GTimerEvent(TimerEventType type, GTimer* timer);
    /// e as a timer event; empty when e is not one.
    GTimerEvent(GEvent e);

    /// The timer that ticked, or null for an empty event. A tick still waiting
    /// when its timer was destroyed names the timer that was.
    GTimer* getGTimer() const;
    /// TIMER_TICKED. An empty event raises "getEventType: Event is not valid".
    TimerEventType getEventType() const;
    /// "GTimerEvent:TIMER_TICKED()"; "GTimerEvent(?)" when empty.
    std::string toString() const override;
};

/// The mouse was used in a window.
class GMouseEvent : public GEvent {
public:
    /// An empty mouse event, to be filled by waitForEvent or waitForClick.
    GMouseEvent();
    /// A mouse event of type in gw at (x, y).
    GMouseEvent(MouseEventType type, GWindow* gw, double x, double y);
    /// e as a mouse event; empty when e is not one.
    GMouseEvent(GEvent e);

    /// The window, or null for an empty event.
    GWindow* getGWindow() const;
    /// What the mouse did. An empty event raises
    /// "getEventType: Event is not valid".
    MouseEventType getEventType() const;
    /// The mouse's x in the window. An empty event raises
    /// "getX: Event is not valid".
    double getX() const;
    /// The mouse's y in the window. An empty event raises
    /// "getY: Event is not valid".
    double getY() const;
    /// "GMouseEvent:MOUSE_CLICKED(x, y)" and the like; "GMouseEvent(?)" when
    /// empty.
    std::string toString() const override;
};

/// A key was used in a window.
class GKeyEvent : public GEvent {
public:
    /// An empty key event, to be filled by waitForEvent.
    GKeyEvent();
    /// A key event of type in gw, with its character and key code.
    GKeyEvent(KeyEventType type, GWindow* gw, int keyChar, int keyCode);
    /// e as a key event; empty when e is not one.
    GKeyEvent(GEvent e);

    /// The window, or null for an empty event.
    GWindow* getGWindow() const;
    /// KEY_PRESSED, KEY_RELEASED or KEY_TYPED. An empty event raises
    /// "getEventType: Event is not valid".
    KeyEventType getEventType() const;
    /// The character typed ('a', 'A', ENTER_KEY ...), best read from
    /// KEY_TYPED events. An empty event raises "getKey: Event is not valid".
    char getKeyChar() const;
    /// The key's code, best read from KEY_PRESSED and KEY_RELEASED events: a
    /// letter key's upper-case letter, a digit key's digit, or one of the key
    /// codes such as UP_ARROW_KEY. An empty event raises
    /// "getKey: Event is not valid".
    int getKeyCode() const;
    /// "GKeyEvent:KEY_TYPED('a')" and the like; "GKeyEvent(?)" when empty.
    std::string toString() const override;
};

#endif
