/// @file
/// GWindow, a graphics window, and the functions that pause, measure the
/// screen and end the graphics.
// Objects added to a window go into its top compound, which holds but does
// not own them; the one-shot drawing operations paint a temporary shape in
// the window's colour and forget it.
#ifndef SUPPORT_WINDOW_H
#define SUPPORT_WINDOW_H

#include <string>

#include "support/geometry.h"
#include "support/objects.h"
#include "support/vector.h"

/// A window on the screen (off-screen when there is no display) that shows
/// the shapes added to it, each in its current state, and receives the mouse
/// and keys. The window holds the shapes added but does not own them: they
/// stay the program's, and a shape destroyed leaves the window.
/// @code
/// GWindow window(400, 200);
/// window.setWindowTitle("Boxes");
/// GRect box(50, 50, 100, 60);
/// box.setFilled(true);
/// box.setFillColor("blue");
/// window.add(&box);
/// box.move(10, 0);            // the window shows the box moved
/// window.drawLine(0, 0, 400, 200);   // painted once, in the window's colour
/// @endcode
class GWindow {
public:
    /// A visible window of 500 by 300 pixels.
    GWindow();
    /// A window of 500 by 300 pixels, shown when visible is true.
    explicit GWindow(bool visible);
    /// A visible window of width by height pixels.
    GWindow(double width, double height);
    /// A window of width by height pixels, shown when visible is true.
    GWindow(double width, double height, bool visible);
    /// Removes the window from the screen. The shapes that were added are left
    /// as they are, still the program's.
    ~GWindow();

    // The back end knows the window by its address.
    GWindow(const GWindow&) = delete;
    GWindow& operator=(const GWindow&) = delete;

    /// Closes the window on the screen; the GWindow itself stays usable.
    void close();
    /// Makes the window the one that receives the keys.
    void requestFocus();
    /// Draws the window again now.
    void repaint();
    /// Wipes what was painted with draw and the draw and fill operations; the
    /// shapes added stay.
    void clear();
    /// Shows the window, or hides it when flag is false.
    void setVisible(bool flag);
    /// Whether the window was last set visible.
    bool isVisible() const { return visible; }
    /// Sets the title in the window's frame (and in its snapshot's name).
    void setWindowTitle(std::string title);
    /// The title last set; "" at first.
    std::string getWindowTitle() const { return windowTitle; }
    /// The width the window was made with, whatever the user did to it since.
    double getWidth() const { return width; }
    /// The height the window was made with, whatever the user did to it since.
    double getHeight() const { return height; }
    /// Sets the colour the draw and fill operations paint in, as
    /// GObject::setColor reads colours (names, "#RRGGBB", "#AARRGGBB");
    /// black at first. A colour that cannot be read raises "setColor: ..." and
    /// keeps the colour there was.
    void setColor(std::string color);
    /// Sets the painting colour as 0xRRGGBB.
    void setColor(int rgb);
    /// Sets the painting colour by red, green and blue, each 0 to 255, as
    /// GObject::setColor(int, int, int) does.
    void setColor(int red, int green, int blue);
    /// The painting colour, as "#RRGGBB" or "#AARRGGBB".
    std::string getColor() const { return color; }
    /// Sets how thick the draw operations' lines and outlines are, in pixels;
    /// 1 at first. A width that is not finite and more than 0 raises
    /// "setLineWidth: the width must be finite and more than 0, not " and the
    /// width.
    /// <!-- example: GWindow window(400, 200); -->
    /// @code
    /// window.setLineWidth(4);
    /// window.setColor(70, 130, 180);
    /// window.drawRect(20, 20, 120, 80);   // a frame 4 pixels thick
    /// @endcode
    void setLineWidth(double width);
    /// How thick the draw operations' lines are.
    double getLineWidth() const { return lineWidth; }

    /// Where the mouse was last seen in the window, in its coordinates;
    /// (-1, -1) before it was seen there. It follows the events the program
    /// takes (waitForEvent, getNextEvent ...), so an event loop sees the
    /// mouse as of the event in hand, at no cost. Asked after a pause, or
    /// again and again without a wait for events, it first fetches what the
    /// user did meanwhile; those events still wait for the program.
    /// <!-- example: GWindow window; GOval ball(20, 20); window.add(&ball); -->
    /// @code
    /// for (int frame = 0; frame < 100; frame++) {
    ///     GPoint mouse = window.getMouseLocation();
    ///     ball.setLocation(mouse.getX() - 10, mouse.getY() - 10);   // follows the mouse
    ///     pause(20);
    /// }
    /// @endcode
    GPoint getMouseLocation() const;
    /// The x coordinate of getMouseLocation().
    double getMouseX() const;
    /// The y coordinate of getMouseLocation().
    double getMouseY() const;
    /// Whether the key is held down in the window: pressed and not released
    /// yet, by the same events as getMouseLocation. keyCode is a key code as
    /// GKeyEvent::getKeyCode gives it ('A' for the A key, a digit,
    /// LEFT_ARROW_KEY ...); a lower-case letter asks for its key as well.
    /// <!-- example: GWindow window; GRect paddle(40, 10); window.add(&paddle); -->
    /// @code
    /// for (int frame = 0; frame < 100; frame++) {
    ///     if (window.isKeyDown(LEFT_ARROW_KEY)) paddle.move(-5, 0);
    ///     if (window.isKeyDown(RIGHT_ARROW_KEY)) paddle.move(5, 0);
    ///     pause(20);
    /// }
    /// @endcode
    bool isKeyDown(int keyCode) const;

