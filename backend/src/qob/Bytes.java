package qob;

import java.nio.charset.StandardCharsets;

/**
 * The wire carries bytes. Inside the back end a wire text is a String with one char
 * per byte (ISO-8859-1), so bytes pass through unchanged; only what a person reads or
 * types is decoded from or encoded to UTF-8.
 */
final class Bytes {
    private Bytes() {}

    static byte[] of(String wireText) {
        return wireText.getBytes(StandardCharsets.ISO_8859_1);
    }

    static String wire(byte[] bytes, int offset, int length) {
        return new String(bytes, offset, length, StandardCharsets.ISO_8859_1);
    }

    /** A wire text as a person reads it: the program writes UTF-8. */
    static String text(String wireText) {
        return new String(of(wireText), StandardCharsets.UTF_8);
    }

    /** Typed text as the program will read it: its UTF-8 bytes. */
    static String wireFromText(String text) {
        byte[] utf8 = text.getBytes(StandardCharsets.UTF_8);
        return wire(utf8, 0, utf8.length);
    }

    /**
     * How many of the first {@code length} bytes form whole UTF-8 sequences: a print
     * may end inside a character, whose remaining bytes come with the next one.
     */
    static int wholeUtf8(byte[] bytes, int length) {
        for (int back = 1; back <= Math.min(3, length); back++) {
            int b = bytes[length - back] & 0xFF;
            if (b < 0x80 || b >= 0xF8) return length;
            if (b >= 0xC0) {
                int needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
                return needed > back ? length - back : length;
            }
        }
        return length;
    }
}
