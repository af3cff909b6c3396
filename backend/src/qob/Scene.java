package qob;

import java.awt.geom.Rectangle2D;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * Every graphical object and window, by the id the program created it with. The
 * commands change it on the command thread and the event thread paints it, each
 * holding this object's lock; nothing that waits for the event thread runs under it.
 */
final class Scene implements Dispatcher.Watcher {
    final Protocol protocol;
    final PendingEvents events;
    final Snapshots snapshots;
    final String programName;
    /** Windows appear on a display; otherwise they exist off-screen only. */
    final boolean onScreen;
    /** Windows appear in a web page, and the user's input can come from there. */
    volatile boolean inPage;
    /** Answers the file dialog where there is no screen to show one on; null for none. */
    volatile FileChooser files;

    /** Hears what the program does with its sounds, to play them elsewhere too; null for none. */
    volatile SoundListener sounds;

    interface SoundListener {
        void created(String id, java.nio.file.Path file);

        void played(String id, boolean loop);

        void stopped(String id);

        void deleted(String id);
    }

    interface FileChooser {
        /** The chosen path as typed text, or "" for none. */
        String choose(String title, boolean save, String start) throws InterruptedException;
    }
    private Runnable windowCreated;

    private final ItemIndex items = new ItemIndex();
    private final Teardown teardown = new Teardown();
    /** Deletions are held back; the command thread's own. */
    private boolean holding;
    private boolean programEnded;
    private final Map<String, GraphicsWindow> windows = new LinkedHashMap<>();
    private final PictureMemory pictures = PictureMemory.ofHeap();

    /** How often the windows are asked whether they want painting (see GraphicsWindow.wantsRepaint). */
    static final int REFRESH_MILLIS = 4;

    // The event thread's own.
    private final Map<GraphicsWindow, WindowFrame> frames = new HashMap<>();
    private Timer refresh;

    Scene(Protocol protocol, PendingEvents events, Snapshots snapshots, String programName, boolean onScreen) {
        this.protocol = protocol;
        this.events = events;
        this.snapshots = snapshots;
        this.programName = programName;
        this.onScreen = onScreen;
    }

    // Objects

    /** Enters a new object; one left under the same id (its deletion never came) is dropped. */
    synchronized void add(Item item) {
        Item old = items.put(item);
        if (old != null) forget(old);
    }

    synchronized Item item(String id) {
        Item item = items.get(id);
        if (item == null) throw new IllegalArgumentException("no object \"" + id + "\"");
        return item;
    }

    /**
     * Deleting an object the back end does not know does nothing: the program may delete
     * twice. The deletion is held back, as the start of the program's teardown perhaps.
     */
    synchronized void delete(String id) {
        if (items.get(id) != null) hold(id, false);
    }

    private void hold(String id, boolean window) {
        teardown.hold(id, window);
        holding = true;
    }

    /** Carries out the deletions held back, before a command that shows the program went on. */
    @Override
    public void before(String command) {
        // Read without the lock: only the command thread holds deletions back.
        if (!holding) return;
        synchronized (this) {
            if (teardown.goesOn(command)) carryOutHeld();
        }
    }

    private void carryOutHeld() {
        holding = false;
        List<Teardown.Held> held = teardown.release();
        // A window leaves as the user last saw it, before any of the objects deleted with it.
        for (Teardown.Held h : held) {
            GraphicsWindow window = h.window ? windows.get(h.id) : null;
            if (window != null) snapshots.take(window);
        }
        for (Teardown.Held h : held) {
            if (h.window) {
                deleteWindowNow(h.id);
            } else {
                Item item = items.remove(h.id);
                if (item != null) forget(item);
            }
        }
    }

    private void forget(Item item) {
        mark(item);
        Compound.detach(item);
        if (item instanceof Compound) {
            for (Item element : ((Compound) item).elements) element.parent = null;
            ((Compound) item).elements.clear();
        }
    }

    /** What a command does to an object. */
    interface Change {
        void apply(Item item);
    }

    /** Changes the object named; the window showing it repaints where it was and where it is. */
    synchronized void change(String id, Change change) {
        Item item = item(id);
        mark(item);
        change.apply(item);
        mark(item);
    }

    /** Marks what the item paints, in the window that shows it (if any), for repainting. */
    synchronized void changed(Item item) {
        mark(item);
    }

    private void mark(Item item) {
        // An empty compound paints nothing; leaving it out keeps nesting new compounds linear.
        if (item instanceof Compound && ((Compound) item).elements.isEmpty()) return;
        if (item instanceof Compound && ((Compound) item).window != null) ((Compound) item).window.changed();
        double dx = 0;
        double dy = 0;
        Compound root = item.parent;
        if (root == null) return;
        for (;;) {
            dx += root.x;
            dy += root.y;
            if (root.parent == null) break;
            // A window's top compound put inside another: its own window shows it too.
            if (root.window != null) root.window.changed();
            root = root.parent;
        }
        if (root.window == null) return;
        Rectangle2D area = item.extent();
        if (area != null) area.setRect(area.getX() + dx, area.getY() + dy, area.getWidth(), area.getHeight());
        root.window.damage(area);
    }

    // Windows

    synchronized GraphicsWindow createWindow(String id, double width, double height, String topId) {
        Item top = items.get(topId);
        if (!(top instanceof Compound)) {
            Log.warn("GWindow.create: no GCompound \"" + topId + "\" for window \"" + id + "\"; starting empty");
            top = new Compound(topId);
            add(top);
        }
        GraphicsWindow old = windows.get(id);
        if (old != null) deleteWindowNow(id);
        GraphicsWindow window = new GraphicsWindow(id, width, height, (Compound) top, pictures);
        windows.put(id, window);
        if (onScreen) postUninterrupted(() -> openFrame(window));
        if (windowCreated != null) windowCreated.run();
        return window;
    }

