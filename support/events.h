// Event records. One layout carries every kind of event, so a plain GEvent
// holds any event through the queue and through copies without loss; the
// typed subclasses add only constructors and checked accessors.
#ifndef SUPPORT_EVENTS_H
#define SUPPORT_EVENTS_H

#include <string>

class GObject;
class GTimer;
class GWindow;

enum EventClassType {
    NULL_EVENT = 0,
    WINDOW_EVENT = 1,
    ACTION_EVENT = 2,
    TIMER_EVENT = 3,
    MOUSE_EVENT = 4,
    KEY_EVENT = 5
};

// Type values restart at 0 in each kind: an event is known by (class, type).
// Any int is a value of these types, as of the record's eventType field.
enum WindowEventType : int { WINDOW_CLOSED = 0, WINDOW_RESIZED = 1 };
enum ActionEventType : int { ACTION_PERFORMED = 0 };
enum TimerEventType : int { TIMER_TICKED = 0 };
enum MouseEventType : int {
    MOUSE_PRESSED = 0,
    MOUSE_RELEASED = 1,
    MOUSE_CLICKED = 2,
    MOUSE_MOVED = 3,
    MOUSE_DRAGGED = 4
};
enum KeyEventType : int { KEY_PRESSED = 0, KEY_RELEASED = 1, KEY_TYPED = 2 };

const int ESCAPE_KEY = 27;
const int BACKSPACE_KEY = 8;
const int DELETE_KEY = 127;
const int TAB_KEY = 9;
const int CLEAR_KEY = 12;
const int ENTER_KEY = 10;
const int UP_ARROW_KEY = 38;
const int DOWN_ARROW_KEY = 40;
const int LEFT_ARROW_KEY = 37;
const int RIGHT_ARROW_KEY = 39;
const int HELP_KEY = 156;
const int HOME_KEY = 36;
const int PAGE_UP_KEY = 33;
const int PAGE_DOWN_KEY = 34;
const int END_KEY = 35;
const int F1_KEY = 112;
const int F2_KEY = 113;
const int F3_KEY = 114;
const int F4_KEY = 115;
const int F5_KEY = 116;
const int F6_KEY = 117;
const int F7_KEY = 118;
const int F8_KEY = 119;
const int F9_KEY = 120;
const int F10_KEY = 121;
const int F11_KEY = 122;
const int F12_KEY = 123;

// A value type: copied member by member and never deleted through a base
// pointer, hence no virtual destructor.
class GEvent {
public:
    GEvent();

    int getEventClass() const;
    double getEventTime() const;
    void setEventTime(double time);
    int getModifiers() const;
    operator bool() const;
    virtual std::string toString() const;

protected:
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

    // The conversions read the fields of a plain record.
    friend class GWindowEvent;
    friend class GActionEvent;
    friend class GTimerEvent;
    friend class GMouseEvent;
    friend class GKeyEvent;
};

class GWindowEvent : public GEvent {
public:
    GWindowEvent();
    GWindowEvent(WindowEventType type, GWindow* gw);
    GWindowEvent(GEvent e);

    GWindow* getGWindow() const;
    WindowEventType getEventType() const;
    std::string toString() const override;
};

class GActionEvent : public GEvent {
public:
    GActionEvent();
    GActionEvent(ActionEventType type, GObject* source, std::string actionCommand);
    GActionEvent(GEvent e);

    GObject* getSource() const;
    std::string getActionCommand() const;
    ActionEventType getEventType() const;
    std::string toString() const override;
};

class GTimerEvent : public GEvent {
public:
    GTimerEvent();
    GTimerEvent(TimerEventType type, GTimer* timer);
    GTimerEvent(GEvent e);

    GTimer* getGTimer() const;
    TimerEventType getEventType() const;
    std::string toString() const override;
};

class GMouseEvent : public GEvent {
public:
    GMouseEvent();
    GMouseEvent(MouseEventType type, GWindow* gw, double x, double y);
    GMouseEvent(GEvent e);

    GWindow* getGWindow() const;
    MouseEventType getEventType() const;
    double getX() const;
    double getY() const;
    std::string toString() const override;
};

class GKeyEvent : public GEvent {
public:
    GKeyEvent();
    GKeyEvent(KeyEventType type, GWindow* gw, int keyChar, int keyCode);
    GKeyEvent(GEvent e);

    GWindow* getGWindow() const;
    KeyEventType getEventType() const;
    char getKeyChar() const;
    int getKeyCode() const;
    std::string toString() const override;
};

// Waiting for events. The plain forms take the oldest event of any class;
// the typed forms discard every event of another class on the way.
void waitForEvent(GEvent& e);
void waitForEvent(GWindowEvent& e);
void waitForEvent(GActionEvent& e);
void waitForEvent(GTimerEvent& e);
void waitForEvent(GMouseEvent& e);
void waitForEvent(GKeyEvent& e);

// Asks the back end at most once when nothing is queued; false, with e
// untouched, when no event of the class comes.
bool getNextEvent(GEvent& e);
bool getNextEvent(GWindowEvent& e);
bool getNextEvent(GActionEvent& e);
bool getNextEvent(GTimerEvent& e);
bool getNextEvent(GMouseEvent& e);
bool getNextEvent(GKeyEvent& e);

// Waits for a mouse click or an action event, discarding everything else.
void waitForClick(GEvent& e);
// Only clicks; actions on the way are discarded.
void waitForClick(GMouseEvent& e);
// Only actions; clicks on the way are discarded.
void waitForClick(GActionEvent& e);
void waitForClick();

// A timer in the back end whose ticks arrive as timer events. Queued ticks
// survive stop and destruction, so their timer pointer may dangle.
class GTimer {
public:
    // The interval between ticks, in milliseconds.
    explicit GTimer(double delay);
    ~GTimer();
    // The back end knows the timer by its address.
    GTimer(const GTimer&) = delete;
    GTimer& operator=(const GTimer&) = delete;

    void start();
    void stop();
};

#endif
