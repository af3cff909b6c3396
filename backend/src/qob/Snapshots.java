package qob;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.ImageIO;

/**
 * Pictures of the windows as PNG files in the folder that QOBSNAPSHOTS names, one
 * per window as it leaves: closed, deleted, or still open when the program ends.
 * Files are named program-N-title.png, N counting the pictures of this run and the
 * window's id standing in for an empty title.
 */
final class Snapshots {
    private final Path folder;
    private final String program;
    private int written;

    Snapshots(Path folder, String program) {
        this.folder = folder;
        this.program = safe(program);
    }

    static Snapshots fromEnvironment(String program) {
        String folder = System.getenv("QOBSNAPSHOTS");
        return new Snapshots(folder == null || folder.isEmpty() ? null : Path.of(folder), program);
    }

    /** Writes the window once; a failure is reported, never fatal. The caller holds the scene. */
    void take(GraphicsWindow window) {
        if (window.snapshotTaken) return;
        window.snapshotTaken = true;
        if (folder == null) return;
        Path file = folder.resolve(program + "-" + (++written) + "-" + name(window) + ".png");
        try {
            Files.createDirectories(folder);
            ImageIO.write(window.snapshot(), "png", file.toFile());
        } catch (IOException | RuntimeException e) {
            Log.warn("cannot write " + file + ": " + e.getMessage());
        }
    }

    /** The window's title, or its id when it has none, as a file name. */
    static String name(GraphicsWindow window) {
        return safe(window.title.isEmpty() ? window.id : window.title);
    }

    private static String safe(String wireText) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < wireText.length() && out.length() < 60; i++) {
            char c = wireText.charAt(i);
            boolean plain = c < 128 && (Character.isLetterOrDigit(c) || c == '.' || c == '-' || c == '_');
            out.append(plain && !(out.length() == 0 && c == '.') ? c : '_');
        }
        return out.length() > 0 ? out.toString() : "window";
    }
}
