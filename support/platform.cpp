#include "support/internal/platform.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "support/error.h"
#include "support/internal/events-parser.h"
#include "support/internal/pipe.h"
#include "support/strings.h"

namespace qob::detail {

namespace {

// The address as a stream writes a pointer, without depending on the
// stream library's own choice of format.
void appendObjectId(std::string& out, const void* object) {
    if (object == nullptr) {
        out += '0';
        return;
    }
    static const char digits[] = "0123456789abcdef";
    char buffer[2 + 2 * sizeof(std::uintptr_t)];
    char* end = buffer + sizeof buffer;
    char* start = end;
    for (std::uintptr_t address = reinterpret_cast<std::uintptr_t>(object); address != 0;
         address >>= 4) {
        *--start = digits[address & 15];
    }
    *--start = 'x';
    *--start = '0';
    out.append(start, end);
}

std::string objectId(const void* object) {
    std::string id;
    appendObjectId(id, object);
    return id;
}

// The default stream format for doubles (%g). Whole numbers below a
// million, which it writes as plain integers, are the common case of an
// animation and are written here without the general formatter.
void appendReal(std::string& out, double d) {
    if (d == std::trunc(d) && std::fabs(d) < 1e6 && !(d == 0 && std::signbit(d))) {
        char buffer[8];
        char* end = buffer + sizeof buffer;
        char* start = end;
        long whole = static_cast<long>(std::fabs(d));
        do {
            *--start = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        if (d < 0) *--start = '-';
        out.append(start, end);
        return;
    }
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%g", d);
    out.append(buffer, static_cast<size_t>(n));
}

// Commands sent so far, and how many had been sent when the last answer to a
// wait for events came: only an answer with nothing sent since still holds.
unsigned long commandsSent = 0;
unsigned long sourcesAnsweredAt = ~0ul;
// The command count at the last pause.
unsigned long pausedAt = 0;
// That answer: "" while input can come, "no input" when only timer ticks
// can, anything else when nothing can.
enum class Sources { ANY, TIMERS_ONLY, NONE };
Sources sourcesLeft = Sources::ANY;

// What the events seen so far say of the user's hand in each window.
struct Hand {
    GPoint mouse{-1, -1};
    std::set<int> keysDown;
};

std::map<const GWindow*, Hand>& hands() {
    static std::map<const GWindow*, Hand> windows;
    return windows;
}

std::string waitAnswer(const std::string& answer) {
    sourcesLeft = answer.empty()         ? Sources::ANY
                  : answer == "no input" ? Sources::TIMERS_ONLY
                                         : Sources::NONE;
    sourcesAnsweredAt = commandsSent;
    return answer;
}

bool canCome(int eventClass) {
    if (sourcesAnsweredAt != commandsSent || sourcesLeft == Sources::ANY) return true;
    return sourcesLeft == Sources::TIMERS_ONLY &&
           (eventClass == TIMER_EVENT || eventClass == NULL_EVENT);
}

std::string noSourceMessage(const std::string& operation, int eventClass) {
    static const char* const kinds[] = {"", "window", "action", "timer", "mouse", "key"};
    std::string what = "no event";
    if (operation == "waitForClick" && eventClass == MOUSE_EVENT) {
        what = "no click";
    } else if (eventClass > NULL_EVENT && eventClass <= KEY_EVENT) {
        what = std::string("no ") + kinds[eventClass] + " event";
    }
    // With a script the back end only answers so once its last action is played.
    const char* script = std::getenv("QOBEVENTS");
    const std::string noInput =
        script && *script
            ? "the event script has no action left, and no window can get input without a display"
            : "no window can get input without a display or an event script (QOBEVENTS)";
    std::string why = eventClass == TIMER_EVENT  ? "no timer is running"
                      : eventClass == NULL_EVENT ? "no timer is running, and " + noInput
                                                 : noInput;
    return operation + ": " + what + " can ever come: " + why;
}

// The program has taken the closing of the last window: from now on a
// drawing command ends the run.
bool lastWindowGone = false;

// The commands that change what a window shows; deletions, timers, sounds,
// waits and the console are not among them.
bool draws(const std::string& command) {
    static const char* const OTHERS[] = {
        "GObject.delete(",    "GWindow.delete(",       "GWindow.close(", "GWindow.getScreen",
        "GWindow.saveImage(", "GWindow.exitGraphics(", "GTimer.",        "GEvent."};
    if (command.empty() || command[0] != 'G') return false;
    for (const char* other : OTHERS) {
        if (startsWith(command, other)) return false;
    }
    return true;
}

// One command line: the prefix, then the arguments joined by ", ", then ")".
class Command {
public:
    explicit Command(const char* prefix) : line(prefix) { line.reserve(64); }

    Command& id(const void* object) {
        arg().line += '"';
        appendObjectId(line, object);
        line += '"';
        return *this;
    }
    Command& id(const std::string& objectId) { return arg().quoted(objectId); }
    // Unescaped, as the back end reads it; putPipe turns newlines into
    // blanks.
    Command& text(const std::string& str) { return arg().quoted(str); }
    // A file name goes as its bytes; one that the line cannot carry as they
    // are would name another file, so it is refused, named, by operation.
    Command& fileName(const std::string& name, const char* operation) {
        const size_t bad = name.find_first_of(std::string("\n\0", 2));
        if (bad != std::string::npos) {
            std::ostringstream quoted;
            writeQuotedString(quoted, name);
            error(std::string(operation) + ": " + quoted.str() +
                  " cannot be a file name: it holds a " +
                  (name[bad] == '\n' ? "newline" : "NUL byte"));
        }
        return text(name);
    }
    Command& real(double d) {
        appendReal(arg().line, d);
        return *this;
    }
    Command& flag(bool b) {
        arg().line += b ? "true" : "false";
        return *this;
    }

    void send() {
        line += ')';
        // Drawing after the last window has gone, the program has nothing left to show.
        if (lastWindowGone && draws(line)) exitProgram(0);
        commandsSent++;
        putPipe(line);
    }
    // For a destructor, which must not raise: when the back end cannot be
    // started there is nothing in it to delete.
    void sendFromDestructor() {
        try {
            send();
        } catch (const ErrorException&) {
        }
    }
    std::string result() {
        send();
        return getResult();
    }
    void status() {
        send();
        getStatus();
    }

private:
    // Every argument passes through here first, so the separator is written before all but the
    // first one.
    Command& arg() {
        if (args++ > 0) line += ", ";
        return *this;
    }
    Command& quoted(const std::string& str) {
        line += '"';
        line += str;
        line += '"';
        return *this;
    }

    std::string line;
    int args = 0;
};

}  // namespace

// With gobj at 0x1a3f, width 100 and height 50.5 the line is GRect.create("0x1a3f", 100, 50.5). As
// with the other methods that end in send(), no answer is awaited, so a refusal by the back end
// would not surface here.
void Platform::createGRect(GObject* gobj, double width, double height) {
    Command("GRect.create(").id(gobj).real(width).real(height).send();
}

void Platform::createGRoundRect(GObject* gobj, double width, double height, double corner) {
    Command("GRoundRect.create(").id(gobj).real(width).real(height).real(corner).send();
}

void Platform::createG3DRect(GObject* gobj, double width, double height, bool raised) {
    Command("G3DRect.create(").id(gobj).real(width).real(height).flag(raised).send();
}

void Platform::createGOval(GObject* gobj, double width, double height) {
    Command("GOval.create(").id(gobj).real(width).real(height).send();
}

void Platform::createGArc(GObject* gobj, double width, double height, double start, double sweep) {
    Command("GArc.create(").id(gobj).real(width).real(height).real(start).real(sweep).send();
}

void Platform::setStartAngle(GObject* gobj, double angle) {
    Command("GArc.setStartAngle(").id(gobj).real(angle).send();
}

void Platform::setSweepAngle(GObject* gobj, double angle) {
    Command("GArc.setSweepAngle(").id(gobj).real(angle).send();
}

void Platform::setFrameRectangle(GObject* gobj, double x, double y, double width, double height) {
    Command("GArc.setFrameRectangle(").id(gobj).real(x).real(y).real(width).real(height).send();
}

void Platform::createGLine(GObject* gobj, double x0, double y0, double x1, double y1) {
    Command("GLine.create(").id(gobj).real(x0).real(y0).real(x1).real(y1).send();
}

void Platform::setStartPoint(GObject* gobj, double x, double y) {
    Command("GLine.setStartPoint(").id(gobj).real(x).real(y).send();
}

void Platform::setEndPoint(GObject* gobj, double x, double y) {
    Command("GLine.setEndPoint(").id(gobj).real(x).real(y).send();
}

void Platform::createGLabel(GObject* gobj, std::string label) {
    Command("GLabel.create(").id(gobj).text(label).send();
}

void Platform::setLabel(GObject* gobj, std::string label) {
    Command("GLabel.setLabel(").id(gobj).text(label).send();
}

void Platform::setFont(GObject* gobj, std::string font) {
    Command("GLabel.setFont(").id(gobj).text(font).send();
}

// A round trip: unlike the setters, this holds the program until the back end has answered.
double Platform::getFontAscent(const GObject* gobj) {
    return stringToReal(Command("GLabel.getFontAscent(").id(gobj).result());
}

double Platform::getFontDescent(const GObject* gobj) {
    return stringToReal(Command("GLabel.getFontDescent(").id(gobj).result());
}

GRectangle Platform::getGLabelBounds(const GObject* gobj) {
    return scanRectangle(Command("GLabel.getGLabelBounds(").id(gobj).result());
}

GDimension Platform::createGImage(GObject* gobj, std::string filename) {
    std::string result =
        Command("GImage.create(").id(gobj).fileName(filename, "GImage.create").result();
    if (!startsWith(result, "GDimension(")) error(result);
    return scanDimension(result);
}

void Platform::createGPolygon(GObject* gobj) { Command("GPolygon.create(").id(gobj).send(); }

void Platform::addVertex(GObject* gobj, double x, double y) {
    Command("GPolygon.addVertex(").id(gobj).real(x).real(y).send();
}

void Platform::createGCompound(GObject* gobj) { Command("GCompound.create(").id(gobj).send(); }

void Platform::add(GObject* compound, GObject* gobj) {
    Command("GCompound.add(").id(compound).id(gobj).send();
}

// Only the object is named; its compound is not part of the command.
void Platform::remove(GObject* gobj) { Command("GCompound.remove(").id(gobj).send(); }

void Platform::createGButton(GObject* gobj, std::string label) {
    // One id serves both the table and the command, so the name the back end is given is the key
    // under which the button is found. Of the graphical objects only buttons are entered.
    std::string id = objectId(gobj);
    sourceTable().put(id, gobj);
    Command("GButton.create(").id(id).text(label).send();
}

void Platform::setLocation(GObject* gobj, double x, double y) {
    Command("GObject.setLocation(").id(gobj).real(x).real(y).send();
}

void Platform::setSize(GObject* gobj, double width, double height) {
    Command("GObject.setSize(").id(gobj).real(width).real(height).send();
}

void Platform::setColor(GObject* gobj, std::string color) {
    Command("GObject.setColor(").id(gobj).text(color).send();
}

void Platform::setFillColor(GObject* gobj, std::string color) {
    Command("GObject.setFillColor(").id(gobj).text(color).send();
}

void Platform::setLineWidth(GObject* gobj, double width) {
    Command("GObject.setLineWidth(").id(gobj).real(width).send();
}

void Platform::setFilled(GObject* gobj, bool flag) {
    Command("GObject.setFilled(").id(gobj).flag(flag).send();
}

void Platform::setVisible(GObject* gobj, bool flag) {
    Command("GObject.setVisible(").id(gobj).flag(flag).send();
}

void Platform::sendToFront(GObject* gobj) { Command("GObject.sendToFront(").id(gobj).send(); }

void Platform::sendToBack(GObject* gobj) { Command("GObject.sendToBack(").id(gobj).send(); }

void Platform::sendForward(GObject* gobj) { Command("GObject.sendForward(").id(gobj).send(); }

void Platform::sendBackward(GObject* gobj) { Command("GObject.sendBackward(").id(gobj).send(); }

void Platform::deleteGObject(GObject* gobj) {
    std::string id = objectId(gobj);
    // Runs for every kind of object, so the id is often one that was never entered. The entry must
    // go because the address may later be reused by another object.
    sourceTable().remove(id);
    Command("GObject.delete(").id(id).sendFromDestructor();
}

void Platform::createGWindow(GWindow* gw, double width, double height, GObject* topCompound) {
    std::string id = objectId(gw);
    windowTable().put(id, gw);
    Command("GWindow.create(").id(id).real(width).real(height).id(topCompound).send();
}

void Platform::deleteGWindow(GWindow* gw) {
    std::string id = objectId(gw);
    windowTable().remove(id);
    hands().erase(gw);
    Command("GWindow.delete(").id(id).sendFromDestructor();
}

void Platform::close(GWindow* gw) { Command("GWindow.close(").id(gw).send(); }

void Platform::requestFocus(GWindow* gw) { Command("GWindow.requestFocus(").id(gw).send(); }

void Platform::clear(GWindow* gw) { Command("GWindow.clear(").id(gw).send(); }

void Platform::repaint(GWindow* gw) { Command("GWindow.repaint(").id(gw).send(); }

void Platform::setWindowTitle(GWindow* gw, std::string title) {
    Command("GWindow.setTitle(").id(gw).text(title).send();
}

void Platform::draw(GWindow* gw, const GObject* gobj) {
    Command("GWindow.draw(").id(gw).id(gobj).send();
}

void Platform::setVisible(GWindow* gw, bool flag) {
    Command("GWindow.setVisible(").id(gw).flag(flag).send();
}

double Platform::getScreenWidth() {
    return stringToReal(Command("GWindow.getScreenWidth(").result());
}

double Platform::getScreenHeight() {
    return stringToReal(Command("GWindow.getScreenHeight(").result());
}

void Platform::exitGraphics() { Command("GWindow.exitGraphics(").send(); }

void Platform::saveImage(GWindow* gw, std::string filename) {
    Command("GWindow.saveImage(").id(gw).fileName(filename, "GWindow.saveImage").status();
}

void Platform::createTimer(GTimer* timer, double delay) {
    std::string id = objectId(timer);
    timerTable().put(id, timer);
    Command("GTimer.create(").id(id).real(delay).send();
}

void Platform::startTimer(GTimer* timer) { Command("GTimer.startTimer(").id(timer).send(); }

void Platform::stopTimer(GTimer* timer) { Command("GTimer.stopTimer(").id(timer).send(); }

void Platform::deleteTimer(GTimer* timer) {
    std::string id = objectId(timer);
    timerTable().remove(id);
    Command("GTimer.deleteTimer(").id(id).sendFromDestructor();
}

void Platform::pause(double duration) {
    // A program that paused through the last close and pauses again without
    // having looked for window events never will: nothing can answer.
    if (lastWindowClosedUnheard()) exitProgram(0);
    // A close during the pause waits for what the program does next: a
    // pause-then-poll loop takes the closing even before its first poll, and
    // may draw its step between.
    keepLastWindowClosed(true);
    try {
        Command("GTimer.pause(").real(duration).status();
    } catch (...) {
        keepLastWindowClosed(false);
        throw;
    }
    keepLastWindowClosed(false);
    pausedAt = commandsSent;
}

void Platform::createSound(Sound* sound, std::string filename) {
    Command("Sound.create(").id(sound).fileName(filename, "Sound.create").status();
}

void Platform::deleteSound(Sound* sound) {
    Command("Sound.delete(").id(sound).sendFromDestructor();
}

void Platform::playSound(Sound* sound) { Command("Sound.play(").id(sound).send(); }

void Platform::startSound(Sound* sound) { Command("startSound(").id(sound).send(); }

void Platform::stopSound(Sound* sound) { Command("stopSound(").id(sound).send(); }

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

namespace {

// Whether the closing just taken is the last window's: the back end tells
// of that right after it, and of no other window's closing between.
bool closedTheLastWindow() {
    if (!lastWindowClosedHasCome()) return false;
    Queue<std::string> rest = eventLines();
    while (!rest.isEmpty()) {
        const std::string line = rest.dequeue();
        if (isLastWindowClosed(line)) return true;
        if (startsWith(trim(line), "windowClosed")) return false;
    }
    return false;
}

// A program that asks for window events hears of every window closed, the
// last one included, and ends only once it has taken that.
void takeWindowEvents(int eventClass) {
    if (eventClass == NULL_EVENT || eventClass == WINDOW_EVENT) queueLastWindowClosed();
}

// The events at the front of the queue that a look for input has already
// applied: taking them applies nothing again, so each event counts once and
// in the order the back end sent them.
int appliedAhead = 0;
// The questions about the hand answered since the last answer to a wait.
unsigned long questionsAnswerAt = ~0ul;
int freeQuestions = 0;
// A program that asks again and again with nothing in between waits for
// input: every so often a question fetches it.
const int FREE_QUESTIONS = 16;

void applyInput(const GEvent& event) {
    if (!event) return;
    if (event.getEventClass() == MOUSE_EVENT) {
        GMouseEvent mouse(event);
        if (mouse.getGWindow())
            hands()[mouse.getGWindow()].mouse = GPoint(mouse.getX(), mouse.getY());
    } else if (event.getEventClass() == KEY_EVENT) {
        GKeyEvent key(event);
        if (!key.getGWindow()) return;
        std::set<int>& down = hands()[key.getGWindow()].keysDown;
        if (key.getEventType() == KEY_PRESSED) down.insert(key.getKeyCode());
        if (key.getEventType() == KEY_RELEASED) down.erase(key.getKeyCode());
    } else if (event.getEventClass() == WINDOW_EVENT) {
        // A closed window hears no more releases; its mouse stays where it was.
        GWindowEvent window(event);
        if (window.getGWindow() && window.getEventType() == WINDOW_CLOSED) {
            hands()[window.getGWindow()].keysDown.clear();
        }
    }
}

}  // namespace

bool takeEvent(GEvent& event) {
    if (eventLines().isEmpty()) return false;
    if (appliedAhead > eventLines().size()) appliedAhead = eventLines().size();
    const bool applied = appliedAhead > 0;
    if (applied) appliedAhead--;
    const ParsedEvent parsed =
        parseEvent(eventLines().dequeue(), {windowTable(), timerTable(), sourceTable()});
    if (parsed.effect == EventEffect::END_RUN) exitProgram(0);
    if (parsed.effect == EventEffect::CLOSE_WINDOW) {
        // The program's side of the window follows the back end's.
        if (GWindow* window = GWindowEvent(parsed.event).getGWindow()) getPlatform()->close(window);
        if (closedTheLastWindow()) lastWindowGone = true;
    }
    if (!applied) applyInput(parsed.event);
    event = parsed.event;
    return true;
}

namespace {

// Brings in the events the back end holds, when the hand may have moved
// since the program last heard: never while it has events still to take
// (the hand then follows them as it takes them), nor right after a wait
// for events, unless it has paused since or asks again and again.
void lookForInput() {
    Queue<std::string>& queue = eventLines();
    if (appliedAhead > queue.size()) appliedAhead = queue.size();
    if (queue.size() > appliedAhead) return;
    if (questionsAnswerAt != sourcesAnsweredAt) {
        questionsAnswerAt = sourcesAnsweredAt;
        freeQuestions = 0;
    }
    const bool heardSince = sourcesAnsweredAt != ~0ul && pausedAt <= sourcesAnsweredAt;
    if (heardSince && ++freeQuestions <= FREE_QUESTIONS) return;
    waitAnswer(Command("GEvent.getNextEvent(").result());
    // The new events are applied now and stay queued for the program. Parsing
    // has no effects; a malformed line is left for the program's take to
    // report.
    const int count = queue.size();
    for (int i = 0; i < count; i++) {
        std::string text = queue.dequeue();
        if (i >= appliedAhead) {
            try {
                applyInput(parseEvent(text, {windowTable(), timerTable(), sourceTable()}).event);
            } catch (const ErrorException&) {
            }
        }
        queue.enqueue(std::move(text));
    }
    appliedAhead = count;
}

}  // namespace

GPoint Platform::getMouseLocation(const GWindow* gw) {
    lookForInput();
    auto hand = hands().find(gw);
    return hand == hands().end() ? GPoint(-1, -1) : hand->second.mouse;
}

bool Platform::isKeyDown(const GWindow* gw, int keyCode) {
    lookForInput();
    auto hand = hands().find(gw);
    return hand != hands().end() && hand->second.keysDown.count(keyCode) > 0;
}

namespace {

// With nothing queued, raises when the back end's last answer to a wait says
// that no event of the class can come, so that a program without a display or
// an event script never waits forever.
void requireEventSource(const std::string& operation, int eventClass) {
    if (eventLines().isEmpty() && !canCome(eventClass))
        error(noSourceMessage(operation, eventClass));
}

}  // namespace

void Platform::waitForEvent(GEvent& event, int eventClass) {
    takeWindowEvents(eventClass);
    while (!takeEvent(event)) {
        requireEventSource("waitForEvent", eventClass);
        waitAnswer(Command("GEvent.waitForEvent(").result());
    }
}

bool Platform::getNextEvent(GEvent& event, int eventClass) {
    takeWindowEvents(eventClass);
    // Once the program has taken the last closing, a poll finds nothing: a
    // loop that drains the queue ends and the code after it runs. A later
    // wait or drawing ends the program.
    if (lastWindowGone) return false;
    if (eventLines().isEmpty()) waitAnswer(Command("GEvent.getNextEvent(").result());
    return takeEvent(event);
}

void Platform::waitForClick(GEvent& event, int eventClass) {
    for (;;) {
        GEvent next;
        if (!takeEvent(next)) {
            requireEventSource("waitForClick", eventClass);
            waitAnswer(Command("GEvent.waitForClick(").result());
            continue;
        }
        if (!next) continue;
        if (next.getEventClass() == MOUSE_EVENT) {
            GMouseEvent mouse(next);
            if (mouse.getEventType() == MOUSE_CLICKED) {
                event = mouse;
                return;
            }
        } else if (next.getEventClass() == ACTION_EVENT) {
            event = next;
            return;
        }
    }
}

// The answer is handed back unchanged, without a check for failure.
std::string Platform::openFileDialog(std::string title, std::string mode, std::string path) {
    return Command("File.openFileDialog(").text(title).text(mode).text(path).result();
}

bool Platform::scriptTypesConsoleLines() {
    return Command("EventScript.hasConsoleLines(").result() == "true";
}

Platform* getPlatform() {
    // A function-local static is made exactly once and destroyed at exit.
    static Platform platform;
    // The caller must not delete it. The object has no fields; the command count and the last wait
    // answer are variables of this source file.
    return &platform;
}

}  // namespace qob::detail
