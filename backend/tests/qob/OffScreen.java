package qob;

import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;

/**
 * A back end in this process whose windows are shown on pictures instead of a
 * screen: each {@link #frame} repaints only what the window says has changed, with
 * that clip, as its canvas on a display does.
 */
final class OffScreen {
    private final ByteArrayOutputStream replies = new ByteArrayOutputStream();
    final Protocol protocol = new Protocol(replies);
    final PendingEvents events = new PendingEvents();
    final Scene scene = new Scene(protocol, events, new Snapshots(null, "kings-test"), "kings-test", false);
    final Dispatcher dispatcher = Main.commands(protocol, new FakeConsole(), events, scene);
    private final PaintList paintList = new PaintList();

    void send(String... lines) {
        for (String line : lines) dispatcher.dispatch(line);
    }

    String replies() {
        synchronized (protocol) {
            return replies.toString(java.nio.charset.StandardCharsets.ISO_8859_1);
        }
    }

    /** Brings the window's picture up to date, as its canvas does for each repaint, and returns it. */
    BufferedImage frame(String windowId) {
        GraphicsWindow window;
        synchronized (scene) {
            window = scene.window(windowId);
        }
        window.repaint(scene, paintList);
        synchronized (scene) {
            return window.shownPicture();
        }
    }

    /** The whole window painted afresh. */
    BufferedImage full(String windowId) {
        synchronized (scene) {
            return scene.window(windowId).snapshot();
        }
    }
}
