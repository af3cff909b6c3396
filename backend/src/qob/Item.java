package qob;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.geom.Rectangle2D;

/**
 * One graphical object as the program sees it: its location, in its compound's
 * coordinates, and its style. The operations a kind lacks fail with a message.
 */
abstract class Item implements Cloneable {
    static final double DEFAULT_LINE_WIDTH = 1;
    /**
     * Sharp corners are cut where their point would reach beyond the line's width
     * from the corner, so that a wide outline's reach is known; a square's corners stay.
     */
    private static final float MITER_LIMIT = 2;
    /** The toolkit's own, which one-pixel outlines have always been drawn with. */
    private static final BasicStroke DEFAULT_STROKE = new BasicStroke();

    final String id;
    /** The id's number in the index, or ItemIndex.NONE. */
    final long number;
    double x;
    double y;
    /** Null for the default, black. */
    private Color color;
    /** The outline's colour as ARGB, kept beside it: a frame's copy reads it for every object. */
    int strokeArgb = Color.BLACK.getRGB();
    boolean visible = true;
    /** The outline's width in pixels. */
    double lineWidth = DEFAULT_LINE_WIDTH;
    Compound parent;
    /** What the item was last stamped with, or null; painters share it. */
    Stamps.Coverage stamped;

    Item(String id) {
        this.id = id;
        number = ItemIndex.number(id);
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
     * Copies a small shape into the list as the stamps it leaves in a picture's
     * pixels, its compound's origin at (ox, oy); false when it is to be drawn as
     * usual instead.
     */
    boolean stamp(PaintList list, double ox, double oy) {
        return false;
    }

    /**
     * A copy to paint while this one changes: it shares nothing that a command
     * changes in place. Not a compound, whose elements are copied one by one.
     */
    Item frozen() {
        try {
            return (Item) clone();
        } catch (CloneNotSupportedException e) {
            throw new AssertionError(e);
        }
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

    /** Null for the default. */
    final void setColor(Color color) {
        this.color = color;
        strokeArgb = stroke().getRGB();
    }

    void setLineWidth(double width) {
        if (!(width > 0 && width < Float.MAX_VALUE)) {
            throw new IllegalArgumentException("a line width must be finite and more than 0, not " + width);
        }
        lineWidth = width;
    }

    /** Sets the outline's pen: every item sets its own, as the painters share one graphics. */
    final void pen(Graphics2D g) {
        g.setStroke(lineWidth == DEFAULT_LINE_WIDTH ? DEFAULT_STROKE : pen(lineWidth));
    }

    private static BasicStroke pen(double width) {
        return new BasicStroke((float) width, BasicStroke.CAP_SQUARE, BasicStroke.JOIN_MITER, MITER_LIMIT);
    }

    /** Drawn as a stamp only with the pen and the opaque colours (ARGB) that the stamps are made for. */
    final boolean stampable(boolean filled, int fillArgb) {
        return lineWidth == DEFAULT_LINE_WIDTH && strokeArgb >>> 24 == 255 && (!filled || fillArgb >>> 24 == 255);
    }

    /**
     * {@link #around} grown by what a pen wider than one pixel takes beyond the
     * outline: at most its width, at a cut corner or a square line end.
     */
    final Rectangle2D aroundOutline(double left, double top, double width, double height) {
        Rectangle2D box = around(left, top, width, height);
        if (lineWidth <= DEFAULT_LINE_WIDTH) return box;
        double extra = lineWidth;
        box.setRect(box.getX() - extra, box.getY() - extra, box.getWidth() + 2 * extra, box.getHeight() + 2 * extra);
        return box;
    }

    final IllegalArgumentException unsupported(String what) {
        return new IllegalArgumentException(kind() + " \"" + id + "\" has no " + what);
    }
}
