/*
 * Passes requests for events and timers on to the platform object. A request for any class goes
 * straight there, while a request for one class loops, taking events until one of that class turns
 * up and is converted to the caller's type. The waiting loop blocks inside the platform; the
 * polling loop gives up as soon as the platform has nothing to hand over. Timers keep no state
 * here and are known by their address.
 */
#include "support/events.h"

#include "support/internal/platform.h"

using qob::detail::getPlatform;

namespace {

// Events are never put back: each call consumes everything it passes over.
template <typename Typed, typename Wait>
void waitForClass(Typed& e, int eventClass, Wait wait) {
    while (true) {
        GEvent event;
        wait(event, eventClass);
        // The class is checked although the platform was given it, since a wait may hand back an
        // event of another class.
        if (event.getEventClass() == eventClass) {
            e = Typed(event);
            return;
        }
    }
}

template <typename Typed>
bool pollForClass(Typed& e, int eventClass) {
    while (true) {
        GEvent event;
        // Ends the search with e untouched, though events of other classes may already have been
        // consumed.
        if (!getPlatform()->getNextEvent(event, eventClass)) return false;
        if (event.getEventClass() == eventClass) {
            e = Typed(event);
            return true;
        }
    }
}

void waitForAny(GEvent& e, int eventClass) { getPlatform()->waitForEvent(e, eventClass); }

void waitForClickOrAction(GEvent& e, int eventClass) { getPlatform()->waitForClick(e, eventClass); }

}  // namespace

void waitForEvent(GEvent& e) { getPlatform()->waitForEvent(e); }

void waitForEvent(GWindowEvent& e) { waitForClass(e, WINDOW_EVENT, waitForAny); }

void waitForEvent(GActionEvent& e) { waitForClass(e, ACTION_EVENT, waitForAny); }

void waitForEvent(GTimerEvent& e) { waitForClass(e, TIMER_EVENT, waitForAny); }

void waitForEvent(GMouseEvent& e) { waitForClass(e, MOUSE_EVENT, waitForAny); }

void waitForEvent(GKeyEvent& e) { waitForClass(e, KEY_EVENT, waitForAny); }

bool getNextEvent(GEvent& e) { return getPlatform()->getNextEvent(e); }

bool getNextEvent(GWindowEvent& e) { return pollForClass(e, WINDOW_EVENT); }

bool getNextEvent(GActionEvent& e) { return pollForClass(e, ACTION_EVENT); }

bool getNextEvent(GTimerEvent& e) { return pollForClass(e, TIMER_EVENT); }

bool getNextEvent(GMouseEvent& e) { return pollForClass(e, MOUSE_EVENT); }

bool getNextEvent(GKeyEvent& e) { return pollForClass(e, KEY_EVENT); }

void waitForClick(GEvent& e) { getPlatform()->waitForClick(e); }

// A button press also ends the platform's wait; its class is not MOUSE_EVENT, so the loop drops it
// and waits again.
void waitForClick(GMouseEvent& e) { waitForClass(e, MOUSE_EVENT, waitForClickOrAction); }

void waitForClick(GActionEvent& e) { waitForClass(e, ACTION_EVENT, waitForClickOrAction); }

void waitForClick() {
    GMouseEvent click;
    waitForClick(click);
}

GTimer::GTimer(double delay) { getPlatform()->createTimer(this, delay); }

GTimer::~GTimer() { getPlatform()->deleteTimer(this); }

void GTimer::start() { getPlatform()->startTimer(this); }

void GTimer::stop() { getPlatform()->stopTimer(this); }
