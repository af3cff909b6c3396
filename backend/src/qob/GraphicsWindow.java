package qob;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;

/**
 * A graphics window as the program sees it: a white page, a layer that one-shot
 * drawing paints on, and the top compound in front of it. The scene's lock guards it.
 */
final class GraphicsWindow {
    final String id;
    final Compound top;
    /** Wire text. */
    String title = "";
    boolean visible = true;
    /** Closed by the program or by the user: off the screen for good. */
    boolean closed;
    /** The content's size in pixels; follows the user's resizing. */
    int width;
    int height;
    /** What {@code GWindow.draw} painted; null when nothing has been since the last clear. */
    private BufferedImage layer;
    // Set by every change, cleared by each repaint; when the changes began and last came.
    private volatile boolean dirty = true;
    private volatile long dirtySince;
    private volatile long lastChange;
    /** Each window is written to the snapshots folder once, when it leaves. */
    boolean snapshotTaken;
    /** Counts the changes, so that a picture kept for the snapshot knows whether it is still current. */
    long changes;

    GraphicsWindow(String id, double width, double height, Compound top) {
        this.id = id;
        this.width = pixels(width);
        this.height = pixels(height);
        this.top = top;
        top.window = this;
    }

    /** At least one pixel, and no window wider than a big screen many times over. */
    static int pixels(double size) {
        return (int) Math.max(1, Math.min(16_384, Math.round(Double.isNaN(size) ? 1 : size)));
    }

    void render(Graphics2D g) {
        Style.hints(g);
        g.setColor(Color.WHITE);
        g.fillRect(0, 0, width, height);
        if (layer != null) g.drawImage(layer, 0, 0, null);
        if (top.visible) top.paint(g);
    }

    BufferedImage snapshot() {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        try {
            render(g);
        } finally {
            g.dispose();
        }
        return image;
    }

    /** Paints the item once onto the layer, at its own location, outside any compound. */
    void drawOnce(Item item) {
        if (!item.visible) return;
        if (layer == null || layer.getWidth() < width || layer.getHeight() < height) {
            BufferedImage grown = new BufferedImage(Math.max(width, layer == null ? 0 : layer.getWidth()),
                    Math.max(height, layer == null ? 0 : layer.getHeight()), BufferedImage.TYPE_INT_ARGB);
            if (layer != null) grown.getGraphics().drawImage(layer, 0, 0, null);
            layer = grown;
        }
        Graphics2D g = layer.createGraphics();
        try {
            Style.hints(g);
            item.paint(g);
        } finally {
            g.dispose();
        }
        changed();
    }

    void clear() {
        layer = null;
        changed();
    }

    void changed() {
        changes++;
        long now = System.nanoTime();
        if (!dirty) {
            dirtySince = now;
            dirty = true;
        }
        lastChange = now;
    }

    /**
     * Whether to repaint now: a burst of changes (a frame of an animation) is painted
     * once it is over, and a stream of them at least every 50 ms.
     */
    boolean wantsRepaint(long now) {
        return dirty && (now - lastChange > 3_000_000 || now - dirtySince > 50_000_000);
    }

    void painted() {
        dirty = false;
    }

    /** Shown to the user (whatever the program says about it now). */
    boolean showing() {
        return visible && !closed;
    }
}
