package qob;

import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;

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

    /**
     * A file name from the program, whose bytes go to the file system as they are. The
     * runtime names files in the charset of its locale (the program starts us in a
     * UTF-8 one where its own names none), so a name that charset cannot spell is
     * refused rather than changed into another file's name.
     */
    static Path path(String wireText) {
        if (wireText.indexOf('\0') >= 0) throw new InvalidPathException(quoted(wireText), "a file name has no NUL byte");
        Charset names = fileNameCharset();
        try {
            return Path.of(names.newDecoder().onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT).decode(ByteBuffer.wrap(of(wireText))).toString());
        } catch (CharacterCodingException e) {
            throw new InvalidPathException(quoted(wireText), "not " + names + " text, as file names are here");
        }
    }

    private static Charset fileNameCharset() {
        try {
            return Charset.forName(System.getProperty("sun.jnu.encoding", "UTF-8"));
        } catch (RuntimeException e) {
            return StandardCharsets.UTF_8;
        }
    }

    /** A wire text for a message, in quotes, bytes that are not printable ASCII as \\xNN. */
    static String quoted(String wireText) {
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < wireText.length(); i++) {
            char c = wireText.charAt(i);
            if (c >= 0x20 && c < 0x7F) out.append(c);
            else out.append(String.format("\\x%02X", (int) c));
        }
        return out.append('"').toString();
    }
}
