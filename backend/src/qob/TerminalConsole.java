package qob;

import java.io.BufferedOutputStream;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;

/**
 * The console when it is not a window here: the program then keeps its own standard
 * streams and sends no console commands. Any that come anyway (a console window was
 * asked for and could not open) are written to standard error, which the program
 * shares; there is no input.
 */
final class TerminalConsole implements Console {
    private static final byte[] NEWLINE = {'\n'};

    private final OutputStream out;
    private boolean outputGone;

    TerminalConsole(OutputStream text) {
        this.out = new BufferedOutputStream(text, 1 << 16);
    }

    static TerminalConsole open() {
        return new TerminalConsole(new FileOutputStream(FileDescriptor.err));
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
    public void printError(String text) {
        print(text);
        println();
    }

    @Override
    public String readLine() {
        return null;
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
            outputGone = true;
        }
    }

    @Override
    public void programEnded(Ending ending) {
        flush();
    }

    private void write(byte[] bytes) {
        if (outputGone) return;
        try {
            out.write(bytes);
        } catch (IOException e) {
            outputGone = true;
        }
    }
}
