#include "support/internal/events-parser.h"

#include "support/internal/pipe.h"
#include "support/strings.h"
#include "support/window.h"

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

int scanInteger(TokenScanner& scanner) {
    return stringToInteger(scanner.nextToken());
}

GEvent parseMouseEvent(TokenScanner& scanner, MouseEventType type) {
    std::string id = scanId(scanner);
    double time = scanDouble(scanner);
    scanner.verifyToken(",");
    double x = scanDouble(scanner);
    scanner.verifyToken(",");
    double y = scanDouble(scanner);
    scanner.verifyToken(")");
    GMouseEvent event(type, windowTable().get(id), x, y);
    event.setEventTime(time);
    return event;
}

GEvent parseKeyEvent(TokenScanner& scanner, KeyEventType type) {
    std::string id = scanId(scanner);
    double time = scanDouble(scanner);
    scanner.verifyToken(",");
    int keyChar = scanInteger(scanner);
    scanner.verifyToken(",");
    int keyCode = scanInteger(scanner);
    scanner.verifyToken(")");
    // The character travels as a signed byte: 200 arrives as -56.
    keyChar = ((keyChar & 0xFF) ^ 0x80) - 0x80;
    GKeyEvent event(type, windowTable().get(id), keyChar, keyCode);
    event.setEventTime(time);
    return event;
}

GEvent parseActionEvent(TokenScanner& scanner, ActionEventType type) {
    std::string id = scanId(scanner);
    std::string command = scanString(scanner);
    scanner.verifyToken(",");
    double time = scanDouble(scanner);
    scanner.verifyToken(")");
    GActionEvent event(type, sourceTable().get(id), command);
    event.setEventTime(time);
    return event;
}

GEvent parseTimerEvent(TokenScanner& scanner, TimerEventType type) {
    std::string id = scanId(scanner);
    double time = scanDouble(scanner);
    scanner.verifyToken(")");
    GTimerEvent event(type, timerTable().get(id));
    event.setEventTime(time);
    return event;
}

GEvent parseWindowEvent(TokenScanner& scanner, WindowEventType type) {
    std::string id = scanId(scanner);
    double time = scanDouble(scanner);
    scanner.verifyToken(")");
    GWindowEvent event(type, windowTable().get(id));
    event.setEventTime(time);
    return event;
}

}  // namespace

HashMap<std::string, GTimer*>& timerTable() {
    static HashMap<std::string, GTimer*> table;
    return table;
}

HashMap<std::string, GWindow*>& windowTable() {
    static HashMap<std::string, GWindow*> table;
    return table;
}

HashMap<std::string, GObject*>& sourceTable() {
    static HashMap<std::string, GObject*> table;
    return table;
}

GEvent parseEvent(const std::string& text) {
    TokenScanner scanner(text);
    scanner.ignoreWhitespace();
    scanner.scanNumbers();
    scanner.scanStrings();
    std::string name = scanner.nextToken();
    if (name == "mousePressed") return parseMouseEvent(scanner, MOUSE_PRESSED);
    if (name == "mouseReleased") return parseMouseEvent(scanner, MOUSE_RELEASED);
    if (name == "mouseClicked") return parseMouseEvent(scanner, MOUSE_CLICKED);
    if (name == "mouseMoved") return parseMouseEvent(scanner, MOUSE_MOVED);
    if (name == "mouseDragged") return parseMouseEvent(scanner, MOUSE_DRAGGED);
    if (name == "keyPressed") return parseKeyEvent(scanner, KEY_PRESSED);
    if (name == "keyReleased") return parseKeyEvent(scanner, KEY_RELEASED);
    if (name == "keyTyped") return parseKeyEvent(scanner, KEY_TYPED);
    if (name == "actionPerformed") return parseActionEvent(scanner, ACTION_PERFORMED);
    if (name == "timerTicked") return parseTimerEvent(scanner, TIMER_TICKED);
    if (name == "windowClosed") {
        GWindowEvent event(parseWindowEvent(scanner, WINDOW_CLOSED));
        // The program's side of the window follows the back end's.
        if (GWindow* window = event.getGWindow()) window->close();
        return event;
    }
    if (name == "windowResized") return parseWindowEvent(scanner, WINDOW_RESIZED);
    if (name == "lastWindowClosed") exitProgram(0);
    return GEvent();
}

double scanDouble(TokenScanner& scanner) {
    std::string token = scanner.nextToken();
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
