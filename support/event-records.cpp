#include "support/event-records.h"

#include <sstream>
#include <utility>

#include "support/error.h"

namespace {

const char* const WINDOW_TYPE_NAMES[] = {"WINDOW_CLOSED", "WINDOW_RESIZED"};
const char* const MOUSE_TYPE_NAMES[] = {"MOUSE_PRESSED", "MOUSE_RELEASED", "MOUSE_CLICKED",
                                        "MOUSE_MOVED", "MOUSE_DRAGGED"};
const char* const KEY_TYPE_NAMES[] = {"KEY_PRESSED", "KEY_RELEASED", "KEY_TYPED"};

// A type outside its enumeration prints no name.
template <int N>
std::string typeName(const char* const (&names)[N], int type) {
    return type >= 0 && type < N ? names[type] : "";
}

void requireValid(bool valid, const char* message) {
    if (!valid) error(message);
}

}  // namespace

GEvent::GEvent()
    : eventClass(NULL_EVENT),
      eventType(0),
      eventTime(0),
      valid(false),
      window(nullptr),
      source(nullptr),
      x(0),
      y(0),
      keyChar(0),
      keyCode(0),
      timer(nullptr) {}

GEvent::GEvent(GEvent e, int eventClass) : GEvent() {
    if (e.valid && e.eventClass == eventClass) *this = std::move(e);
}

int GEvent::getEventClass() const { return eventClass; }

double GEvent::getEventTime() const { return eventTime; }

void GEvent::setEventTime(double time) { eventTime = time; }

int GEvent::getModifiers() const { return 0; }

GEvent::operator bool() const { return valid; }

std::string GEvent::toString() const {
    switch (eventClass) {
        case NULL_EVENT:
            return "GEvent(NULL)";
        case WINDOW_EVENT:
            return GWindowEvent(*this).toString();
        case ACTION_EVENT:
            return GActionEvent(*this).toString();
        case TIMER_EVENT:
            return GTimerEvent(*this).toString();
        case MOUSE_EVENT:
            return GMouseEvent(*this).toString();
        case KEY_EVENT:
            return GKeyEvent(*this).toString();
        default:
            return "GEvent(?)";
    }
}

GWindowEvent::GWindowEvent() = default;

GWindowEvent::GWindowEvent(WindowEventType type, GWindow* gw) {
    eventClass = WINDOW_EVENT;
    eventType = type;
    window = gw;
    valid = true;
}

GWindowEvent::GWindowEvent(GEvent e) : GEvent(std::move(e), WINDOW_EVENT) {}

GWindow* GWindowEvent::getGWindow() const { return window; }

WindowEventType GWindowEvent::getEventType() const {
    requireValid(valid, "getEventType: Event is not valid");
    return static_cast<WindowEventType>(eventType);
}

std::string GWindowEvent::toString() const {
    if (!valid) return "GWindowEvent(?)";
    return "GWindowEvent:" + typeName(WINDOW_TYPE_NAMES, eventType) + "()";
}

GActionEvent::GActionEvent() = default;

GActionEvent::GActionEvent(ActionEventType type, GObject* source, std::string actionCommand) {
    eventClass = ACTION_EVENT;
    eventType = type;
    this->source = source;
    this->actionCommand = std::move(actionCommand);
    valid = true;
}

GActionEvent::GActionEvent(GEvent e) : GEvent(std::move(e), ACTION_EVENT) {}

GObject* GActionEvent::getSource() const { return source; }

std::string GActionEvent::getActionCommand() const {
    requireValid(valid, "getEventType: Event is not valid");
    return actionCommand;
}

ActionEventType GActionEvent::getEventType() const {
    requireValid(valid, "getEventType: Event is not valid");
    return static_cast<ActionEventType>(eventType);
}

std::string GActionEvent::toString() const {
    if (!valid) return "GActionEvent(?)";
    return "GActionEvent:ACTION_PERFORMED(" + actionCommand + ")";
}

GTimerEvent::GTimerEvent() = default;

GTimerEvent::GTimerEvent(TimerEventType type, GTimer* timer) {
    eventClass = TIMER_EVENT;
    eventType = type;
    this->timer = timer;
    valid = true;
}

GTimerEvent::GTimerEvent(GEvent e) : GEvent(std::move(e), TIMER_EVENT) {}

GTimer* GTimerEvent::getGTimer() const { return timer; }

TimerEventType GTimerEvent::getEventType() const {
    requireValid(valid, "getEventType: Event is not valid");
    return static_cast<TimerEventType>(eventType);
}

std::string GTimerEvent::toString() const {
    return valid ? "GTimerEvent:TIMER_TICKED()" : "GTimerEvent(?)";
}

GMouseEvent::GMouseEvent() = default;

GMouseEvent::GMouseEvent(MouseEventType type, GWindow* gw, double x, double y) {
    eventClass = MOUSE_EVENT;
    eventType = type;
    window = gw;
    this->x = x;
    this->y = y;
    valid = true;
}

GMouseEvent::GMouseEvent(GEvent e) : GEvent(std::move(e), MOUSE_EVENT) {}

GWindow* GMouseEvent::getGWindow() const { return window; }

MouseEventType GMouseEvent::getEventType() const {
    requireValid(valid, "getEventType: Event is not valid");
    return static_cast<MouseEventType>(eventType);
}

double GMouseEvent::getX() const {
    requireValid(valid, "getX: Event is not valid");
    return x;
}

double GMouseEvent::getY() const {
    requireValid(valid, "getY: Event is not valid");
    return y;
}

std::string GMouseEvent::toString() const {
    if (!valid) return "GMouseEvent(?)";
    std::ostringstream out;
    out << "GMouseEvent:" << typeName(MOUSE_TYPE_NAMES, eventType) << "(" << x << ", " << y << ")";
    return out.str();
}

GKeyEvent::GKeyEvent() = default;

GKeyEvent::GKeyEvent(KeyEventType type, GWindow* gw, int keyChar, int keyCode) {
    eventClass = KEY_EVENT;
    eventType = type;
    window = gw;
    this->keyChar = keyChar;
    this->keyCode = keyCode;
    valid = true;
}

GKeyEvent::GKeyEvent(GEvent e) : GEvent(std::move(e), KEY_EVENT) {
    // Unlike the other kinds, a converted key record reports its class even
    // when the conversion leaves it invalid.
    eventClass = KEY_EVENT;
}

GWindow* GKeyEvent::getGWindow() const { return window; }

KeyEventType GKeyEvent::getEventType() const {
    requireValid(valid, "getEventType: Event is not valid");
    return static_cast<KeyEventType>(eventType);
}

char GKeyEvent::getKeyChar() const {
    requireValid(valid, "getKey: Event is not valid");
    return static_cast<char>(keyChar);
}

int GKeyEvent::getKeyCode() const {
    requireValid(valid, "getKey: Event is not valid");
    return keyCode;
}

std::string GKeyEvent::toString() const {
    if (!valid) return "GKeyEvent(?)";
    int value = 0;
    if (eventType == KEY_PRESSED || eventType == KEY_RELEASED) value = keyCode;
    if (eventType == KEY_TYPED) value = keyChar;
    std::ostringstream out;
    out << "GKeyEvent:" << typeName(KEY_TYPE_NAMES, eventType) << "('";
    if (value >= 32 && value <= 126) {
        out << static_cast<char>(value);
    } else {
        out << '\\' << std::oct << value;
    }
    out << "')";
    return out.str();
}
