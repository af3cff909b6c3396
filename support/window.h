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
    /// Sets the colour the draw and fill operations paint in, by name or
    /// "#RRGGBB"; black at first. A colour that cannot be read raises as
    /// convertColorToRGB does and keeps the colour there was.
    void setColor(std::string color);
    /// Sets the painting colour as 0xRRGGBB.
    void setColor(int rgb);
    /// The painting colour, as "#RRGGBB".
    std::string getColor() const { return color; }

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
