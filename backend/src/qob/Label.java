package qob;

import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.font.LineMetrics;
import java.awt.geom.Rectangle2D;

/** A text whose location is the left end of its baseline. */
final class Label extends Item {
    private String text;
    private Font font = Style.DEFAULT_FONT;
    // Measured on demand and kept until the text or the font changes.
    private boolean measured;
    private double width;
    private double ascent;
    private double descent;

    Label(String id, String wireText) {
        super(id);
        setText(wireText);
    }

    @Override
    String kind() {
        return "GLabel";
    }

    void setText(String wireText) {
        text = Bytes.text(wireText);
        measured = false;
    }

    void setFont(Font font) {
        this.font = font;
        measured = false;
    }

    double ascent() {
        measure();
        return ascent;
    }

    double descent() {
        measure();
        return descent;
    }

    /** x, top, width, height: the baseline's left end less the ascent, down to the descent. */
    double[] bounds() {
        measure();
        return new double[] {x, y - ascent, width, ascent + descent};
    }

    /** The text's box, with room for glyphs that reach past it (italics, accents). */
    @Override
    Rectangle2D extent() {
        measure();
        double slack = font.getSize2D() / 2;
        return around(x - slack, y - ascent - slack, width + 2 * slack, ascent + descent + 2 * slack);
    }

    private void measure() {
        if (measured) return;
        LineMetrics metrics = font.getLineMetrics(text, Style.MEASURE);
        ascent = metrics.getAscent();
        descent = metrics.getDescent();
        width = font.getStringBounds(text, Style.MEASURE).getWidth();
        measured = true;
    }

    @Override
    void paint(Graphics2D g) {
        if (text.isEmpty()) return;
        g.setFont(font);
        g.setColor(stroke());
        g.drawString(text, (float) x, (float) y);
    }
}
