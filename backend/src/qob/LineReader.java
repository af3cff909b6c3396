package qob;

import java.io.IOException;
import java.io.InputStream;
import java.util.Arrays;

/** Splits a byte stream at newline bytes into wire texts; nothing else ends a line. */
final class LineReader {
    private final InputStream in;
    private final byte[] buffer = new byte[1 << 16];
    private int pos;
    private int limit;
    private byte[] line = new byte[256];
    private final Runnable beforeRead;

    LineReader(InputStream in) {
        this(in, null);
    }

    /** {@code beforeRead}, if not null, runs before each read of the stream, which may wait for the writer. */
    LineReader(InputStream in, Runnable beforeRead) {
        this.in = in;
        this.beforeRead = beforeRead;
    }

    /** The next line without its newline; a last line without one still counts; null at the end. */
    String readLine() throws IOException {
        int length = 0;
        for (;;) {
            if (pos == limit) {
                if (beforeRead != null) beforeRead.run();
                limit = in.read(buffer);
                pos = 0;
                if (limit <= 0) {
                    limit = 0;
                    return length > 0 ? Bytes.wire(line, 0, length) : null;
                }
            }
            int start = pos;
            while (pos < limit && buffer[pos] != '\n') pos++;
            int count = pos - start;
            if (length + count > line.length) line = Arrays.copyOf(line, Math.max(2 * line.length, length + count));
            System.arraycopy(buffer, start, line, length, count);
            length += count;
            if (pos < limit) {
                pos++;
                return Bytes.wire(line, 0, length);
            }
        }
    }
}
