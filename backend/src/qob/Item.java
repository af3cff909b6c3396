package qob;

import java.awt.Color;
import java.awt.Graphics2D;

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

    Item(String id) {
        this.id = id;
    }

    /** The program's class name, for messages. */
    abstract String kind();

    /** Draws the item at its location; the caller has moved the origin to its compound's. */
    abstract void paint(Graphics2D g);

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
