// A graphics window in the display back end. Objects added to it go into
// its top compound, which holds but does not own them; the one-shot drawing
// operations paint a temporary shape in the window's colour and forget it.
#ifndef SUPPORT_WINDOW_H
#define SUPPORT_WINDOW_H

#include <string>

#include "support/geometry.h"
#include "support/objects.h"

class GWindow {
public:
    // 500 by 300 unless given, visible unless told otherwise.
    GWindow();
    explicit GWindow(bool visible);
    GWindow(double width, double height);
    GWindow(double width, double height, bool visible);
    // Objects that were added are left as they are, still in the top
    // compound, which outlives the window.
    ~GWindow();

    // The back end knows the window by its address.
    GWindow(const GWindow&) = delete;
    GWindow& operator=(const GWindow&) = delete;

    // Closes the window in the back end; the handle stays usable.
    void close();
    void requestFocus();
    void repaint();
    // Clears what was drawn; added objects stay in the window.
    void clear();
    void setVisible(bool flag);
    bool isVisible() const { return visible; }
    void setWindowTitle(std::string title);
    std::string getWindowTitle() const { return windowTitle; }
    // The size given at construction, whatever the back end did since.
    double getWidth() const { return width; }
    double getHeight() const { return height; }
    // An unreadable colour name raises and keeps the previous colour.
    void setColor(std::string color);
    void setColor(int rgb);
    std::string getColor() const { return color; }

    // Writes the window as it is now to a PNG file; raises the back end's
    // reason when the file cannot be written.
    void saveImage(std::string filename);

    void add(GObject* gobj);
    void add(GObject* gobj, double x, double y);
    void remove(GObject* gobj);
    // The front-most object added that contains the point, or null.
    GObject* getGObjectAt(double x, double y) const;

    // Paints the object once without adding it.
    void draw(GObject* gobj);
    void draw(const GObject* gobj);
    void draw(const GObject& gobj);
    void draw(GObject* gobj, double x, double y);
    void draw(GObject& gobj, double x, double y);

    void drawLine(double x0, double y0, double x1, double y1);
    void drawLine(const GPoint& p0, const GPoint& p1);
    // Theta in degrees, counterclockwise; returns the far end of the line.
    GPoint drawPolarLine(double x0, double y0, double r, double theta);
    GPoint drawPolarLine(const GPoint& p0, double r, double theta);
    void drawRect(double x, double y, double width, double height);
    void drawRect(const GRectangle& bounds);
    void fillRect(double x, double y, double width, double height);
    void fillRect(const GRectangle& bounds);
    void drawOval(double x, double y, double width, double height);
    void drawOval(const GRectangle& bounds);
    void fillOval(double x, double y, double width, double height);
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

// Returns when the back end has waited delay milliseconds.
void pause(double delay);
double getScreenWidth();
double getScreenHeight();
// Closes the back end's windows and ends the process with status 0.
[[noreturn]] void exitGraphics();

#endif
