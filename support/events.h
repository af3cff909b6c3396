/// @file
/// Events (what the user does in the windows, and timer ticks), the
/// functions that wait for them, and timers.
///
/// Events wait in order of arrival until the program asks for them. Each
/// event has a class (mouse, key, action, timer or window) and, within its
/// class, a type (MOUSE_CLICKED, KEY_TYPED, ...).
/// @code
/// GMouseEvent click;
/// waitForClick(click);
/// std::cout << "clicked at " << click.getX() << ", " << click.getY() << std::endl;
///
/// GEvent e;
/// waitForEvent(e);                          // the next event of any class
/// if (e.getEventClass() == KEY_EVENT) {
///     GKeyEvent key(e);
///     if (key.getEventType() == KEY_TYPED) std::cout << key.getKeyChar() << std::endl;
/// }
/// @endcode
///
/// Without a display, windows get input only from an event script
/// (QOBEVENTS). A wait that nothing can ever answer then raises instead of
/// hanging, with a message that says what cannot come and why:
/// "waitForClick: no click can ever come: no window can get input without a
/// display or an event script (QOBEVENTS)", or for a wait of any class with
/// no timer running, "waitForEvent: no event can ever come: no timer is
/// running, and no window can get input ...".
#ifndef SUPPORT_EVENTS_H
#define SUPPORT_EVENTS_H

#include "support/event-records.h"

/// Waits for the next event of any class and puts it in e. Like every wait
/// here, it raises when no such event can ever come (see the top of this
/// page): "waitForEvent: no event can ever come: ...".
void waitForEvent(GEvent& e);
/// Waits for the next window event; events of other classes on the way are
/// dropped.
void waitForEvent(GWindowEvent& e);
/// Waits for the next action event (a button pressed); events of other
/// classes on the way are dropped.
void waitForEvent(GActionEvent& e);
/// Waits for the next timer tick; events of other classes on the way are
/// dropped.
void waitForEvent(GTimerEvent& e);
/// Waits for the next mouse event; events of other classes on the way are
/// dropped.
void waitForEvent(GMouseEvent& e);
/// Waits for the next key event; events of other classes on the way are
/// dropped.
void waitForEvent(GKeyEvent& e);

/// Puts the next event of any class in e and answers true, or answers false,
/// with e as it was, when nothing has happened. It does not wait.
bool getNextEvent(GEvent& e);
/// Puts the next window event in e and answers true, or answers false when
/// there is none; events of other classes on the way are dropped.
bool getNextEvent(GWindowEvent& e);
/// As getNextEvent(GWindowEvent&), for action events.
bool getNextEvent(GActionEvent& e);
/// As getNextEvent(GWindowEvent&), for timer ticks.
bool getNextEvent(GTimerEvent& e);
/// As getNextEvent(GWindowEvent&), for mouse events.
bool getNextEvent(GMouseEvent& e);
/// As getNextEvent(GWindowEvent&), for key events.
bool getNextEvent(GKeyEvent& e);

/// Waits for a mouse click or a button press and puts it in e; every other
/// event on the way is dropped. Raises "waitForClick: no click can ever
/// come: ..." when none can.
void waitForClick(GEvent& e);
/// Waits for a mouse click; every other event on the way, button presses
/// included, is dropped.
void waitForClick(GMouseEvent& e);
/// Waits for a button press; every other event on the way, mouse clicks
/// included, is dropped.
void waitForClick(GActionEvent& e);
/// Waits for a mouse click, dropping every other event on the way.
void waitForClick();

/// A timer: once started, it sends a timer event every so many milliseconds
/// until it is stopped or destroyed.
/// <!-- example: GWindow window(400, 200); GOval ball(20, 20, 30, 30); window.add(&ball); -->
/// @code
/// GTimer timer(50);      // 20 ticks a second
/// timer.start();
/// for (int i = 0; i < 100; i++) {
///     GTimerEvent tick;
///     waitForEvent(tick);
///     ball.move(2, 0);
/// }
/// timer.stop();
/// @endcode
/// Ticks that were sent and not yet taken stay waiting after the timer is
/// stopped or destroyed.
class GTimer {
public:
    /// A stopped timer that will tick every delay milliseconds.
    explicit GTimer(double delay);
    /// Stops the timer for good.
    ~GTimer();
    // The back end knows the timer by its address.
    GTimer(const GTimer&) = delete;
    GTimer& operator=(const GTimer&) = delete;

    /// Starts the ticks.
    void start();
    /// Stops the ticks; start begins them again.
    void stop();
};

#endif
