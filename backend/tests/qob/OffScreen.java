package qob;

import java.awt.Graphics2D;
import java.awt.Rectangle;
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
    private BufferedImage screen;

    void send(String... lines) {
        for (String line : lines) dispatcher.dispatch(line);
    }

    String replies() {
        synchronized (protocol) {
            return replies.toString(java.nio.charset.StandardCharsets.ISO_8859_1);
        }
    }

    /** Brings the window's picture up to date and returns it; the first frame paints it all. */
    BufferedImage frame(String windowId) {
        synchronized (scene) {
            GraphicsWindow window = scene.window(windowId);
            Rectangle damage = window.takeDamage();
            if (screen == null || screen.getWidth() != window.width || screen.getHeight() != window.height) {
                screen = new BufferedImage(window.width, window.height, BufferedImage.TYPE_INT_RGB);
                damage = new Rectangle(0, 0, window.width, window.height);
            }
            if (damage != null) {
                Graphics2D g = screen.createGraphics();
                g.setClip(damage);
                window.render(g);
                g.dispose();
            }
            return screen;
        }
    }

    /** The whole window painted afresh. */
    BufferedImage full(String windowId) {
        synchronized (scene) {
            return scene.window(windowId).snapshot();
        }
    }
}
