package qob;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Console output on its way from the command thread to the thread that shows it.
 * The command thread hands over the program's bytes, decoded from UTF-8 across
 * prints; the showing thread takes all that waits at once, as runs of one kind,
 * and says when it has shown them. A program that prints faster than it is shown
 * waits once {@code limit} chars are pending, so memory stays bounded.
 */
final class OutputHandOff {
    enum Kind { OUTPUT, ERROR }

    /** Text of one kind, in order. */
    static final class Run {
        final String text;
        final Kind kind;

        Run(String text, Kind kind) {
            this.text = text;
            this.kind = kind;
        }
    }

    private final int limit;
    private final Runnable wake;
    private final List<Run> runs = new ArrayList<>();
    private final StringBuilder output = new StringBuilder();
    private int pendingChars;
    private byte[] partialCharacter = new byte[0];
    /** Whether the showing thread has been woken and has not yet taken the output. */
    private boolean woken;
    // Counted in hand-overs: those made, those taken, those shown.
    private long handed;
    private long taken;
    private long shown;

    /**
     * {@code wake} asks the showing thread to take the output, soon; it is called
     * once for all the output handed over until then, and again only after a take.
     */
    OutputHandOff(int limit, Runnable wake) {
        this.limit = limit;
        this.wake = wake;
    }

    /** The program's bytes; a character cut between two prints is completed by the next. Waits while too much is pending. */
    synchronized void print(byte[] bytes) {
        byte[] all = bytes;
        if (partialCharacter.length > 0) {
            all = Arrays.copyOf(partialCharacter, partialCharacter.length + bytes.length);
            System.arraycopy(bytes, 0, all, partialCharacter.length, bytes.length);
            partialCharacter = new byte[0];
        }
        int whole = Bytes.wholeUtf8(all, all.length);
        if (whole < all.length) partialCharacter = Arrays.copyOfRange(all, whole, all.length);
        if (whole == 1 && all[0] == '\n') {
            output.append('\n');
            pendingChars++;
        } else {
            String text = new String(all, 0, whole, StandardCharsets.UTF_8);
            output.append(text);
            pendingChars += text.length();
        }
        handedOver();
        // The command stream waits meanwhile, and so in turn does the program.
        boolean interrupted = false;
        while (pendingChars > limit) {
            try {
                wait();
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
    }

    /** A whole line of its own kind; text is a wire text. */
    synchronized void printError(String text) {
        closeOutput();
        String line = Bytes.text(text) + "\n";
        runs.add(new Run(line, Kind.ERROR));
        pendingChars += line.length();
        handedOver();
    }

    private void handedOver() {
        handed++;
        if (!woken) {
            woken = true;
            wake.run();
        }
    }

    private void closeOutput() {
        if (output.length() == 0) return;
        runs.add(new Run(output.toString(), Kind.OUTPUT));
        output.setLength(0);
    }

    /** Everything pending, oldest first; the showing thread calls {@link #shown} once it has shown it. */
    synchronized List<Run> take() {
        closeOutput();
        List<Run> all = new ArrayList<>(runs);
        runs.clear();
        pendingChars = 0;
        woken = false;
        taken = handed;
        notifyAll();
        return all;
    }

    /** What the last {@link #take} gave is on show. */
    synchronized void shown() {
        shown = taken;
        notifyAll();
    }

    /** Whether everything handed over has been shown. */
    synchronized boolean allShown() {
        return shown == handed;
    }

    /**
     * Returns once everything handed over before the call has been shown, or at
     * once when nothing is pending; false if that has not happened within the time.
     */
    synchronized boolean awaitShown(long millis) throws InterruptedException {
        long target = handed;
        long end = System.nanoTime() + millis * 1_000_000;
        while (shown < target) {
            long left = end - System.nanoTime();
            if (left <= 0) return false;
            wait(Math.max(1, left / 1_000_000));
        }
        return true;
    }
}
