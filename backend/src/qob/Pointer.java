package qob;

/**
 * One window's mouse as the user works it, on the screen or in the page: a press
 * that begins on a button is that button's (it fires where it is released), any
 * other gesture reaches the program as mouse events.
 */
final class Pointer {
    private final Scene scene;
    private final GraphicsWindow window;
    private Button armed;
    private boolean buttonGesture;

    Pointer(Scene scene, GraphicsWindow window) {
        this.scene = scene;
        this.window = window;
    }

    void pressed(int x, int y, long when) {
        armed = buttonAt(x, y);
        buttonGesture = armed != null;
        if (buttonGesture) press(true);
        else mouse(EventLines.MOUSE_PRESSED, x, y, when);
    }

    void released(int x, int y, long when) {
        if (!buttonGesture) {
            mouse(EventLines.MOUSE_RELEASED, x, y, when);
            return;
        }
        if (armed == null) return;
        boolean fired = buttonAt(x, y) == armed;
        press(false);
        if (fired) scene.events.post(EventLines.action(armed.id, armed.label, when));
        armed = null;
    }

    void clicked(int x, int y, long when) {
        if (!buttonGesture) mouse(EventLines.MOUSE_CLICKED, x, y, when);
    }

    void moved(int x, int y, long when) {
        scene.events.postMove(EventLines.mouse(EventLines.MOUSE_MOVED, window.id, when, x, y));
    }

    void dragged(int x, int y, long when) {
        if (!buttonGesture) scene.events.postMove(EventLines.mouse(EventLines.MOUSE_DRAGGED, window.id, when, x, y));
        else if (armed != null) press(buttonAt(x, y) == armed);
    }

    private void mouse(String name, int x, int y, long when) {
        scene.events.post(EventLines.mouse(name, window.id, when, x, y));
    }

    private Button buttonAt(int x, int y) {
        synchronized (scene) {
            return window.top.visible ? window.top.buttonAt(x, y) : null;
        }
    }

    private void press(boolean pressed) {
        synchronized (scene) {
            if (armed.pressed != pressed) {
                armed.pressed = pressed;
                scene.changed(armed);
            }
        }
    }
}
