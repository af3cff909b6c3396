package qob;

import java.awt.event.KeyEvent;

/**
 * The text of every event line we send, written as the program's event parser reads
 * it: the object's id and any text quoted, then the time in milliseconds, then whole
 * numbers. Nothing else builds one.
 */
final class EventLines {
    private EventLines() {}

    static final String MOUSE_PRESSED = "mousePressed";
    static final String MOUSE_RELEASED = "mouseReleased";
    static final String MOUSE_CLICKED = "mouseClicked";
    static final String MOUSE_MOVED = "mouseMoved";
    static final String MOUSE_DRAGGED = "mouseDragged";
    static final String KEY_PRESSED = "keyPressed";
    static final String KEY_RELEASED = "keyReleased";
    static final String KEY_TYPED = "keyTyped";
    static final String ACTION_PERFORMED = "actionPerformed";
    static final String TIMER_TICKED = "timerTicked";
    static final String WINDOW_CLOSED = "windowClosed";
    static final String WINDOW_RESIZED = "windowResized";
    /** Has no arguments: the program ends on reading it. */
    static final String LAST_WINDOW_CLOSED = "lastWindowClosed";

    /** One of the five mouse names; x and y in the window's coordinates, possibly outside it. */
    static String mouse(String name, String windowId, long when, int x, int y) {
        return line(name, Wire.quoted(windowId), when, x, y);
    }

    /**
     * One of the three key names. The program keeps a character in one byte: a key
     * without one, or one beyond Latin-1, sends 0.
     */
    static String key(String name, String windowId, long when, char keyChar, int keyCode) {
        int character = keyChar == KeyEvent.CHAR_UNDEFINED || keyChar > 0xFF ? 0 : keyChar;
        return line(name, Wire.quoted(windowId), when, character, keyCode);
    }

    /** The button's label, as the program created it, is the action command. */
    static String action(String buttonId, String label, long when) {
        return line(ACTION_PERFORMED, Wire.quoted(buttonId), Wire.quoted(label), when);
    }

    static String timerTicked(String timerId, long when) {
        return tickPrefix(timerId) + when + ")";
    }

    /** What every tick of the timer begins with. */
    static String tickPrefix(String timerId) {
        return TIMER_TICKED + "(" + Wire.quoted(timerId) + ", ";
    }

    static String windowClosed(String windowId, long when) {
        return line(WINDOW_CLOSED, Wire.quoted(windowId), when);
    }

    static String windowResized(String windowId, long when) {
        return line(WINDOW_RESIZED, Wire.quoted(windowId), when);
    }

    static boolean isClick(String event) {
        return event.startsWith(MOUSE_CLICKED + "(") || event.startsWith(ACTION_PERFORMED + "(");
    }

    static boolean isTick(String event) {
        return event.startsWith(TIMER_TICKED + "(");
    }

    private static String line(String name, Object... arguments) {
        StringBuilder out = new StringBuilder(name).append('(');
        for (int i = 0; i < arguments.length; i++) {
            if (i > 0) out.append(", ");
            out.append(arguments[i]);
        }
        return out.append(')').toString();
    }
}
