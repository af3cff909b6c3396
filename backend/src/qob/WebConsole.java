package qob;

import java.nio.charset.StandardCharsets;
import java.util.ArrayDeque;

/**
 * The console as a box of the windows' page: the program's output, its error lines in
 * red and the lines typed, kept as numbered entries that each page takes from where
 * it is; a line typed in any page is the program's next input line, and Ctrl-D there
 * ends the input.
 */
final class WebConsole implements Console {
    /** Entries kept for pages that come later; older text is dropped. */
    private static final int KEPT_CHARS = 1 << 20;
    static final String OUTPUT = "out";
    static final String ERROR = "err";
    static final String INPUT = "in";

    private final Runnable closed;
    private final StringBuilder pending = new StringBuilder();
    private final ArrayDeque<String[]> entries = new ArrayDeque<>();
    private final ArrayDeque<String> typed = new ArrayDeque<>();
    private long first;
    private long keptChars;
    private boolean inputEnded;
    private boolean reading;
    /** Told of every change, for the pages to hear of it. */
    private Runnable changed = () -> {};

    /** {@code closed} runs when the console is closed in the page, as the console window's closing does. */
    WebConsole(Runnable closed) {
        this.closed = closed;
    }

    synchronized void onChange(Runnable listener) {
        changed = listener;
    }

    @Override
    public synchronized void print(String text) {
        pending.append(text);
    }

    @Override
    public synchronized void println() {
        pending.append('\n');
    }

    @Override
    public void printError(String text) {
        synchronized (this) {
            flushPending();
            add(ERROR, Bytes.text(text) + "\n");
        }
        changed.run();
    }

    @Override
    public String readLine() throws InterruptedException {
        flush();
        synchronized (this) {
            reading = true;
            changed.run();
            try {
                while (typed.isEmpty() && !inputEnded) wait();
            } finally {
                reading = false;
            }
            String line = typed.poll();
            return line == null ? null : Bytes.wireFromText(line);
        }
    }

    @Override
    public void setFont(String font) {
        // The page's own font serves.
    }

    @Override
    public void setSize(double width, double height) {
        // The page lays the console out.
    }

    @Override
    public void flush() {
        boolean any;
        synchronized (this) {
            any = flushPending();
        }
        if (any) changed.run();
    }

    @Override
    public void programEnded(Ending ending) {
        flush();
    }

    /** A line typed in the page; null for Ctrl-D, the end of input. */
    void typed(String line) {
        synchronized (this) {
            if (inputEnded) return;
            if (line == null) {
                inputEnded = true;
            } else {
                typed.add(line);
                add(INPUT, line + "\n");
            }
            notifyAll();
        }
        changed.run();
    }

    void closedInPage() {
        closed.run();
    }

    /** The JSON of what a page that has the entries before {@code from} needs: the rest, and whether a line is awaited. */
    synchronized String since(long from) {
        StringBuilder out = new StringBuilder("{\"from\":");
        long start = Math.max(from, first);
        out.append(start).append(",\"reading\":").append(reading && !inputEnded).append(",\"entries\":[");
        long n = first;
        boolean any = false;
        for (String[] entry : entries) {
            if (n++ < start) continue;
            if (any) out.append(',');
            any = true;
            out.append('[').append(WebPictures.json(entry[0])).append(',').append(WebPictures.json(entry[1])).append(']');
        }
        return out.append("],\"next\":").append(first + entries.size()).append('}').toString();
    }

    /** The output so far becomes an entry; a character cut by the end of a print waits for its last bytes. */
    private boolean flushPending() {
        byte[] bytes = Bytes.of(pending.toString());
        int whole = Bytes.wholeUtf8(bytes, bytes.length);
        if (whole == 0) return false;
        add(OUTPUT, new String(bytes, 0, whole, StandardCharsets.UTF_8));
        pending.delete(0, whole);
        return true;
    }

    private void add(String kind, String text) {
        entries.add(new String[] {kind, text});
        keptChars += text.length();
        while (keptChars > KEPT_CHARS && entries.size() > 1) {
            keptChars -= entries.poll()[1].length();
            first++;
        }
    }
}
