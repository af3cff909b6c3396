package qob;

import java.util.List;
import java.util.Map;

/**
 * Reads a command line by the signature of its name. Ids, numbers and flags never
 * hold a comma or a quote, so they are read from the left; the texts that follow them
 * run to the quote before the final parenthesis, whatever they contain.
 */
final class CommandParser {
    private static final String TEXT_SEPARATOR = "\", \"";

    private final Map<String, Signature> vocabulary;

    CommandParser(Map<String, Signature> vocabulary) {
        this.vocabulary = vocabulary;
    }

    boolean knows(String name) {
        return vocabulary.containsKey(name);
    }

    Command parse(String line) throws CommandException {
        int open = line.indexOf('(');
        Signature signature = open < 0 ? null : vocabulary.get(line.substring(0, open));
        if (signature == null) throw new CommandException("unknown command", null);
        if (!line.endsWith(")")) throw new CommandException("no closing parenthesis", signature);

        List<Kind> kinds = signature.kinds;
        Object[] values = new Object[kinds.size()];
        Cursor cursor = new Cursor(line, open + 1, line.length() - 1, signature);
        int i = 0;
        for (; i < kinds.size() && kinds.get(i) != Kind.TEXT; i++) {
            if (i > 0) cursor.separator(i);
            values[i] = cursor.value(kinds.get(i), i);
        }
        if (i < kinds.size()) {
            if (i > 0) cursor.separator(i);
            readTexts(signature, i, cursor.rest(), values);
        } else {
            cursor.end();
        }
        return new Command(signature, values);
    }

    static double parseReal(String token) throws NumberFormatException {
        if (isDecimal(token)) return Double.parseDouble(token);
        switch (token) {
            case "inf": case "+inf": return Double.POSITIVE_INFINITY;
            case "-inf": return Double.NEGATIVE_INFINITY;
            case "nan": case "-nan": return Double.NaN;
            default: throw new NumberFormatException(token);
        }
    }

    /**
     * A sign, digits with at most one point among or around them, and an exponent:
     * what the program's stream writes, and nothing of what else Java would read
     * ("0x10", "1d", "Infinity"). Checked by hand: a pattern costs the start dearly.
     */
    private static boolean isDecimal(String token) {
        int i = 0;
        int n = token.length();
        if (i < n && (token.charAt(i) == '-' || token.charAt(i) == '+')) i++;
        int digits = 0;
        for (; i < n && isDigit(token.charAt(i)); i++) digits++;
        if (i < n && token.charAt(i) == '.') {
            for (i++; i < n && isDigit(token.charAt(i)); i++) digits++;
        }
        if (digits == 0) return false;
        if (i < n && (token.charAt(i) == 'e' || token.charAt(i) == 'E')) {
            i++;
            if (i < n && (token.charAt(i) == '-' || token.charAt(i) == '+')) i++;
            int exponent = i;
            while (i < n && isDigit(token.charAt(i))) i++;
            if (i == exponent) return false;
        }
        return i == n;
    }

    private static boolean isDigit(char c) {
        return c >= '0' && c <= '9';
    }

    /** Texts first..last, written as "t1", "t2", ... with nothing escaped. */
    private static void readTexts(Signature signature, int first, String rest, Object[] values)
            throws CommandException {
        if (rest.length() < 2 || rest.charAt(0) != '"' || rest.charAt(rest.length() - 1) != '"') {
            throw new CommandException("argument " + (first + 1) + ": expected a quoted text", signature);
        }
        String inner = rest.substring(1, rest.length() - 1);
        if (!splitTexts(signature, inner, 0, first, values, true)
                && !splitTexts(signature, inner, 0, first, values, false)) {
            throw new CommandException("expected " + (values.length - first) + " quoted texts", signature);
        }
    }

    /**
     * The leftmost split of adjacent texts, first among those whose words the
     * signature knows. Adjacent texts are rare and few.
     */
    private static boolean splitTexts(Signature signature, String inner, int from, int index, Object[] values,
            boolean checkChoices) {
        if (index == values.length - 1) {
            String last = inner.substring(from);
            values[index] = last;
            return !checkChoices || signature.accepts(index, last);
        }
        for (int at = inner.indexOf(TEXT_SEPARATOR, from); at >= 0; at = inner.indexOf(TEXT_SEPARATOR, at + 1)) {
            String piece = inner.substring(from, at);
            if ((!checkChoices || signature.accepts(index, piece))
                    && splitTexts(signature, inner, at + TEXT_SEPARATOR.length(), index + 1, values, checkChoices)) {
                values[index] = piece;
                return true;
            }
        }
        return false;
    }

    /** Walks the argument list between the parentheses. */
    private static final class Cursor {
        private final String line;
        private final int end;
        private final Signature signature;
        private int pos;

        Cursor(String line, int start, int end, Signature signature) {
            this.line = line;
            this.pos = start;
            this.end = end;
            this.signature = signature;
        }

        void separator(int index) throws CommandException {
            skipBlanks();
            if (pos >= end || line.charAt(pos) != ',') {
                throw fail("expected ',' before argument " + (index + 1));
            }
            pos++;
            skipBlanks();
        }

        Object value(Kind kind, int index) throws CommandException {
            skipBlanks();
            String where = "argument " + (index + 1) + ": ";
            if (kind == Kind.ID) {
                int close = pos < end && line.charAt(pos) == '"' ? line.indexOf('"', pos + 1) : -1;
                if (close < 0 || close >= end) throw fail(where + "expected a quoted id");
                String id = line.substring(pos + 1, close);
                pos = close + 1;
                return id;
            }
            int start = pos;
            while (pos < end && ",\" \t".indexOf(line.charAt(pos)) < 0) pos++;
            String token = line.substring(start, pos);
            if (kind == Kind.REAL) {
                try {
                    return parseReal(token);
                } catch (NumberFormatException e) {
                    throw fail(where + "expected a number, found \"" + token + "\"");
                }
            }
            if (token.equals("true")) return Boolean.TRUE;
            if (token.equals("false")) return Boolean.FALSE;
            throw fail(where + "expected true or false, found \"" + token + "\"");
        }

        String rest() {
            String rest = line.substring(pos, end);
            pos = end;
            return rest;
        }

        void end() throws CommandException {
            skipBlanks();
            if (pos < end) {
                throw fail(signature.kinds.isEmpty() ? "takes no arguments" : "too many arguments");
            }
        }

        private void skipBlanks() {
            while (pos < end && (line.charAt(pos) == ' ' || line.charAt(pos) == '\t')) pos++;
        }

        private CommandException fail(String message) {
            return new CommandException(message, signature);
        }
    }
}
