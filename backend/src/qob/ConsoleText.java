package qob;

import java.awt.Color;
import java.awt.Graphics2D;
import javax.swing.JTextArea;
import javax.swing.plaf.basic.BasicTextAreaUI;
import javax.swing.text.BadLocationException;
import javax.swing.text.Element;
import javax.swing.text.PlainView;
import javax.swing.text.Segment;
import javax.swing.text.Utilities;
import javax.swing.text.View;

/**
 * The console's text: a plain text area, whose layout of a large batch of lines
 * is cheap, with its coloured stretches painted over the default colour. From
 * {@code inputStart} on is the line being typed, in the input colour.
 */
final class ConsoleText extends JTextArea {
    private static final long serialVersionUID = 1L;
    final ColouredRanges colours = new ColouredRanges();
    private final Color inputColour;
    /** Where the line being typed starts; everything before it is fixed. Event thread. */
    int inputStart;

    ConsoleText(Color inputColour) {
        this.inputColour = inputColour;
    }

    @Override
    public void updateUI() {
        setUI(new BasicTextAreaUI() {
            @Override
            public View create(Element element) {
                return new ColouredView(element);
            }
        });
    }

    /** The colour the character at {@code offset} is drawn in. */
    Color colourAt(int offset) {
        if (offset >= inputStart) return inputColour;
        Color colour = colours.colourAt(offset);
        return colour != null ? colour : getForeground();
    }

    private final class ColouredView extends PlainView {
        private final Segment text = new Segment();

        ColouredView(Element element) {
            super(element);
        }

        @Override
        protected float drawUnselectedText(Graphics2D g, float x, float y, int p0, int p1)
                throws BadLocationException {
            Color plain = isEnabled() ? getForeground() : getDisabledTextColor();
            int typed = Math.max(p0, Math.min(p1, inputStart));
            float[] at = {x};
            colours.forEachPiece(p0, typed, (from, to, colour) -> at[0] = draw(g, at[0], y, from, to,
                    colour != null ? colour : plain));
            if (typed < p1) at[0] = draw(g, at[0], y, typed, p1, inputColour);
            return at[0];
        }

        private float draw(Graphics2D g, float x, float y, int from, int to, Color colour)
                throws BadLocationException {
            g.setColor(colour);
            getDocument().getText(from, to - from, text);
            return Utilities.drawTabbedText(text, x, y, g, this, from);
        }
    }
}
