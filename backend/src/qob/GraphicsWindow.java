package qob;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.geom.Rectangle2D;
import java.awt.image.BufferedImage;
import java.util.concurrent.atomic.AtomicLong;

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
    /** How the program ended, once it has, as its title shows it ("finished"); null until then. */
    String ending;
    /** The content's size in pixels; follows the user's resizing. */
    int width;
    int height;
    private final PictureMemory memory;
    /** What {@code GWindow.draw} painted; null when nothing has been since the last clear. */
    private BufferedImage layer;
    private long layerBytes;
    /** What the screen shows, brought up to date by each repaint. */
    private BufferedImage shown;
    private long shownBytes;
    // Set by every change, cleared when the repaint is asked for; when the changes began.
    private volatile boolean dirty = true;
    private volatile long dirtySince;
    // The refresh's own: the count of changes it saw last, and when it saw the count move. A
    // change reads no clock: reading it costs as much as the rest of a move.
    private long changesSeen = -1;
    private long lastChange;
    /** How long the last repaint took: a stream of changes is painted no more than half the time. */
    private volatile long paintNanos;
    /** What needs painting again, in window coordinates; empty when damageX0 > damageX1. */
    private double damageX0;
    private double damageY0;
    private double damageX1 = -1;
    private double damageY1 = -1;
    /** Each window is written to the snapshots folder once, when it leaves. */
    boolean snapshotTaken;
    /**
     * Counts the changes, so that the refresh knows when they stop. Written under the
     * scene's lock, without a fence: one for each of a frame's hundred thousand moves
     * would hold up the next move's fetches from memory.
     */
    private final AtomicLong changes = new AtomicLong();

    GraphicsWindow(String id, double width, double height, Compound top, PictureMemory memory) {
        this.id = id;
        this.width = pixels(width);
        this.height = pixels(height);
        this.top = top;
        this.memory = memory;
        top.window = this;
        changed();
    }

    /** No window is wider or taller: a big screen many times over. */
    static final int MAX_PIXELS = 16_384;
    /** A burst of changes is over once none has come for this long. */
    static final long BURST_OVER_NANOS = 3_000_000;
    /** A stream of changes is painted at least this often. */
    static final long LONGEST_UNPAINTED_NANOS = 50_000_000;

    /** At least one pixel, and no more than {@link #MAX_PIXELS}. */
    static int pixels(double size) {
        return (int) Math.max(1, Math.min(MAX_PIXELS, Math.round(Double.isNaN(size) ? 1 : size)));
    }

    /** Paints what lies in the clip of {@code g} straight onto it: the page, the layer and the visible objects. */
    void render(Graphics2D g) {
        Style.hints(g);
        Rectangle clip = g.getClipBounds();
        lay(g);
        if (top.visible) top.paint(g, clip == null || clip.contains(0, 0, width, height) ? null : clip);
    }

    /** The page and the layer, under the objects. */
    private void lay(Graphics2D g) {
        g.setColor(Color.WHITE);
        g.fillRect(0, 0, width, height);
        if (layer != null) g.drawImage(layer, 0, 0, null);
    }

    /**
     * Starts painting an area of a picture of TYPE_INT_RGB as the window looks now:
     * lays the page and the layer there, and copies the visible objects into the
     * list, whose painting finishes it. The caller holds the scene's lock; the list
     * is painted after, with or without it.
     */
    void copy(BufferedImage picture, Rectangle area, PaintList list) {
        Graphics2D g = picture.createGraphics();
        try {
            g.setClip(area);
            Style.hints(g);
            lay(g);
        } finally {
            g.dispose();
        }
        list.copy(top.visible ? top : null, area, width, height);
    }

    /** Paints the area of a picture of TYPE_INT_RGB as the window looks now. The caller holds the scene's lock. */
    void paint(BufferedImage picture, Rectangle area) {
        PaintList list = new PaintList();
        copy(picture, area, list);
        list.paint(picture);
    }

    /**
     * Brings the picture the screen shows up to date with what changed since the
     * last time: copied under the scene's lock, painted without it, so that the
     * commands wait for the copy only. Returns the area painted, null for none. The
     * caller does not hold the lock; one thread calls it, with a list of its own.
     */
    Rectangle repaint(Scene scene, PaintList list) {
        Rectangle damage;
        BufferedImage picture;
        long start;
        synchronized (scene) {
            damage = takeDamage();
            if (damage == null) return null;
            start = System.nanoTime();
            picture = shownPicture();
            if (picture != null) copy(picture, damage, list);
        }
        // The picture is the calling thread's: it alone paints it and shows it.
        if (picture != null) list.paint(picture);
        painted(System.nanoTime() - start);
        return damage;
    }

    BufferedImage snapshot() {
        long bytes = memory.take(width, height, "a picture");
        try {
            BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
            paint(image, new Rectangle(0, 0, width, height));
            return image;
        } finally {
            // The caller writes it out and drops it before the next one is made.
            memory.give(bytes);
        }
    }

    /**
     * The picture that the screen shows, of the window's size, made afresh (and painted
     * whole) when there is none of that size; null when the memory for it is not there,
     * and the screen is painted directly.
     */
    BufferedImage shownPicture() {
        if (shown != null && shown.getWidth() == width && shown.getHeight() == height) return shown;
        dropShownPicture();
        try {
            shownBytes = memory.take(width, height, "a window's picture");
        } catch (IllegalStateException e) {
            return null;
        }
        shown = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        paint(shown, new Rectangle(0, 0, width, height));
        return shown;
    }

    /** The screen shows the window no more. */
    void dropShownPicture() {
        shown = null;
        memory.give(shownBytes);
        shownBytes = 0;
    }

    /** Paints the item once onto the layer, at its own location, outside any compound. */
    void drawOnce(Item item) {
        if (!item.visible) return;
        if (layer == null || layer.getWidth() < width || layer.getHeight() < height) growLayer();
        Graphics2D g = layer.createGraphics();
        try {
            Style.hints(g);
            item.paint(g);
        } finally {
            g.dispose();
        }
        damage(item.extent());
    }

    /** The layer is made at the first drawing and grows with the window, within the memory kept for pictures. */
    private void growLayer() {
        int w = Math.max(width, layer == null ? 0 : layer.getWidth());
        int h = Math.max(height, layer == null ? 0 : layer.getHeight());
        long bytes = memory.take(w, h, "a drawing layer");
        BufferedImage grown;
        try {
            grown = new BufferedImage(w, h, BufferedImage.TYPE_INT_ARGB);
        } catch (OutOfMemoryError e) {
            memory.give(bytes);
            throw new IllegalStateException("no memory left for a drawing layer of " + w + "x" + h + " pixels");
        }
        if (layer != null) {
            Graphics2D g = grown.createGraphics();
            g.drawImage(layer, 0, 0, null);
            g.dispose();
        }
        dropLayer();
        layer = grown;
        layerBytes = bytes;
    }

    private void dropLayer() {
        layer = null;
        memory.give(layerBytes);
        layerBytes = 0;
    }

    void clear() {
        dropLayer();
        changed();
    }

    /** The window has gone: its layer's memory is free for others. */
    void deleted() {
        dropLayer();
    }

    /** Everything is to be painted again. */
    void changed() {
        damage(null);
    }

    /** The area (in window coordinates; null for all of it) is to be painted again. */
    void damage(Rectangle2D area) {
        if (area == null) {
            damageX0 = Double.NEGATIVE_INFINITY;
            damageY0 = Double.NEGATIVE_INFINITY;
            damageX1 = Double.POSITIVE_INFINITY;
            damageY1 = Double.POSITIVE_INFINITY;
        } else if (area.isEmpty()) {
            return;
        } else if (damageX0 > damageX1) {
            damageX0 = area.getMinX();
            damageY0 = area.getMinY();
            damageX1 = area.getMaxX();
            damageY1 = area.getMaxY();
        } else {
            damageX0 = Math.min(damageX0, area.getMinX());
            damageY0 = Math.min(damageY0, area.getMinY());
            damageX1 = Math.max(damageX1, area.getMaxX());
            damageY1 = Math.max(damageY1, area.getMaxY());
        }
        changes.lazySet(changes.get() + 1);
        if (!dirty) {
            dirtySince = System.nanoTime();
            dirty = true;
        }
    }

    /** The pixels to paint again, within the window, and none left after; null when none. */
    Rectangle takeDamage() {
        dirty = false;
        if (damageX0 > damageX1) return null;
        int x0 = (int) Math.max(0, Math.floor(damageX0));
        int y0 = (int) Math.max(0, Math.floor(damageY0));
        int x1 = (int) Math.min(width, Math.ceil(damageX1));
        int y1 = (int) Math.min(height, Math.ceil(damageY1));
        damageX1 = -1;
        damageX0 = 0;
        return x0 < x1 && y0 < y1 ? new Rectangle(x0, y0, x1 - x0, y1 - y0) : null;
    }

    /**
     * Whether to repaint now: a burst of changes (a frame of an animation) is painted
     * once it is over, and a stream of them at least every 50 ms, or twice as long as
     * a repaint takes, so that the changes still get most of the time. Asked every few
     * milliseconds, always by the same thread.
     */
    boolean wantsRepaint(long now) {
        long count = changes.get();
        if (count != changesSeen) {
            changesSeen = count;
            lastChange = now;
        }
        return dirty && (now - lastChange > BURST_OVER_NANOS
                || now - dirtySince > Math.max(LONGEST_UNPAINTED_NANOS, 2 * paintNanos));
    }

    void painted(long nanos) {
        paintNanos = nanos;
    }

    /** Shown to the user (whatever the program says about it now). */
    boolean showing() {
        return visible && !closed;
    }
}
