package qob;

import java.util.HashMap;
import java.util.Map;

/**
 * The page's input, one line per gesture with tab-separated fields, turned into the
 * events a window on the screen gives: "press", "release" and "move" with the window's
 * id and x, y; "key" with the id, pressed, released or typed, the character and the
 * key code; "close" with the id. A click is a press and release at one spot, as the
 * screen has it. Lines come from one page at a time, in the order the user made them.
 */
final class WebInput {
    private final Scene scene;
    private final Map<GraphicsWindow, Gesture> gestures = new HashMap<>();

    WebInput(Scene scene) {
        this.scene = scene;
    }

    /** A window's pointer and where its button went down; null when it is up. */
    private static final class Gesture {
        final Pointer pointer;
        int[] down;

        Gesture(Pointer pointer) {
            this.pointer = pointer;
        }
    }

    synchronized void take(String text) {
        for (String line : text.split("\n")) {
            try {
                take(line.split("\t", -1));
            } catch (IllegalArgumentException e) {
                // A window that has gone, or a line of no form: there is nothing to tell.
            }
        }
    }

    private void take(String[] f) {
        if (f.length < 2) return;
        GraphicsWindow window = scene.window(f[1]);
        synchronized (scene) {
            if (!window.showing()) return;
        }
        long when = System.currentTimeMillis();
        Gesture gesture = gestures.computeIfAbsent(window, w -> new Gesture(new Pointer(scene, w)));
        switch (f[0]) {
            case "press": {
                int x = whole(f, 2);
                int y = whole(f, 3);
                gesture.down = new int[] {x, y};
                gesture.pointer.pressed(x, y, when);
                break;
            }
            case "release": {
                int x = whole(f, 2);
                int y = whole(f, 3);
                if (gesture.down == null) return;
                boolean click = gesture.down[0] == x && gesture.down[1] == y;
                gesture.down = null;
                gesture.pointer.released(x, y, when);
                if (click) gesture.pointer.clicked(x, y, when);
                break;
            }
            case "move": {
                int x = whole(f, 2);
                int y = whole(f, 3);
                if (gesture.down == null) {
                    gesture.pointer.moved(x, y, when);
                } else if (gesture.down[0] != x || gesture.down[1] != y) {
                    // Once it has moved, it is a drag and no click.
                    gesture.down = new int[] {Integer.MIN_VALUE, Integer.MIN_VALUE};
                    gesture.pointer.dragged(x, y, when);
                }
                break;
            }
            case "key": {
                String name = keyEvent(f[2]);
                scene.events.post(EventLines.key(name, window.id, when, (char) whole(f, 3), whole(f, 4)));
                break;
            }
            case "close":
                scene.closedByUser(window, when);
                break;
            default:
                throw new IllegalArgumentException(f[0]);
        }
    }

    private static String keyEvent(String kind) {
        switch (kind) {
            case "pressed": return EventLines.KEY_PRESSED;
            case "released": return EventLines.KEY_RELEASED;
            case "typed": return EventLines.KEY_TYPED;
            default: throw new IllegalArgumentException(kind);
        }
    }

    private static int whole(String[] f, int i) {
        if (i >= f.length) throw new IllegalArgumentException("missing field");
        return Integer.parseInt(f[i]);
    }
}
