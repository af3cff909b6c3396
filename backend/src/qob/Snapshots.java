package qob;

import java.awt.image.BufferedImage;
import java.io.BufferedOutputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * Pictures of the windows as PNG files in the folder that QOBSNAPSHOTS names, one
 * per window as it leaves: closed, deleted, or still open when the program ends.
 * Files are named program-N-title.png, N counting the pictures of this run and
 * "window" standing in for an empty title: the id, an address, would differ from run
 * to run.
 *
 * <p>A snapshot shows what the user last saw: the scene holds back the deletions of
 * the program's final teardown (see {@link Teardown}), so a window is pictured as it
 * was before them.
 */
final class Snapshots {
    private final Path folder;
    private final String program;
    /** Where a picture that could not be written is reported; null to the log only. */
    private final Protocol failures;
    private int written;

    Snapshots(Path folder, String program) {
        this(folder, program, null);
    }

    private Snapshots(Path folder, String program, Protocol failures) {
        this.folder = folder;
        this.program = safe(program);
        this.failures = failures;
    }

    /**
     * The folder QOBSNAPSHOTS names; a picture that cannot be written there is reported
     * to the program, which ends its run with the reason.
     */
    static Snapshots fromEnvironment(String program, Protocol failures) {
        String folder = System.getenv("QOBSNAPSHOTS");
        Path path = null;
        if (folder != null && !folder.isEmpty()) {
            folder = rawEnvironment("QOBSNAPSHOTS", folder);
            try {
                path = Bytes.path(folder);
            } catch (InvalidPathException e) {
                failures.failure("QOBSNAPSHOTS: " + Bytes.quoted(folder) + " cannot be a folder name here ("
                        + e.getReason() + ")");
            }
        }
        return new Snapshots(path, program, failures);
    }

    /**
     * The variable's bytes as a wire text. The runtime decodes the environment in its
     * locale's charset and turns bytes it cannot spell into U+FFFD, which would name
     * another folder; the process's own record of it keeps them.
     */
    private static String rawEnvironment(String name, String decoded) {
        try {
            String prefix = name + "=";
            byte[] environment = Files.readAllBytes(Path.of("/proc/self/environ"));
            for (String entry : Bytes.wire(environment, 0, environment.length).split("\0")) {
                if (entry.startsWith(prefix)) return entry.substring(prefix.length());
            }
        } catch (IOException | RuntimeException e) {
            // No such record here: the decoded text is all there is.
        }
        return Bytes.wireFromText(decoded);
    }

    /** The command that writes a window's picture where the program says, as it is now. */
    static void registerSaveImage(Dispatcher dispatcher, Scene scene) {
        dispatcher.on(c -> {
            BufferedImage picture;
            synchronized (scene) {
                picture = scene.window(c.id(0)).snapshot();
            }
            try {
                if (c.text(1).isEmpty()) throw new IOException("no file name");
                write(picture, Bytes.path(c.text(1)));
            } catch (InvalidPathException e) {
                return "GWindow.saveImage: cannot write " + e.getInput() + ": " + e.getReason();
            } catch (IOException | RuntimeException e) {
                // The program raises the answer as its error; no second report here.
                return "GWindow.saveImage: " + e.getMessage();
            }
            return "ok";
        }, "GWindow.saveImage");
    }

    /**
     * Writes the window once. A picture that cannot be written is reported to the
     * program, which fails its run: a check that reads it would see nothing or an old
     * one. The caller holds the scene.
     */
    void take(GraphicsWindow window) {
        if (window.snapshotTaken) return;
        window.snapshotTaken = true;
        if (folder == null) return;
        Path file = folder.resolve(program + "-" + (++written) + "-" + name(window) + ".png");
        Progress.step();
        try {
            try {
                Files.createDirectories(folder);
            } catch (FileAlreadyExistsException e) {
                throw new IOException("cannot write " + file + ": " + folder + " is not a folder", e);
            }
            write(window.snapshot(), file);
            Progress.step();
        } catch (IOException | RuntimeException e) {
            if (failures != null) failures.failure(e.getMessage());
            else Log.warn(e.getMessage());
        }
    }

    /**
     * Writes the picture as a PNG file, whole or not at all: it goes to a new file
     * beside the target first, so nobody reads half a picture.
     */
    static void write(BufferedImage picture, Path file) throws IOException {
        Path folder = file.toAbsolutePath().getParent();
        Path part = null;
        try {
            part = newPart(folder);
            writePng(picture, part);
            Files.move(part, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            part = null;
        } catch (IOException e) {
            throw new IOException("cannot write " + file + ": " + reason(e, folder), e);
        } finally {
            if (part != null) Files.deleteIfExists(part);
        }
    }

    private static void writePng(BufferedImage picture, Path file) throws IOException {
        try (OutputStream out = new BufferedOutputStream(new FileOutputStream(file.toFile()), WRITE_BUFFER)) {
            Png.write(picture, out);
        }
    }

    private static final int WRITE_BUFFER = 1 << 16;

    private static final AtomicInteger PARTS = new AtomicInteger();
    /** Stale files of an earlier process of the same id are stepped over, up to this many. */
    private static final int PART_TRIES = 1000;

    /**
     * A new file beside the target, named by this process and a count: the JVM's own
     * temporary names start a secure random generator, which costs a short program's
     * run tens of milliseconds.
     */
    private static Path newPart(Path folder) throws IOException {
        long pid = ProcessHandle.current().pid();
        for (int i = 0;; i++) {
            Path part = folder.resolve(".qob-" + pid + "-" + PARTS.incrementAndGet() + ".png");
            try {
                return Files.createFile(part);
            } catch (FileAlreadyExistsException e) {
                if (i == PART_TRIES) throw e;
            }
        }
    }

    private static String reason(IOException e, Path folder) {
        // A folder such as /proc that takes no new file answers as if it were missing.
        if (e instanceof NoSuchFileException) {
            return Files.isDirectory(folder) ? "no file can be made in " + folder : "no folder " + folder;
        }
        if (e instanceof AccessDeniedException) return "permission denied";
        if (e instanceof FileSystemException && ((FileSystemException) e).getReason() != null) {
            return ((FileSystemException) e).getReason();
        }
        // The encoder's own words ("I/O error writing PNG file!") hide the cause: a full disk, say.
        Throwable cause = e;
        while (cause.getCause() != null) cause = cause.getCause();
        return cause.getMessage() != null ? cause.getMessage() : e.getMessage();
    }

    /** The window's title as a file name, "window" when it has none. */
    static String name(GraphicsWindow window) {
        return safe(window.title);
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
