package qob;

import java.awt.Color;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.geom.Rectangle2D;
import java.awt.geom.RoundRectangle2D;

/**
 * A push button, drawn by the back end like every other object so that a snapshot
 * shows it as the screen does; the window's mouse handling presses it.
 */
final class Button extends Item {
    private static final Font FONT = Style.DEFAULT_FONT;
    private static final Color FACE = new Color(0xE6E6E6);
    private static final Color PRESSED_FACE = new Color(0xC4C4C4);
    private static final Color EDGE = new Color(0x8A8A8A);
    /** Room around the label, in pixels, across and down, when the program sets no size. */
    private static final int PADDING_ACROSS = 24;
    private static final int PADDING_DOWN = 12;

    /** Wire text: it comes back unchanged as the action command. */
    final String label;
    private final String shown;
    /** Negative until the program sets a size: then the label decides. */
    private double width = -1;
    private double height = -1;
    boolean pressed;

    Button(String id, String wireLabel) {
        super(id);
        label = wireLabel;
        shown = Bytes.text(wireLabel);
    }

    @Override
    String kind() {
        return "GButton";
    }

    @Override
    void setSize(double width, double height) {
        this.width = width;
        this.height = height;
    }

    double width() {
        return width >= 0 ? width : Math.ceil(FONT.getStringBounds(shown, Style.MEASURE).getWidth()) + PADDING_ACROSS;
    }

    double height() {
        return height >= 0 ? height : Math.ceil(FONT.getLineMetrics(shown, Style.MEASURE).getHeight()) + PADDING_DOWN;
    }

    /** In its compound's coordinates. */
    boolean contains(double px, double py) {
        return px >= x && py >= y && px < x + width() && py < y + height();
    }

    @Override
    Rectangle2D extent() {
        return around(x, y, width(), height());
    }

    @Override
    void paint(Graphics2D g) {
        double w = width();
        double h = height();
        RoundRectangle2D face = new RoundRectangle2D.Double(x + 0.5, y + 0.5, w - 1, h - 1, 8, 8);
        g.setColor(pressed ? PRESSED_FACE : FACE);
        g.fill(face);
        g.setColor(EDGE);
        g.draw(face);
        Rectangle2D text = FONT.getStringBounds(shown, Style.MEASURE);
        var metrics = FONT.getLineMetrics(shown, Style.MEASURE);
        g.setFont(FONT);
        g.setColor(stroke());
        g.drawString(shown, (float) (x + (w - text.getWidth()) / 2),
                (float) (y + (h - metrics.getHeight()) / 2 + metrics.getAscent()));
    }
}
