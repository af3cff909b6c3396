package qob;

import java.awt.Color;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.font.FontRenderContext;
import java.util.Arrays;
import java.util.Locale;

/** Colours, fonts and rendering hints, shared by drawing and measuring so that both agree. */
final class Style {
    private Style() {}

    /** Antialiased text with fractional metrics, as {@link #hints} draws it. */
    static final FontRenderContext MEASURE = new FontRenderContext(null, true, true);
    static final Font DEFAULT_FONT = new Font(Font.SANS_SERIF, Font.PLAIN, 12);

    static void hints(Graphics2D g) {
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_FRACTIONALMETRICS, RenderingHints.VALUE_FRACTIONALMETRICS_ON);
        g.setRenderingHint(RenderingHints.KEY_RENDERING, RenderingHints.VALUE_RENDER_QUALITY);
    }

    /** "#RRGGBB", "#AARRGGBB" (AA the opacity, 00 to FF), or null for the empty text (the default colour). */
    static Color color(String text) {
        if (text.isEmpty()) return null;
        if ((text.length() == 7 || text.length() == 9) && text.charAt(0) == '#' && text.charAt(1) != '+'
                && text.charAt(1) != '-') {
            try {
                long value = Long.parseLong(text.substring(1), 16);
                return text.length() == 7 ? new Color((int) value) : new Color((int) value, true);
            } catch (NumberFormatException e) {
                // Reported below.
            }
        }
        throw new IllegalArgumentException("not a colour \"#RRGGBB\" or \"#AARRGGBB\": \"" + text + "\"");
    }

    /**
     * "family-style-size", read from the right so that a family may hold '-'; a missing
     * style is plain, a missing size 12, a missing or "*" family sans-serif.
     */
    static Font font(String description) {
        String[] parts = Bytes.text(description).split("-", -1);
        int familyEnd = parts.length;
        float size = 12;
        int style = Font.PLAIN;
        if (familyEnd > 1) {
            try {
                float s = Float.parseFloat(parts[familyEnd - 1]);
                if (s > 0 && s < 10_000) size = s;
                familyEnd--;
            } catch (NumberFormatException e) {
                // No size given.
            }
        }
        if (familyEnd > 1) {
            int s = style(parts[familyEnd - 1]);
            if (s >= 0) {
                style = s;
                familyEnd--;
            }
        }
        String family = String.join("-", Arrays.copyOf(parts, familyEnd)).trim();
        if (family.isEmpty() || family.equals("*")) family = Font.SANS_SERIF;
        return new Font(family, style, 1).deriveFont(size);
    }

    private static int style(String word) {
        switch (word.toLowerCase(Locale.ROOT)) {
            case "plain": case "*": return Font.PLAIN;
            case "bold": return Font.BOLD;
            case "italic": return Font.ITALIC;
            case "bolditalic": case "italicbold": return Font.BOLD | Font.ITALIC;
            default: return -1;
        }
    }
}
