package qob;

import java.io.IOException;
import java.io.OutputStream;

/**
 * The one writer of the reply stream: result and event lines, each written whole and
 * flushed at once, since the program may be blocked waiting for it. Its end tells the
 * program that the back end is done with its commands.
 */
final class Protocol {
    static final String END_OF_INPUT = "endOfInput";
    static final String FAILURE = "error:";
    static final String BUSY = "busy";
    static final String DONE = "done";

    private final OutputStream out;
    private boolean gone;

    Protocol(OutputStream out) {
        this.out = out;
    }

    synchronized void result(String text) {
        line("result:", text);
    }

    synchronized void event(String text) {
        line("event:", text);
    }

    /** The answer to a line request once the console's input has ended. */
    synchronized void endOfInput() {
        line(END_OF_INPUT, "");
    }

    /**
     * Something the program asked for, or needs, that failed after it stopped waiting
     * for it (a snapshot); the program reports it and its run fails.
     */
    synchronized void failure(String text) {
        line(FAILURE, text);
    }

    /** Work still moves on after the program's last command: a program waiting for our end waits on. */
    synchronized void busy() {
        line(BUSY, "");
    }

    synchronized boolean closed() {
        return gone;
    }

    /**
     * Every command is carried out and every picture written: what follows is only the end
     * of this process, or the windows that stay for their user, which the program does not
     * wait for. The last line before {@link #close}.
     */
    synchronized void done() {
        line(DONE, "");
    }

    /** Ends the stream; lines after that go nowhere. */
    synchronized void close() {
        if (gone) return;
        gone = true;
        try {
            out.close();
        } catch (IOException e) {
            // The program has ended already.
        }
    }

    private void line(String prefix, String text) {
        if (gone) return;
        try {
            // A newline inside the text would end the line early and forge another one.
            out.write(Bytes.of(prefix + text.replace('\n', ' ') + "\n"));
            out.flush();
        } catch (IOException e) {
            // The program has ended; nobody is left to read.
            gone = true;
        }
    }
}
