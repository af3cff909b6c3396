package qob;

import java.math.BigDecimal;

/** Numbers, quoted texts and value answers written for the program's token scanner. */
final class Wire {
    private Wire() {}

    /** The shortest decimal that reads back as the same double, never in exponent form. */
    static String number(double value) {
        if (value == Math.rint(value) && Math.abs(value) < 1e15) return Long.toString((long) value);
        return new BigDecimal(Double.toString(value)).stripTrailingZeros().toPlainString();
    }

    /** A wire text between double quotes, escaped as the scanner resolves escapes. */
    static String quoted(String wireText) {
        StringBuilder out = new StringBuilder(wireText.length() + 2).append('"');
        for (int i = 0; i < wireText.length(); i++) {
            char c = wireText.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                default: out.append(c);
            }
        }
        return out.append('"').toString();
    }

    /** A rectangle answer: x, y, width, height. */
    static String rectangle(double x, double y, double width, double height) {
        return "GRectangle(" + number(x) + ", " + number(y) + ", " + number(width) + ", " + number(height) + ")";
    }

    /** A size answer. */
    static String dimension(double width, double height) {
        return "GDimension(" + number(width) + ", " + number(height) + ")";
    }
}
