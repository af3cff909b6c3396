package qob;

import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.geom.AffineTransform;
import java.awt.geom.Rectangle2D;
import java.awt.image.BufferedImage;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.ThreadFactory;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.IntConsumer;

/**
 * What a window's objects paint over an area, copied from them under the scene's
 * lock and painted from the copy without it: the commands wait for the copy, not
 * for the painting. A small shape is copied as the stamps it leaves, anything else
 * as a copy of the object, in the order they paint. A list is filled and painted
 * by one thread at a time, and kept to be filled again for the next frame.
 */
final class PaintList {
    private static final int FIRST_CAPACITY = 256;

    // Entry by entry: a Stamps.Mask laid at (left, top) in the colour rgb, or a Drawn.
    private Object[] what = new Object[FIRST_CAPACITY];
    private int[] left = new int[FIRST_CAPACITY];
    private int[] top = new int[FIRST_CAPACITY];
    private int[] rgb = new int[FIRST_CAPACITY];
    private int count;
    /** The lists a long copy is made in, one for each thread; kept for the next. */
    private PaintList[] parts;
    /** How many of them hold a copy not yet joined to this list's entries. */
    private int pending;
    private Rectangle area;
    private int width;
    private int height;

    /** An object drawn as usual, copied, with its compound's origin and where its painting may reach (or null). */
    private static final class Drawn {
        final Item item;
        final double ox;
        final double oy;
        final Rectangle2D extent;

        Drawn(Item item, double ox, double oy, Rectangle2D extent) {
            this.item = item;
            this.ox = ox;
            this.oy = oy;
            this.extent = extent;
        }
    }

    /**
     * Copies what the compound (if not null) paints over an area of a window of
     * this size, in place of what the list held. A long compound is copied in parts
     * side by side by the helpers: most of the copy's time goes to fetching the
     * objects from memory, which many threads wait for together.
     */
    void copy(Compound top, Rectangle area, int width, int height) {
        start(area, width, height);
        if (top == null) return;
        int n = top.elements.size();
        int shares = Helpers.COUNT == 0 ? 1 : Math.min(Helpers.COUNT + 1, n / SHARED_COPY);
        if (shares <= 1) {
            top.copy(this, clip(), 0, n);
            return;
        }
        if (parts == null || parts.length < shares) parts = new PaintList[shares];
        for (int i = 0; i < shares; i++) {
            if (parts[i] == null) parts[i] = new PaintList();
            parts[i].start(area, width, height);
        }
        Helpers.run(shares, i -> top.copy(parts[i], clip(), (int) ((long) n * i / shares),
                (int) ((long) n * (i + 1) / shares)));
        // Joined when painted, which may be after the lock is let go.
        pending = shares;
    }

    /** Joins the parts of a shared copy, in order. */
    private void join() {
        for (int i = 0; i < pending; i++) {
            append(parts[i]);
            parts[i].start(area, width, height);
        }
        pending = 0;
    }

    /** Below this many elements for each thread, a compound is copied by one: handing it out would cost more. */
    private static final int SHARED_COPY = 8192;

    private void start(Rectangle area, int width, int height) {
        for (int i = 0; i < pending; i++) parts[i].start(area, width, height);
        pending = 0;
        Arrays.fill(what, 0, count, null);
        count = 0;
        this.area = area;
        this.width = width;
        this.height = height;
    }

    private void append(PaintList part) {
        while (count + part.count > what.length) grow();
        System.arraycopy(part.what, 0, what, count, part.count);
        System.arraycopy(part.left, 0, left, count, part.count);
        System.arraycopy(part.top, 0, top, count, part.count);
        System.arraycopy(part.rgb, 0, rgb, count, part.count);
        count += part.count;
    }

    /** The area painted, as the window's clip: null when it holds the whole window. */
    private Rectangle2D clip() {
        return clip(area);
    }

    private Rectangle2D clip(Rectangle r) {
        return r.contains(0, 0, width, height) ? null : r;
    }

    void stamp(Stamps.Mask mask, int x, int y, int colour) {
        if (count == what.length) grow();
        what[count] = mask;
        left[count] = x;
        top[count] = y;
        rgb[count] = colour;
        count++;
    }

    /** The item as it is now, painted with its compound's origin at (ox, oy). */
    void draw(Item item, double ox, double oy) {
        Drawn drawn = new Drawn(item.frozen(), ox, oy, item.extent());
        if (count == what.length) grow();
        what[count++] = drawn;
    }

    private void grow() {
        int capacity = what.length * 2;
        what = Arrays.copyOf(what, capacity);
        left = Arrays.copyOf(left, capacity);
        top = Arrays.copyOf(top, capacity);
        rgb = Arrays.copyOf(rgb, capacity);
    }

    /**
     * Paints the objects over the area of a picture of TYPE_INT_RGB, whose page is
     * laid already. A large area is cut into bands of rows, painted side by side by
     * the helpers and this thread, each taking the next band left: every band paints
     * the entries that reach it in the same order, held to its own rows, so the
     * picture is the one a single painter makes.
     */
    void paint(BufferedImage picture) {
        try {
            join();
            paintBanded(picture);
        } finally {
            // Nothing of a frame is kept alive until the next.
            Arrays.fill(what, 0, count, null);
            count = 0;
        }
    }

    private void paintBanded(BufferedImage picture) {
        if (count == 0) return;
        int bands = Helpers.COUNT == 0 || (long) area.width * area.height < BANDED_PIXELS ? 1
                : Math.min(2 * (Helpers.COUNT + 1), area.height / MIN_BAND_ROWS);
        if (bands <= 1) {
            int[] all = new int[count];
            for (int i = 0; i < count; i++) all[i] = i;
            paintBand(picture, area, all, count);
            return;
        }
        int[][] reaching = new int[bands][];
        int[] reached = new int[bands];
        sort(bands, reaching, reached);
        Helpers.run(bands, i -> paintBand(picture, band(area, i, bands), reaching[i], reached[i]));
    }

