// Every request the library makes of the display back end: one command line
// per operation, and for the few that need one, the wait for its answer.
// Objects are named on the wire by their address ("0x" + lower-case hex,
// "0" for null), and the id tables that turn the ids in event lines back
// into objects are kept here: entries are made before a creation command and
// removed before a delete command. Events are parsed, and what they do is
// done, as the program takes them.
#ifndef SUPPORT_INTERNAL_PLATFORM_H
#define SUPPORT_INTERNAL_PLATFORM_H

#include <string>

#include "support/event-records.h"
#include "support/geometry.h"
#include "support/hashmap.h"

// A sound is known to the platform only by its address.
class Sound;

namespace qob::detail {

class Platform {
public:
    // Graphical objects.
    void createGRect(GObject* gobj, double width, double height);
    void createGRoundRect(GObject* gobj, double width, double height, double corner);
    void createG3DRect(GObject* gobj, double width, double height, bool raised);
    void createGOval(GObject* gobj, double width, double height);
    void createGArc(GObject* gobj, double width, double height, double start, double sweep);
    void setStartAngle(GObject* gobj, double angle);
    void setSweepAngle(GObject* gobj, double angle);
    void setFrameRectangle(GObject* gobj, double x, double y, double width, double height);
    void createGLine(GObject* gobj, double x0, double y0, double x1, double y1);
    void setStartPoint(GObject* gobj, double x, double y);
    void setEndPoint(GObject* gobj, double x, double y);
    void createGLabel(GObject* gobj, std::string label);
    void setLabel(GObject* gobj, std::string label);
    void setFont(GObject* gobj, std::string font);
    double getFontAscent(const GObject* gobj);
    double getFontDescent(const GObject* gobj);
    GRectangle getGLabelBounds(const GObject* gobj);
    // Raises the back end's answer when it is not a size, e.g. for an
    // image file it cannot read.
    GDimension createGImage(GObject* gobj, std::string filename);
    void createGPolygon(GObject* gobj);
    void addVertex(GObject* gobj, double x, double y);
    void createGCompound(GObject* gobj);
    void add(GObject* compound, GObject* gobj);
    void remove(GObject* gobj);
    void createGButton(GObject* gobj, std::string label);
    void setLocation(GObject* gobj, double x, double y);
    void setSize(GObject* gobj, double width, double height);
    void setColor(GObject* gobj, std::string color);
    void setFillColor(GObject* gobj, std::string color);
    void setLineWidth(GObject* gobj, double width);
    void setFilled(GObject* gobj, bool flag);
    void setVisible(GObject* gobj, bool flag);
    void sendToFront(GObject* gobj);
    void sendToBack(GObject* gobj);
    void sendForward(GObject* gobj);
    void sendBackward(GObject* gobj);
    void deleteGObject(GObject* gobj);

    // Windows.
    void createGWindow(GWindow* gw, double width, double height, GObject* topCompound);
    void deleteGWindow(GWindow* gw);
    void close(GWindow* gw);
    void requestFocus(GWindow* gw);
    void clear(GWindow* gw);
    void repaint(GWindow* gw);
    void setWindowTitle(GWindow* gw, std::string title);
    void draw(GWindow* gw, const GObject* gobj);
    void setVisible(GWindow* gw, bool flag);
    double getScreenWidth();
    double getScreenHeight();
    // Only asks the back end to close its windows; ending the process is
    // the caller's business.
    void exitGraphics();
    // Writes the window as it is now to a PNG file; raises the back end's
    // reason when the file cannot be written.
    void saveImage(GWindow* gw, std::string filename);

    // Timers; delays and durations are in milliseconds.
    void createTimer(GTimer* timer, double delay);
    void startTimer(GTimer* timer);
    void stopTimer(GTimer* timer);
    void deleteTimer(GTimer* timer);
    // Returns once the back end answers "ok"; raises any other answer.
    void pause(double duration);

    // Sounds. createSound raises any answer other than "ok".
    void createSound(Sound* sound, std::string filename);
    void deleteSound(Sound* sound);
    void playSound(Sound* sound);
    void startSound(Sound* sound);
    void stopSound(Sound* sound);

    // Events, taken from the event queue; the back end is asked only when
    // the queue is empty. A wait raises once the back end says nothing more
    // can come; a typed wait names the class it waits for (NULL_EVENT: any)
    // so that the message says what cannot come.
    void waitForEvent(GEvent& event, int eventClass = NULL_EVENT);
    // False, with event untouched, when one request brings no event.
    bool getNextEvent(GEvent& event, int eventClass = NULL_EVENT);
    // Drops every queued event up to the first mouse click or action.
    void waitForClick(GEvent& event, int eventClass = MOUSE_EVENT);

    // The user's hand in gw: where the mouse was last, (-1, -1) before it
    // was seen, and whether a key, by its code, is held down. It follows the
    // events as the program takes them; asked when the program has taken
    // them all and has paused since its last wait (or asks again and again),
    // it first fetches what the back end holds, applied at once and left
    // queued for the program.
    GPoint getMouseLocation(const GWindow* gw);
    bool isKeyDown(const GWindow* gw, int keyCode);

    // Whether the event script the back end was started with types console
    // lines; a back end that found the script bad has ended before it answers.
    bool scriptTypesConsoleLines();

    // "load" or "save" as mode; "" back means no file was chosen.
    std::string openFileDialog(std::string title, std::string mode, std::string path);
};

// The one instance, made on first use and kept until process exit.
Platform* getPlatform();

// Id to timer, window and button; an id not there gives null.
HashMap<std::string, GTimer*>& timerTable();
HashMap<std::string, GWindow*>& windowTable();
HashMap<std::string, GObject*>& sourceTable();

// The next event the back end has sent, taken from the queue; false when
// none is there. What the event does is done as it is taken: a window closed
// in the back end is closed here too. A malformed event line is dropped and
// raises the parser's error.
bool takeEvent(GEvent& event);

}  // namespace qob::detail

#endif
