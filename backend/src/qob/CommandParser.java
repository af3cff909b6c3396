package qob;

import java.util.Map;

/**
 * Reads a command line by the signature of its name. Ids, numbers and flags never
 * hold a comma or a quote, so they are read from the left; the texts that follow them
 * run to the quote before the final parenthesis, whatever they contain. An animation
 * sends a hundred thousand lines a frame, so the common path reads the line in place:
 * no piece of it is copied but the ids and texts that are kept.
 */
final class CommandParser {
    private static final String TEXT_SEPARATOR = "\", \"";
    /** Powers of ten that a double holds exactly. */
    private static final double[] EXACT_TENS = new double[23];
    /** Integers up to this size are doubles exactly. */
    private static final long EXACT_INTEGERS = 1L << 53;

    static {
        EXACT_TENS[0] = 1;
        for (int i = 1; i < EXACT_TENS.length; i++) EXACT_TENS[i] = EXACT_TENS[i - 1] * 10;
    }

    private final Map<String, Signature> vocabulary;
    /** The signatures by the hash of their names, open addressing: looked up without cutting the name out. */
    private final Signature[] byHash;
    /** The command of the line before: the next is most often the same. */
    private Signature last;

    CommandParser(Map<String, Signature> vocabulary) {
        this.vocabulary = vocabulary;
        int size = Integer.highestOneBit(Math.max(1, vocabulary.size()) * 4);
        byHash = new Signature[size];
        for (Signature s : vocabulary.values()) {
            int at = s.name.hashCode() & (size - 1);
            while (byHash[at] != null) at = (at + 1) & (size - 1);
            byHash[at] = s;
        }
    }

    boolean knows(String name) {
        return vocabulary.containsKey(name);
    }

    Command parse(String line) throws CommandException {
        int open = line.indexOf('(');
        Signature signature = open < 0 ? null : signature(line, open);
        if (signature == null) throw new CommandException("unknown command", null);
        int end = line.length() - 1;
        if (end < open || line.charAt(end) != ')') throw new CommandException("no closing parenthesis", signature);

        Kind[] kinds = signature.kindArray;
        Object[] values = new Object[kinds.length];
        double[] reals = signature.reals == 0 ? null : new double[kinds.length];
        int pos = open + 1;
        int i = 0;
        for (; i < kinds.length && kinds[i] != Kind.TEXT; i++) {
            if (i > 0) pos = separator(line, pos, end, signature, i);
            pos = skipBlanks(line, pos, end);
            if (kinds[i] == Kind.ID) {
                int close = pos < end && line.charAt(pos) == '"' ? line.indexOf('"', pos + 1) : -1;
                if (close < 0 || close >= end) throw fail(signature, i, "expected a quoted id");
                values[i] = line.substring(pos + 1, close);
                pos = close + 1;
                continue;
            }
            int start = pos;
            while (pos < end && !endsToken(line.charAt(pos))) pos++;
            if (kinds[i] == Kind.REAL) {
                reals[i] = real(line, start, pos, signature, i);
            } else {
                values[i] = flag(line, start, pos, signature, i);
            }
        }
        if (i < kinds.length) {
            if (i > 0) pos = separator(line, pos, end, signature, i);
            readTexts(signature, i, line.substring(pos, end), values);
        } else if (skipBlanks(line, pos, end) < end) {
            throw new CommandException(kinds.length == 0 ? "takes no arguments" : "too many arguments", signature);
        }
        return new Command(signature, values, reals);
    }

    /** The signature whose name is the line's first {@code length} characters, or null. */
    private Signature signature(String line, int length) {
        Signature s = last;
        if (s != null && s.name.length() == length && line.startsWith(s.name)) return s;
        int h = 0;
        for (int i = 0; i < length; i++) h = 31 * h + line.charAt(i);
        int mask = byHash.length - 1;
        for (int at = h & mask; (s = byHash[at]) != null; at = (at + 1) & mask) {
            if (s.name.length() == length && line.startsWith(s.name)) {
                last = s;
                return s;
            }
        }
        return null;
    }

    private static boolean endsToken(char c) {
        return c == ',' || c == '"' || c == ' ' || c == '\t';
    }

    private static int skipBlanks(String line, int pos, int end) {
        while (pos < end && (line.charAt(pos) == ' ' || line.charAt(pos) == '\t')) pos++;
        return pos;
    }

    private static int separator(String line, int pos, int end, Signature signature, int index)
            throws CommandException {
        pos = skipBlanks(line, pos, end);
        if (pos >= end || line.charAt(pos) != ',') {
            throw new CommandException("expected ',' before argument " + (index + 1), signature);
        }
        return skipBlanks(line, pos + 1, end);
    }

