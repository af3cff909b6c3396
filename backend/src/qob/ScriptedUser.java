package qob;

import java.util.function.LongSupplier;

/**
 * The user an event script plays: a pointer, one mouse button and a keyboard with
 * the common US layout, acting on the windows as a person's would, so that the
 * program gets the events real input gives. The pointer moves to where it presses,
 * releases or clicks first; Shift is held around capitals and shifted symbols. Each
 * action answers whether it gave the program events. Command thread only; the caller
 * holds the scene's lock.
 */
final class ScriptedUser {
    /** The most moves one drag is played as; a longer drag moves further at each. */
    static final int MAX_DRAG_MOVES = 1000;
    /** A drag moves about this many pixels at a time. */
    private static final int DRAG_STEP = 8;
    private static final int SHIFT_CODE = 16;

    private final PendingEvents events;
    /** The time an event is stamped with, in milliseconds. */
    private final LongSupplier clock;
    /** The mouse button is down; on a button when {@code armed} is set. */
    private boolean buttonDown;
    private Button armed;
    private GraphicsWindow armedIn;
    /** Where the pointer is; null before its first move. */
    private GraphicsWindow pointerIn;
    private int pointerX;
    private int pointerY;

    ScriptedUser(PendingEvents events, LongSupplier clock) {
        this.events = events;
        this.clock = clock;
    }

    /** A press on a button is the button's, as on a screen: it gives the window no event. */
    boolean press(GraphicsWindow window, int x, int y) {
        boolean given = moveTo(window, x, y);
        buttonDown = true;
        armed = window.top.visible ? window.top.buttonAt(x, y) : null;
        if (armed == null) {
            mouse(window, EventLines.MOUSE_PRESSED, x, y);
            return true;
        }
        armedIn = window;
        armed.pressed = true;
        window.changed();
        return given;
    }

    /** On the button pressed, a release fires it. */
    boolean release(GraphicsWindow window, int x, int y) {
        boolean given = moveTo(window, x, y);
        buttonDown = false;
        if (armed == null) {
            mouse(window, EventLines.MOUSE_RELEASED, x, y);
            return true;
        }
        Button button = armed;
        armed = null;
        button.pressed = false;
        armedIn.changed();
        if (armedIn != window || window.top.buttonAt(x, y) != button) return given;
        events.post(EventLines.action(button.id, button.label, clock.getAsLong()));
        return true;
    }

    boolean click(GraphicsWindow window, int x, int y) {
        boolean given = press(window, x, y);
        boolean onButton = armed != null;
        given |= release(window, x, y);
        if (!onButton) mouse(window, EventLines.MOUSE_CLICKED, x, y);
        return given;
    }

    /** A move with the button down is a drag. */
    boolean move(GraphicsWindow window, int x, int y) {
        pointerIn = window;
        pointerX = x;
        pointerY = y;
        if (armed != null) {
            boolean over = armedIn == window && window.top.buttonAt(x, y) == armed;
            if (armed.pressed != over) {
                armed.pressed = over;
                armedIn.changed();
            }
            return false;
        }
        mouse(window, buttonDown ? EventLines.MOUSE_DRAGGED : EventLines.MOUSE_MOVED, x, y);
        return true;
    }

    /** Press, a move every few pixels along the straight way (MAX_DRAG_MOVES at most), release. */
    boolean drag(GraphicsWindow window, int x0, int y0, int x1, int y1) {
        boolean given = press(window, x0, y0);
        double dx = (double) x1 - x0;
        double dy = (double) y1 - y0;
        int steps = (int) Math.min(MAX_DRAG_MOVES, Math.max(1, Math.ceil(Math.hypot(dx, dy) / DRAG_STEP)));
        for (int i = 1; i <= steps; i++) {
            given |= move(window, (int) Math.round(x0 + dx * i / steps), (int) Math.round(y0 + dy * i / steps));
        }
        return release(window, x1, y1) || given;
    }

    /** A click on the button, with the pointer moved onto its middle first. */
    boolean clickButton(GraphicsWindow window, Button button) {
        double x = button.x + button.width() / 2;
        double y = button.y + button.height() / 2;
        for (Compound c = button.parent; c != null; c = c.parent) {
            x += c.x;
            y += c.y;
        }
        moveTo(window, (int) Math.floor(x), (int) Math.floor(y));
        events.post(EventLines.action(button.id, button.label, clock.getAsLong()));
        return true;
    }

    void type(GraphicsWindow window, EventScript.Key key) {
        long when = clock.getAsLong();
        if (key.shifted) events.post(EventLines.key(EventLines.KEY_PRESSED, window.id, when, '\0', SHIFT_CODE));
        events.post(EventLines.key(EventLines.KEY_PRESSED, window.id, when, key.character, key.code));
        if (key.types()) events.post(EventLines.key(EventLines.KEY_TYPED, window.id, when, key.character, 0));
        events.post(EventLines.key(EventLines.KEY_RELEASED, window.id, when, key.character, key.code));
        if (key.shifted) events.post(EventLines.key(EventLines.KEY_RELEASED, window.id, when, '\0', SHIFT_CODE));
    }

    /** A real pointer passes over the point before it acts there; none moves when it is there already. */
    private boolean moveTo(GraphicsWindow window, int x, int y) {
        if (pointerIn == window && pointerX == x && pointerY == y) return false;
        return move(window, x, y);
    }

    private void mouse(GraphicsWindow window, String name, int x, int y) {
        events.post(EventLines.mouse(name, window.id, clock.getAsLong(), x, y));
    }
}
