package qob;

import java.io.IOException;
import java.io.InputStream;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.Semaphore;

/**
 * Reads input lines on a thread of its own, one line per request: nothing is taken
 * from a terminal before the program asks, and a wait can be given up when the
 * program ends while the read itself cannot be.
 */
final class LineInput {
    private static final String END = new String("end of input");

    private final Semaphore requests = new Semaphore(0);
    private final BlockingQueue<String> lines = new LinkedBlockingQueue<>();
    // Used by the requesting thread only.
    private boolean requested;
    private boolean ended;

    LineInput(InputStream in) {
        // A class, not a lambda: the first lambda costs the start tens of milliseconds.
        Thread thread = new Thread(new Runnable() {
            @Override
            public void run() {
                serve(new LineReader(in));
            }
        }, "qob-console-input");
        thread.setDaemon(true);
        thread.start();
    }

    /** The next line, or null at the end of input. */
    String next() throws InterruptedException {
        if (ended) return null;
        if (!requested) {
            requests.release();
            requested = true;
        }
        String line = lines.take();
        requested = false;
        if (line == END) {
            ended = true;
            return null;
        }
        return line;
    }

    private void serve(LineReader reader) {
        try {
            for (;;) {
                requests.acquire();
                String line = reader.readLine();
                if (line == null) break;
                lines.add(line);
            }
        } catch (IOException e) {
            Log.warn("reading console input: " + e.getMessage());
        } catch (InterruptedException e) {
            // Nobody interrupts this thread; ending is all that is left.
        }
        lines.add(END);
    }
}
