package qob;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.geom.Rectangle2D;

/**
 * One graphical object as the program sees it: its location, in its compound's
 * coordinates, and its style. The operations a kind lacks fail with a message.
 */
abstract class Item {
    final String id;
    double x;
    double y;
    /** Null for the default, black. */
    Color color;
    boolean visible = true;
    Compound parent;
    /** What the item was last stamped with, or null; painters share it. */
    Stamps.Coverage stamped;

    Item(String id) {
        this.id = id;
    }

    /** The program's class name, for messages. */
    abstract String kind();

    /** Draws the item at its location; the caller has moved the origin to its compound's. */
    abstract void paint(Graphics2D g);

    /**
     * Where its painting may reach, in its compound's coordinates, antialiased edges
     * included; null when that is not known.
     */
    Rectangle2D extent() {
        return null;
    }

    /** A box grown by the margin that a one-pixel outline and its antialiasing take. */
    static Rectangle2D around(double left, double top, double width, double height) {
        double x0 = Math.min(left, left + width);
        double y0 = Math.min(top, top + height);
        return new Rectangle2D.Double(x0 - 2, y0 - 2, Math.abs(width) + 4, Math.abs(height) + 4);
    }

    /**
     * Paints a small shape straight into the picture's pixels, its compound's origin
     * at (ox, oy); false when it is to be drawn as usual instead.
     */
    boolean stamp(Stamps.Pixels pixels, double ox, double oy) {
        return false;
    }

    void setLocation(double x, double y) {
        this.x = x;
        this.y = y;
    }

    void setSize(double width, double height) {
        throw unsupported("a size");
    }

    void setFilled(boolean filled) {
        throw unsupported("a fill");
    }

    void setFillColor(Color fill) {
        throw unsupported("a fill");
    }

    final Color stroke() {
        return color != null ? color : Color.BLACK;
    }

    final IllegalArgumentException unsupported(String what) {
        return new IllegalArgumentException(kind() + " \"" + id + "\" has no " + what);
    }
}
