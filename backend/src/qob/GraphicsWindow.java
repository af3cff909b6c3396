package qob;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.geom.Rectangle2D;
import java.awt.image.BufferedImage;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.ThreadFactory;
import java.util.concurrent.atomic.AtomicInteger;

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
    /** Counts the changes, so that the refresh knows when they stop. */
    volatile long changes;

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

    /** Paints what lies in the clip of {@code g}: the page, the layer and the visible objects. */
    void render(Graphics2D g) {
        render(g, null);
    }

    private void render(Graphics2D g, Stamps.Pixels pixels) {
        Style.hints(g);
        Rectangle clip = g.getClipBounds();
        g.setColor(Color.WHITE);
        g.fillRect(0, 0, width, height);
        if (layer != null) g.drawImage(layer, 0, 0, null);
        if (top.visible) top.paint(g, clip == null || clip.contains(0, 0, width, height) ? null : clip, pixels);
    }

    /**
     * Paints the area of a picture of TYPE_INT_RGB as the window looks now. A large
     * area is cut into bands of rows, painted side by side by the helpers and this
     * thread, each taking the next band left: every band paints the same objects in
     * the same order, held to its own rows, so the picture is the one a single
     * painter makes. The caller holds the scene's lock throughout, and nothing
     * changes the objects meanwhile.
     */
    void paint(BufferedImage picture, Rectangle area) {
        int bands = Helpers.COUNT == 0 || (long) area.width * area.height < BANDED_PIXELS ? 1
                : Math.min(2 * (Helpers.COUNT + 1), area.height / MIN_BAND_ROWS);
        if (bands <= 1) {
            paintBand(picture, area);
            return;
        }
        AtomicInteger next = new AtomicInteger();
        Runnable painter = () -> {
            for (int i; (i = next.getAndIncrement()) < bands; ) paintBand(picture, band(area, i, bands));
        };
        List<Future<?>> helped = new ArrayList<>(Helpers.COUNT);
        Throwable failure = null;
        try {
            for (int i = 0; i < Math.min(Helpers.COUNT, bands - 1); i++) helped.add(Helpers.POOL.submit(painter));
            painter.run();
        } catch (RuntimeException | Error e) {
            failure = e;
            next.set(bands);
        }
        // Whatever happened, no helper may be left painting once this returns.
        boolean interrupted = false;
        for (Future<?> f : helped) {
            for (;;) {
                try {
                    f.get();
                    break;
                } catch (InterruptedException e) {
                    interrupted = true;
                } catch (ExecutionException e) {
                    if (failure == null) failure = e.getCause();
                    break;
                }
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
        if (failure instanceof RuntimeException) throw (RuntimeException) failure;
        if (failure instanceof Error) throw (Error) failure;
        if (failure != null) throw new IllegalStateException(failure);
    }

    /** Below this many pixels an area is painted by one thread: handing it out would cost more. */
    static final int BANDED_PIXELS = 128 * 128;
    private static final int MIN_BAND_ROWS = 16;

    private static Rectangle band(Rectangle area, int i, int bands) {
        int top = area.y + (int) ((long) area.height * i / bands);
        int bottom = area.y + (int) ((long) area.height * (i + 1) / bands);
        return new Rectangle(area.x, top, area.width, bottom - top);
    }

    private void paintBand(BufferedImage picture, Rectangle area) {
        Graphics2D g = picture.createGraphics();
        try {
            g.setClip(area);
            render(g, new Stamps.Pixels(picture, area.x, area.y, area.width, area.height));
        } finally {
            g.dispose();
        }
    }

    /** The painting helpers, started at the first large repaint; none on a machine of one processor. */
    static final class Helpers {
        private Helpers() {}

        static final int COUNT = Math.min(7, Runtime.getRuntime().availableProcessors() - 1);
        static final ExecutorService POOL = COUNT == 0 ? null : Executors.newFixedThreadPool(COUNT, new ThreadFactory() {
            private int made;

            @Override
            public synchronized Thread newThread(Runnable r) {
                Thread t = new Thread(r, "qob-painter-" + ++made);
                t.setDaemon(true);
                return t;
            }
        });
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
        changes++;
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
        long count = changes;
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