    /** Runs {@code created} on the command thread as each window is created. */
    synchronized void onWindowCreated(Runnable created) {
        windowCreated = created;
    }

    /**
     * Hands the task to the event thread from a thread of its own, and waits until it is
     * handed: the first window starts the toolkit, whose start the end of the program's
     * commands (an interrupt of this thread) would cut short, and print.
     */
    private static void postUninterrupted(Runnable task) {
        Thread poster = new Thread(() -> SwingUtilities.invokeLater(task), "qob-window-open");
        poster.start();
        boolean interrupted = false;
        for (;;) {
            try {
                poster.join();
                break;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
    }

    synchronized GraphicsWindow window(String id) {
        GraphicsWindow window = windows.get(id);
        if (window == null) throw new IllegalArgumentException("no window \"" + id + "\"");
        return window;
    }

    /** Held back, as the deletion of an object is. */
    synchronized void deleteWindow(String id) {
        if (windows.containsKey(id) && !teardown.holds(id)) hold(id, true);
    }

    private void deleteWindowNow(String id) {
        GraphicsWindow window = windows.remove(id);
        if (window == null) return;
        close(window);
        window.deleted();
        if (window.top.window == window) window.top.window = null;
    }

    /** Takes the window off the screen for good, and its picture. */
    synchronized void close(GraphicsWindow window) {
        snapshots.take(window);
        if (window.closed) return;
        window.closed = true;
        update(window);
        notifyAll();
    }

    /** The user closed the window: the program hears of it, and of it being the last one. */
    synchronized void closedByUser(GraphicsWindow window, long when) {
        if (window.closed) return;
        close(window);
        String closed = EventLines.windowClosed(window.id, when);
        if (windows.values().stream().anyMatch(GraphicsWindow::showing)) {
            events.post(closed);
            return;
        }
        // At once, after every event before it, and followed by the word that no window is
        // left: a program that never asks for events ends on that, one that does once it
        // has taken the closing.
        events.sendAll(protocol);
        protocol.event(closed);
        protocol.event(EventLines.LAST_WINDOW_CLOSED);
        // A wait for input under way has no window left to hear from.
        events.wake();
    }

    /** The windows not closed, oldest first. */
    synchronized List<GraphicsWindow> openWindows() {
        List<GraphicsWindow> open = new ArrayList<>();
        for (GraphicsWindow window : windows.values()) {
            if (!window.closed) open.add(window);
        }
        return open;
    }

    synchronized void closeAll() {
        for (GraphicsWindow window : windows.values()) close(window);
    }

    /**
     * The program has gone: the windows still open, those its teardown deleted among
     * them, have their pictures taken as they are, and stay on the screen titled with
     * how the program ended.
     */
    synchronized void programEnded(String ending) {
        programEnded = true;
        // Those the teardown deleted are pictured first, in the order they were deleted.
        for (String id : teardown.windows()) snapshots.take(windows.get(id));
        for (GraphicsWindow window : windows.values()) {
            snapshots.take(window);
            window.ending = ending;
            update(window);
        }
    }

    synchronized boolean hasProgramEnded() {
        return programEnded;
    }

    /** Returns once no window is on the screen: the user has closed the last one. */
    synchronized void awaitNoWindowShowing() throws InterruptedException {
        while (onScreen && windows.values().stream().anyMatch(GraphicsWindow::showing)) wait();
    }

    synchronized void setVisible(GraphicsWindow window, boolean visible) {
        window.visible = visible;
        update(window);
        notifyAll();
    }

    /** Brings the window's frame in line with the window: title, visibility, closing. */
    void update(GraphicsWindow window) {
        if (onScreen) SwingUtilities.invokeLater(() -> syncFrame(window));
    }

    void toFront(GraphicsWindow window) {
        if (onScreen) {
            SwingUtilities.invokeLater(() -> {
                WindowFrame frame = frames.get(window);
                if (frame != null) frame.toFront();
            });
        }
    }

    /** The frame in front, for dialogs to belong to; null when there is none. Event thread. */
    WindowFrame focusedFrame() {
        for (WindowFrame frame : frames.values()) {
            if (frame.isFocused()) return frame;
        }
        return null;
    }

    private void openFrame(GraphicsWindow window) {
        frames.put(window, new WindowFrame(this, window));
        syncFrame(window);
        if (refresh == null) {
            // Painting follows the changes, however many commands make them.
            refresh = new Timer(REFRESH_MILLIS, e -> {
                long now = System.nanoTime();
                for (WindowFrame frame : frames.values()) {
                    if (frame.window.wantsRepaint(now)) frame.repaint();
                }
            });
            refresh.start();
        }
    }

    private void syncFrame(GraphicsWindow window) {
        WindowFrame frame = frames.get(window);
        if (frame == null) return;
        String title;
        boolean showing;
        boolean closed;
        synchronized (this) {
            title = window.title.isEmpty() ? programName : Bytes.text(window.title);
            if (window.ending != null) title += " (" + window.ending + ")";
            showing = window.showing();
            closed = window.closed;
        }
        if (closed) {
            frames.remove(window);
            frame.dispose();
        } else {
            frame.show(title, showing);
        }
    }
}
