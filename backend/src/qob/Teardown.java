package qob;

import java.util.ArrayList;
import java.util.List;
import java.util.Set;

/**
 * Tells the program's final teardown from deletions made while it goes on. A program
 * that ends destroys its objects and then its windows, with nothing after, so the
 * deletions of objects and windows sent in a row are held back: the first command of
 * another kind (one that draws, waits, pauses or polls) shows the program went on,
 * and the held deletions are carried out just before it. Still held when the program
 * ends, they were its teardown and are never carried out: its windows stay on the
 * screen, and in their pictures, as the user last saw them. The scene's lock guards it.
 */
final class Teardown {
    /** Commands that destroy; timers and sounds show nothing, so theirs are carried out at once. */
    private static final Set<String> DELETIONS =
            Set.of("GObject.delete", "GWindow.delete", "GTimer.deleteTimer", "Sound.delete");
    /** Console output changes no window: the program may print as it ends. */
    private static final Set<String> NEUTRAL =
            Set.of("QOBConsole.print", "QOBConsole.println", "QOBConsole.printError", "QOBConsole.ended");

    /** A deletion held back: an object's or a window's id. */
    static final class Held {
        final String id;
        final boolean window;

        Held(String id, boolean window) {
            this.id = id;
            this.window = window;
        }
    }

    private final List<Held> held = new ArrayList<>();

    void hold(String id, boolean window) {
        held.add(new Held(id, window));
    }

    /** Whether a command of that name shows that the program went on past the deletions held. */
    boolean goesOn(String command) {
        return !held.isEmpty() && !DELETIONS.contains(command) && !NEUTRAL.contains(command);
    }

    boolean holds(String id) {
        for (Held h : held) {
            if (h.id.equals(id)) return true;
        }
        return false;
    }

    /** The ids of the windows whose deletions are held, oldest first. */
    List<String> windows() {
        List<String> ids = new ArrayList<>();
        for (Held h : held) {
            if (h.window) ids.add(h.id);
        }
        return ids;
    }

    /** The deletions held, oldest first; none are held after. */
    List<Held> release() {
        List<Held> all = new ArrayList<>(held);
        held.clear();
        return all;
    }
}