    private static double real(String line, int start, int end, Signature signature, int index)
            throws CommandException {
        double value = parseReal(line, start, end);
        if (value != value && !isNaN(line, start, end)) {
            throw fail(signature, index, "expected a number, found \"" + line.substring(start, end) + "\"");
        }
        return value;
    }

    private static Boolean flag(String line, int start, int end, Signature signature, int index)
            throws CommandException {
        if (line.startsWith("true", start) && end - start == 4) return Boolean.TRUE;
        if (line.startsWith("false", start) && end - start == 5) return Boolean.FALSE;
        throw fail(signature, index, "expected true or false, found \"" + line.substring(start, end) + "\"");
    }

    private static CommandException fail(Signature signature, int index, String what) {
        return new CommandException("argument " + (index + 1) + ": " + what, signature);
    }

    static double parseReal(String token) throws NumberFormatException {
        double value = parseReal(token, 0, token.length());
        if (value != value && !isNaN(token, 0, token.length())) throw new NumberFormatException(token);
        return value;
    }

    private static boolean isNaN(String s, int start, int end) {
        return s.startsWith("nan", end - 3) && (end - start == 3 || end - start == 4 && s.charAt(start) == '-');
    }

    /**
     * The number that {@code s[start, end)} spells, or NaN when it spells none: a sign,
     * digits with at most one point among or around them, and an exponent, as the
     * program's stream writes them, and nothing of what else Java would read ("0x10",
     * "1d", "Infinity"); besides, "inf", "+inf", "-inf", "nan" and "-nan". Up to 15
     * digits with a small exponent, the usual case, the result is one exact division
     * or product of two exact doubles, so it is rounded once and is the nearest double,
     * as the longer way gives it.
     */
    private static double parseReal(String s, int start, int end) {
        int i = start;
        boolean negative = false;
        if (i < end && (s.charAt(i) == '-' || s.charAt(i) == '+')) negative = s.charAt(i++) == '-';
        long mantissa = 0;
        int digits = 0;
        int significant = 0;
        int fraction = 0;
        for (; i < end && isDigit(s.charAt(i)); i++, digits++) {
            if (significant < 18) mantissa = 10 * mantissa + (s.charAt(i) - '0');
            if (mantissa != 0) significant++;
        }
        if (i < end && s.charAt(i) == '.') {
            for (i++; i < end && isDigit(s.charAt(i)); i++, digits++, fraction++) {
                if (significant < 18) mantissa = 10 * mantissa + (s.charAt(i) - '0');
                if (mantissa != 0) significant++;
            }
        }
        if (digits == 0) return named(s, start, end);
        int exponent = 0;
        if (i < end && (s.charAt(i) == 'e' || s.charAt(i) == 'E')) {
            i++;
            boolean down = i < end && s.charAt(i) == '-';
            if (i < end && (s.charAt(i) == '-' || s.charAt(i) == '+')) i++;
            int first = i;
            for (; i < end && isDigit(s.charAt(i)); i++) {
                if (exponent < 10_000) exponent = 10 * exponent + (s.charAt(i) - '0');
            }
            if (i == first) return Double.NaN;
            if (down) exponent = -exponent;
        }
        if (i != end) return Double.NaN;
        int scale = exponent - fraction;
        if (significant > 15 || mantissa > EXACT_INTEGERS || Math.abs(scale) >= EXACT_TENS.length) {
            return Double.parseDouble(s.substring(start, end));
        }
        double value = scale < 0 ? mantissa / EXACT_TENS[-scale] : mantissa * EXACT_TENS[scale];
        return negative ? -value : value;
    }

    private static double named(String s, int start, int end) {
        int length = end - start;
        if (length == 3 && s.startsWith("inf", start) || length == 4 && s.startsWith("+inf", start)) {
            return Double.POSITIVE_INFINITY;
        }
        if (length == 4 && s.startsWith("-inf", start)) return Double.NEGATIVE_INFINITY;
        return Double.NaN;
    }

    private static boolean isDigit(char c) {
        return c >= '0' && c <= '9';
    }

    /** Texts first..last, written as "t1", "t2", ... with nothing escaped. */
    private static void readTexts(Signature signature, int first, String rest, Object[] values)
            throws CommandException {
        if (rest.length() < 2 || rest.charAt(0) != '"' || rest.charAt(rest.length() - 1) != '"') {
            throw fail(signature, first, "expected a quoted text");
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
}