    /** Below this many pixels an area is painted by one thread: handing it out would cost more. */
    static final int BANDED_PIXELS = 128 * 128;
    private static final int MIN_BAND_ROWS = 16;

    private static int bandTop(Rectangle area, int i, int bands) {
        return area.y + (int) ((long) area.height * i / bands);
    }

    private static Rectangle band(Rectangle area, int i, int bands) {
        int top = bandTop(area, i, bands);
        return new Rectangle(area.x, top, area.width, bandTop(area, i + 1, bands) - top);
    }

    /** Lists, for each band, the entries that may paint in its rows, in order; each band need look at no other. */
    private void sort(int bands, int[][] reaching, int[] reached) {
        int[] bandOf = new int[area.height];
        for (int b = 0; b < bands; b++) {
            for (int y = bandTop(area, b, bands); y < bandTop(area, b + 1, bands); y++) bandOf[y - area.y] = b;
        }
        int guess = count / bands + FIRST_CAPACITY;
        for (int b = 0; b < bands; b++) reaching[b] = new int[guess];
        int areaBottom = area.y + area.height;
        for (int i = 0; i < count; i++) {
            int y0;
            int y1;
            if (what[i] instanceof Stamps.Mask) {
                y0 = top[i];
                y1 = top[i] + ((Stamps.Mask) what[i]).height;
            } else {
                Drawn d = (Drawn) what[i];
                if (d.extent == null) {
                    y0 = area.y;
                    y1 = areaBottom;
                } else {
                    // Wide of the mark rather than short: each band still tests what it is given.
                    double from = Math.floor(d.extent.getMinY() + d.oy) - 1;
                    double to = Math.ceil(d.extent.getMaxY() + d.oy) + 1;
                    y0 = (int) Math.max(area.y, Math.min(areaBottom, from));
                    y1 = (int) Math.max(area.y, Math.min(areaBottom, to));
                }
            }
            y0 = Math.max(y0, area.y);
            y1 = Math.min(y1, areaBottom);
            if (y0 >= y1) continue;
            for (int b = bandOf[y0 - area.y], last = bandOf[y1 - 1 - area.y]; b <= last; b++) {
                if (reached[b] == reaching[b].length) reaching[b] = Arrays.copyOf(reaching[b], 2 * reached[b]);
                reaching[b][reached[b]++] = i;
            }
        }
    }

    /** Paints the entries listed, in their order, within the band. */
    private void paintBand(BufferedImage picture, Rectangle band, int[] entries, int n) {
        Stamps.Pixels pixels = new Stamps.Pixels(picture, band.x, band.y, band.width, band.height);
        // Front to back first: what later stamps cover fully is left out.
        Stamps.Cover cover = new Stamps.Cover(pixels);
        for (int k = n - 1; k >= 0; k--) {
            int i = entries[k];
            if (!(what[i] instanceof Stamps.Mask)) continue;
            Stamps.Mask mask = (Stamps.Mask) what[i];
            if (cover.hides(mask, left[i], top[i])) entries[k] = -1;
            else cover.add(mask, left[i], top[i]);
        }
        Rectangle2D clip = clip(band);
        Graphics2D g = null;
        AffineTransform start = null;
        try {
            for (int k = 0; k < n; k++) {
                int i = entries[k];
                if (i < 0) continue;
                Object w = what[i];
                if (w instanceof Stamps.Mask) {
                    Stamps.blend(pixels, (Stamps.Mask) w, left[i], top[i], rgb[i]);
                    continue;
                }
                Drawn d = (Drawn) w;
                if (clip != null && d.extent != null && !clip.intersects(d.extent.getX() + d.ox,
                        d.extent.getY() + d.oy, d.extent.getWidth(), d.extent.getHeight())) {
                    continue;
                }
                if (g == null) {
                    g = picture.createGraphics();
                    g.setClip(band);
                    Style.hints(g);
                    start = g.getTransform();
                }
                g.setTransform(start);
                g.translate(d.ox, d.oy);
                d.item.paint(g);
            }
        } finally {
            if (g != null) g.dispose();
        }
    }

    /** The painting helpers, started at the first large repaint or copy; none on a machine of one processor. */
    static final class Helpers {
        private Helpers() {}

        static final int COUNT = Math.min(7, Runtime.getRuntime().availableProcessors() - 1);
        private static final ExecutorService POOL = COUNT == 0 ? null
                : Executors.newFixedThreadPool(COUNT, new ThreadFactory() {
                    private int made;

                    @Override
                    public synchronized Thread newThread(Runnable r) {
                        Thread t = new Thread(r, "qob-painter-" + ++made);
                        t.setDaemon(true);
                        return t;
                    }
                });

        /**
         * Runs tasks 0 to count - 1, the helpers and this thread each taking the next one
         * left, and returns once all have run; the first failure is thrown on here.
         */
        static void run(int count, IntConsumer task) {
            AtomicInteger next = new AtomicInteger();
            Runnable worker = () -> {
                for (int i; (i = next.getAndIncrement()) < count; ) task.accept(i);
            };
            List<Future<?>> helped = new ArrayList<>(COUNT);
            Throwable failure = null;
            try {
                for (int i = 0; i < Math.min(COUNT, count - 1); i++) helped.add(POOL.submit(worker));
                worker.run();
            } catch (RuntimeException | Error e) {
                failure = e;
                next.set(count);
            }
            // Whatever happened, no helper may be left at work once this returns.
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
    }
}
