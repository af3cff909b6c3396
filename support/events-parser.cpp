#include "support/internal/events-parser.h"

#include "support/strings.h"

namespace qob::detail {

namespace {

std::string scanString(TokenScanner& scanner) {
    return scanner.getStringValue(scanner.nextToken());
}

// Opens every event's arguments: "(" id ",".
std::string scanId(TokenScanner& scanner) {
    scanner.verifyToken("(");
    std::string id = scanString(scanner);
    scanner.verifyToken(",");
    return id;
}

int scanInteger(TokenScanner& scanner) { return stringToInteger(scanner.nextToken()); }

GEvent parseMouseEvent(TokenScanner& scanner, const EventSources& sources, MouseEventType type) {
    std::string id = scanId(scanner);
    double time = scanDouble(scanner);
    scanner.verifyToken(",");
    double x = scanDouble(scanner);
    scanner.verifyToken(",");
    double y = scanDouble(scanner);
    scanner.verifyToken(")");
    GMouseEvent event(type, sources.windows.get(id), x, y);
    event.setEventTime(time);
    return event;
}

GEvent parseKeyEvent(TokenScanner& scanner, const EventSources& sources, KeyEventType type) {
    std::string id = scanId(scanner);
    double time = scanDouble(scanner);
    scanner.verifyToken(",");
    int keyChar = scanInteger(scanner);
    scanner.verifyToken(",");
    int keyCode = scanInteger(scanner);
    scanner.verifyToken(")");
    // The character travels as a signed byte: 200 arrives as -56.
    keyChar = ((keyChar & 0xFF) ^ 0x80) - 0x80;
    GKeyEvent event(type, sources.windows.get(id), keyChar, keyCode);
    event.setEventTime(time);
    return event;
}

GEvent parseActionEvent(TokenScanner& scanner, const EventSources& sources, ActionEventType type) {
    std::string id = scanId(scanner);
    std::string command = scanString(scanner);
    scanner.verifyToken(",");
    double time = scanDouble(scanner);
    scanner.verifyToken(")");
    GActionEvent event(type, sources.buttons.get(id), command);
    event.setEventTime(time);
    return event;
}

GEvent parseTimerEvent(TokenScanner& scanner, const EventSources& sources, TimerEventType type) {
    std::string id = scanId(scanner);
    double time = scanDouble(scanner);
    scanner.verifyToken(")");
    GTimerEvent event(type, sources.timers.get(id));
    event.setEventTime(time);
    return event;
}

GEvent parseWindowEvent(TokenScanner& scanner, const EventSources& sources, WindowEventType type) {
    std::string id = scanId(scanner);
    double time = scanDouble(scanner);
    scanner.verifyToken(")");
    GWindowEvent event(type, sources.windows.get(id));
    event.setEventTime(time);
    return event;
}

}  // namespace

ParsedEvent parseEvent(const std::string& text, const EventSources& sources) {
    TokenScanner scanner(text);
    scanner.ignoreWhitespace();
    scanner.scanNumbers();
    scanner.scanStrings();
    const std::string name = scanner.nextToken();
    const auto plain = [](GEvent event) { return ParsedEvent{event, EventEffect::NONE}; };
    if (name == "mousePressed") return plain(parseMouseEvent(scanner, sources, MOUSE_PRESSED));
    if (name == "mouseReleased") return plain(parseMouseEvent(scanner, sources, MOUSE_RELEASED));
    if (name == "mouseClicked") return plain(parseMouseEvent(scanner, sources, MOUSE_CLICKED));
    if (name == "mouseMoved") return plain(parseMouseEvent(scanner, sources, MOUSE_MOVED));
    if (name == "mouseDragged") return plain(parseMouseEvent(scanner, sources, MOUSE_DRAGGED));
    if (name == "keyPressed") return plain(parseKeyEvent(scanner, sources, KEY_PRESSED));
    if (name == "keyReleased") return plain(parseKeyEvent(scanner, sources, KEY_RELEASED));
    if (name == "keyTyped") return plain(parseKeyEvent(scanner, sources, KEY_TYPED));
    if (name == "actionPerformed")
        return plain(parseActionEvent(scanner, sources, ACTION_PERFORMED));
    if (name == "timerTicked") return plain(parseTimerEvent(scanner, sources, TIMER_TICKED));
    if (name == "windowClosed") {
        return {parseWindowEvent(scanner, sources, WINDOW_CLOSED), EventEffect::CLOSE_WINDOW};
    }
    if (name == "windowResized") return plain(parseWindowEvent(scanner, sources, WINDOW_RESIZED));
    if (name == "lastWindowClosed") return {GEvent(), EventEffect::END_RUN};
    return plain(GEvent());
}

double scanDouble(TokenScanner& scanner) {
    std::string token = scanner.nextToken();
    // The scanner may deliver the sign as its own token: "-" and "12.5" are joined to "-12.5"
    // before conversion.
    if (token == "-") token += scanner.nextToken();
    return stringToReal(token);
}

GRectangle scanRectangle(const std::string& text) {
    TokenScanner scanner(text);
    scanner.scanNumbers();
    scanner.ignoreWhitespace();
    scanner.verifyToken("GRectangle");
    scanner.verifyToken("(");
    double x = scanDouble(scanner);
    scanner.verifyToken(",");
    double y = scanDouble(scanner);
    scanner.verifyToken(",");
    double width = scanDouble(scanner);
    scanner.verifyToken(",");
    double height = scanDouble(scanner);
    scanner.verifyToken(")");
    return GRectangle(x, y, width, height);
}

GDimension scanDimension(const std::string& text) {
    TokenScanner scanner(text);
    scanner.scanNumbers();
    scanner.ignoreWhitespace();
    scanner.verifyToken("GDimension");
    scanner.verifyToken("(");
    double width = scanDouble(scanner);
    scanner.verifyToken(",");
    double height = scanDouble(scanner);
    scanner.verifyToken(")");
    return GDimension(width, height);
}

}  // namespace qob::detail
