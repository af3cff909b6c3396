package qob;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Sounds played by the browser: the page fetches each sound's file as the program
 * read it, and hears of every start and stop as a numbered entry.
 */
final class WebSounds implements Scene.SoundListener {
    private static final int KEPT = 256;
    private final Runnable changed;
    // Guarded by this.
    private final Map<String, Path> files = new HashMap<>();
    private final List<String> entries = new ArrayList<>();
    private long first;

    WebSounds(Runnable changed) {
        this.changed = changed;
    }

    @Override
    public void created(String id, Path file) {
        synchronized (this) {
            files.put(id, file);
        }
    }

    @Override
    public void played(String id, boolean loop) {
        add("{\"id\":" + WebPictures.json(id) + ",\"play\":" + (loop ? "\"loop\"" : "\"once\"") + "}");
    }

    @Override
    public void stopped(String id) {
        add("{\"id\":" + WebPictures.json(id) + ",\"play\":\"stop\"}");
    }

    @Override
    public void deleted(String id) {
        stopped(id);
        synchronized (this) {
            files.remove(id);
        }
    }

    private void add(String entry) {
        synchronized (this) {
            entries.add(entry);
            if (entries.size() > KEPT) {
                entries.remove(0);
                first++;
            }
        }
        changed.run();
    }

    /** The JSON of the entries from number {@code from} on, and the number after them. */
    synchronized String since(long from) {
        long start = Math.max(from, first);
        StringBuilder out = new StringBuilder("{\"entries\":[");
        for (long n = start; n < first + entries.size(); n++) {
            if (n > start) out.append(',');
            out.append(entries.get((int) (n - first)));
        }
        return out.append("],\"next\":").append(first + entries.size()).append('}').toString();
    }

    /** The bytes of a sound's file; null for a sound the program has not made. */
    byte[] file(String id) throws IOException {
        Path file;
        synchronized (this) {
            file = files.get(id);
        }
        return file == null ? null : Files.readAllBytes(file);
    }
}