    /// Writes the window as it is now, shapes and painting, to filename as a
    /// PNG picture; a relative name is taken from the working folder. A file
    /// that cannot be written raises "GWindow.saveImage: " and the reason; so
    /// does a name that cannot be a file name (a newline or NUL byte in it, or
    /// bytes the locale's character set cannot spell). The name's bytes are
    /// the file's, whatever the locale.
    void saveImage(std::string filename);

    /// Adds gobj to the window, in front of the shapes there, taking it out of
    /// any compound or window it was in; the window shows it from now on, in
    /// its current state, until it is removed or destroyed. The window does
    /// not own it.
    void add(GObject* gobj);
    /// Moves gobj to (x, y) and adds it.
    void add(GObject* gobj, double x, double y);
    /// Takes gobj out of the window; nothing when it is not there.
    void remove(GObject* gobj);
    /// The front-most shape added that contains (x, y), or null.
    GObject* getGObjectAt(double x, double y) const;
    /// Every shape added that contains (x, y), the front-most first; empty
    /// when none does.
    /// <!-- example: GWindow window(400, 200); -->
    /// @code
    /// for (GObject* hit : window.getObjectsAt(50, 50)) hit->setColor("crimson");
    /// @endcode
    Vector<GObject*> getObjectsAt(double x, double y) const;

    /// Paints gobj once, as it is now, without adding it: later changes to
    /// gobj do not show.
    void draw(GObject* gobj);
    /// Paints gobj once without adding it.
    void draw(const GObject* gobj);
    /// Paints gobj once without adding it.
    void draw(const GObject& gobj);
    /// Moves gobj to (x, y) and paints it once without adding it.
    void draw(GObject* gobj, double x, double y);
    /// Moves gobj to (x, y) and paints it once without adding it.
    void draw(GObject& gobj, double x, double y);

    /// Paints a line from (x0, y0) to (x1, y1) in the window's colour.
    void drawLine(double x0, double y0, double x1, double y1);
    /// Paints a line from p0 to p1 in the window's colour.
    void drawLine(const GPoint& p0, const GPoint& p1);
    /// Paints a line r pixels long from (x0, y0) at angle theta (degrees,
    /// counterclockwise) and answers its far end.
    GPoint drawPolarLine(double x0, double y0, double r, double theta);
    /// Paints a line r pixels long from p0 at angle theta and answers its far end.
    GPoint drawPolarLine(const GPoint& p0, double r, double theta);
    /// Paints the outline of a rectangle in the window's colour.
    void drawRect(double x, double y, double width, double height);
    /// Paints the outline of bounds in the window's colour.
    void drawRect(const GRectangle& bounds);
    /// Paints a filled rectangle in the window's colour.
    void fillRect(double x, double y, double width, double height);
    /// Paints bounds filled in the window's colour.
    void fillRect(const GRectangle& bounds);
    /// Paints the outline of the oval that fits the rectangle, in the window's
    /// colour.
    void drawOval(double x, double y, double width, double height);
    /// Paints the outline of the oval that fits bounds.
    void drawOval(const GRectangle& bounds);
    /// Paints the filled oval that fits the rectangle, in the window's colour.
    void fillOval(double x, double y, double width, double height);
    /// Paints the filled oval that fits bounds.
    void fillOval(const GRectangle& bounds);

private:
    void initGWindow(double width, double height, bool visible);

    double width;
    double height;
    std::string windowTitle;
    std::string color;
    bool visible;
    GCompound* topCompound;
    double lineWidth = 1;
    // Gives the window's colour and line width to a temporary shape.
    void style(GObject& shape) const;
};

/// Waits delay milliseconds, the windows still showing, and then returns.
/// Events that come meanwhile wait for the program.
void pause(double delay);
/// The width of the screen in pixels (of the off-screen one with no display).
double getScreenWidth();
/// The height of the screen in pixels (of the off-screen one with no display).
double getScreenHeight();
/// Closes every window and ends the program at once, with exit status 0.
[[noreturn]] void exitGraphics();

#endif
