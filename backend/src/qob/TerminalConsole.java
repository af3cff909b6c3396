package qob;

import java.io.BufferedOutputStream;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * The console as the terminal (or files) the program was started from, handed over
 * as descriptors 3 (input) and 4 (output).
 */
final class TerminalConsole implements Console {
    private static final byte[] NEWLINE = {'\n'};

    private final OutputStream out;
    private final LineInput input;
    private final Protocol protocol;
    private boolean outputGone;

    TerminalConsole(OutputStream text, InputStream lines, Protocol protocol) {
        this.out = new BufferedOutputStream(text, 1 << 16);
        this.input = new LineInput(lines);
        this.protocol = protocol;
    }

    static TerminalConsole open(Protocol protocol) {
        return new TerminalConsole(openOutput(), openInput(), protocol);
    }

    private static OutputStream openOutput() {
        Path descriptor = handedOver(4);
        if (descriptor != null) {
            try {
                // Appending, never truncating: output redirected with >> keeps what the file held.
                return new FileOutputStream(descriptor.toFile(), true);
            } catch (FileNotFoundException e) {
                // Reported below like a missing descriptor.
            }
        }
        Log.warn("no console output on descriptor 4; writing the console to standard error");
        return new FileOutputStream(FileDescriptor.err);
    }

    private static InputStream openInput() {
        Path descriptor = handedOver(3);
        if (descriptor != null) {
            try {
                return new FileInputStream(descriptor.toFile());
            } catch (FileNotFoundException e) {
                // Reported below like a missing descriptor.
            }
        }
        Log.warn("no console input on descriptor 3; the console has no input");
        return InputStream.nullInputStream();
    }

    /**
     * The descriptor as a path, or null when the program did not hand it over. The JVM
     * opens its own files (its modules, this archive) on the lowest free numbers, so
     * without a hand-over 3 and 4 are those, which must never be read or written.
     */
    private static Path handedOver(int fd) {
        Path descriptor = Path.of("/dev/fd/" + fd);
        if (!Files.exists(descriptor)) return null;
        try {
            Path javaHome = Path.of(System.getProperty("java.home")).toRealPath();
            Path archive = Path.of(Main.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            if (Files.isSameFile(descriptor, archive) || Files.isSameFile(descriptor, javaHome.resolve("lib/modules"))) {
                return null;
            }
            Path target = realPathOrNull(descriptor);
            return target != null && target.startsWith(javaHome) ? null : descriptor;
        } catch (IOException | URISyntaxException | SecurityException e) {
            return null;
        }
    }

    /** Where a descriptor leads; null for a pipe or a socket, which have no path. */
    private static Path realPathOrNull(Path descriptor) {
        try {
            return descriptor.toRealPath();
        } catch (IOException e) {
            return null;
        }
    }

    @Override
    public void print(String text) {
        write(Bytes.of(text));
    }

    @Override
    public void println() {
        write(NEWLINE);
    }

    @Override
    public String readLine() throws InterruptedException {
        String line = input.next();
        // A text file written with CR LF line ends reads as it looks.
        if (line != null && line.endsWith("\r")) line = line.substring(0, line.length() - 1);
        return line;
    }

    @Override
    public void setFont(String font) {
        // The terminal's font belongs to the user.
    }

    @Override
    public void setSize(double width, double height) {
        // So does its size.
    }

    @Override
    public void flush() {
        if (outputGone) return;
        try {
            out.flush();
        } catch (IOException e) {
            outputLost();
        }
    }

    @Override
    public void programEnded() {
        flush();
    }

    private void write(byte[] bytes) {
        if (outputGone) return;
        try {
            out.write(bytes);
        } catch (IOException e) {
            outputLost();
        }
    }

    /** The reader of the output has gone (say "| head"): end the program as a closed console would. */
    private void outputLost() {
        outputGone = true;
        protocol.event(EventLines.LAST_WINDOW_CLOSED);
    }
}
