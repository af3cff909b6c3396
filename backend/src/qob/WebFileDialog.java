package qob;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * The file dialog in the page: the program's request waits until a page answers it
 * with a path, or with none. While one is open, and only then, the page may list the
 * folders of this machine to choose in.
 */
final class WebFileDialog implements Scene.FileChooser {
    /** Told when a dialog opens or closes, for the pages to hear of it. */
    private final Runnable changed;
    // Guarded by this.
    private long number;
    private String open;
    private String answer;

    WebFileDialog(Runnable changed) {
        this.changed = changed;
    }

    @Override
    public String choose(String title, boolean save, String start) throws InterruptedException {
        Path from = Path.of(start.isEmpty() ? "." : start).toAbsolutePath().normalize();
        Path folder = Files.isDirectory(from) ? from : from.getParent();
        String name = Files.isDirectory(from) || from.getFileName() == null ? "" : from.getFileName().toString();
        synchronized (this) {
            number++;
            open = "{\"id\":" + number + ",\"title\":" + WebPictures.json(title) + ",\"save\":" + save
                    + ",\"folder\":" + WebPictures.json(folder == null ? "/" : folder.toString()) + ",\"name\":"
                    + WebPictures.json(name) + "}";
            answer = null;
        }
        changed.run();
        try {
            synchronized (this) {
                while (answer == null) wait();
                return answer;
            }
        } finally {
            synchronized (this) {
                open = null;
            }
            changed.run();
        }
    }

    /** The JSON of the open dialog; null when there is none. */
    synchronized String state() {
        return open;
    }

    /** A page's answer to dialog {@code id}: a path, or "" for none. An answer to a dialog gone is dropped. */
    synchronized void answer(long id, String path) {
        if (open == null || id != number) return;
        answer = path;
        notifyAll();
    }

    /** The folder's folders and files, as JSON; null while no dialog is open or when it cannot be read. */
    String list(String folder) {
        synchronized (this) {
            if (open == null) return null;
        }
        Path path = Path.of(folder).toAbsolutePath().normalize();
        List<String> entries = new ArrayList<>();
        try (DirectoryStream<Path> stream = Files.newDirectoryStream(path)) {
            for (Path entry : stream) {
                boolean directory = Files.isDirectory(entry);
                entries.add((directory ? "0" : "1") + entry.getFileName());
            }
        } catch (IOException | SecurityException e) {
            return null;
        }
        entries.sort(null);
        StringBuilder out = new StringBuilder("{\"folder\":").append(WebPictures.json(path.toString()));
        out.append(",\"parent\":").append(path.getParent() == null ? "null" : WebPictures.json(path.getParent().toString()));
        out.append(",\"entries\":[");
        for (int i = 0; i < entries.size(); i++) {
            String entry = entries.get(i);
            if (i > 0) out.append(',');
            out.append("{\"name\":").append(WebPictures.json(entry.substring(1))).append(",\"folder\":")
                    .append(entry.charAt(0) == '0').append('}');
        }
        return out.append("]}").toString();
    }
}
