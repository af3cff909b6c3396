package qob;

import java.awt.Rectangle;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * The windows as the page shows them. Each window keeps the picture the screen would
 * show, brought up to date by the same painting; every change becomes a numbered part,
 * the changed area as PNG, kept a while so that each page can take what it has not seen.
 * A page too far behind, or new, gets every window whole instead.
 */
final class WebPictures {
    /** Parts kept for pages that lag; beyond this a page is sent the windows whole. */
    private static final long KEPT_BYTES = 16 << 20;
    private static final int KEPT_PARTS = 4096;
    /** Past this much a page would take longer over the parts than over the whole windows. */
    private static final long CATCH_UP_BYTES = 4 << 20;

    private final Scene scene;

    /** Each window's picture as the page has it. Guarded by the scene's lock; the refresh alone writes it. */
    private final Map<GraphicsWindow, BufferedImage> painted = new IdentityHashMap<>();
    // The refresh thread's own.
    private String windowsSent = "";

    // Guarded by this.
    private final ArrayDeque<Part> parts = new ArrayDeque<>();
    private long keptBytes;
    private long seq;
    private String windows = "[]";
    private boolean finished;

    WebPictures(Scene scene) {
        this.scene = scene;
    }

    /** A changed area of a window, at the window's size then. */
    private static final class Part {
        final long seq;
        final String window;
        final Rectangle area;
        final int width;
        final int height;
        final byte[] png;

        Part(long seq, String window, Rectangle area, int width, int height, byte[] png) {
            this.seq = seq;
            this.window = window;
            this.area = area;
            this.width = width;
            this.height = height;
            this.png = png;
        }
    }

    /** Paints what changed since the last call and makes parts of it. One thread calls it, every few ms. */
    void refresh() {
        long now = System.nanoTime();
        List<GraphicsWindow> open = scene.openWindows();
        synchronized (scene) {
            for (GraphicsWindow gone : new ArrayList<>(painted.keySet())) {
                if (open.contains(gone)) continue;
                painted.remove(gone);
                gone.dropShownPicture();
            }
        }
        for (GraphicsWindow window : open) {
            if (painted.containsKey(window) && !window.wantsRepaint(now)) continue;
            for (Part part : paint(window)) add(part);
        }
        String described = describe(open);
        if (!described.equals(windowsSent)) {
            windowsSent = described;
            synchronized (this) {
                windows = described;
                seq++;
                notifyAll();
            }
        }
    }

    /** Paints the window's changes onto its picture and makes parts of them; none when nothing changed. */
    private List<Part> paint(GraphicsWindow window) {
        Rectangle area;
        int width;
        int height;
        int[] pixels;
        synchronized (scene) {
            if (window.closed) return List.of();
            Rectangle damage = window.takeDamage();
            long start = System.nanoTime();
            BufferedImage before = painted.get(window);
            BufferedImage picture = window.shownPicture();
            if (picture == null) picture = window.snapshot();
            width = picture.getWidth();
            height = picture.getHeight();
            if (picture != before) {
                // New, resized, or painted afresh each time for want of memory: all of it goes.
                area = new Rectangle(0, 0, width, height);
            } else if (damage == null) {
                return List.of();
            } else {
                area = damage;
                window.paint(picture, area);
            }
            painted.put(window, picture);
            window.painted(System.nanoTime() - start);
            pixels = picture.getRGB(area.x, area.y, area.width, area.height, null, 0, area.width);
        }
        return encode(window.id, area, width, height, pixels);
    }

    /** A large area goes as strips of rows, encoded side by side and decoded so by the page. */
    private static List<Part> encode(String window, Rectangle area, int width, int height, int[] pixels) {
        int strips = Encoders.COUNT == 0 ? 1
                : (int) Math.max(1, Math.min(Encoders.COUNT + 1, (long) area.width * area.height / STRIP_PIXELS));
        strips = Math.min(strips, area.height);
        List<Future<Part>> made = new ArrayList<>(strips);
        for (int i = 0; i < strips; i++) {
            int top = area.height * i / strips;
            int rows = area.height * (i + 1) / strips - top;
            Callable<Part> strip = () -> {
                int[] own = Arrays.copyOfRange(pixels, top * area.width, (top + rows) * area.width);
                Rectangle part = new Rectangle(area.x, area.y + top, area.width, rows);
                return new Part(0, window, part, width, height, Png.encode(own, area.width, rows));
            };
            made.add(i == strips - 1 ? CompletableFuture.completedFuture(call(strip)) : Encoders.POOL.submit(strip));
        }
        List<Part> parts = new ArrayList<>(strips);
        for (Future<Part> f : made) parts.add(get(f));
        return parts;
    }

    /** Below this many pixels a strip is not worth handing to another thread. */
    private static final int STRIP_PIXELS = 64 * 1024;

    /** The threads that encode strips beside the refresh; none on a machine of one processor. */
    private static final class Encoders {
        private Encoders() {}

        static final int COUNT = Math.min(3, Runtime.getRuntime().availableProcessors() - 1);
        static final ExecutorService POOL = COUNT == 0 ? null : Executors.newFixedThreadPool(COUNT, r -> {
            Thread t = new Thread(r, "qob-web-encoder");
            t.setDaemon(true);
            return t;
        });
    }

    private static Part call(Callable<Part> strip) {
        try {
            return strip.call();
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    private static Part get(Future<Part> f) {
        boolean interrupted = false;
        try {
            for (;;) {
                try {
                    return f.get();
                } catch (InterruptedException e) {
                    interrupted = true;
                } catch (ExecutionException e) {
                    throw new IllegalStateException(e.getCause());
                }
            }
        } finally {
            if (interrupted) Thread.currentThread().interrupt();
        }
    }

    private synchronized void add(Part part) {
        Part numbered = new Part(++seq, part.window, part.area, part.width, part.height, part.png);
        parts.add(numbered);
        keptBytes += numbered.png.length;
        while (parts.size() > KEPT_PARTS || keptBytes > KEPT_BYTES) keptBytes -= parts.poll().png.length;
        notifyAll();
    }

    private String describe(List<GraphicsWindow> open) {
        StringBuilder out = new StringBuilder("[");
        synchronized (scene) {
            for (GraphicsWindow window : open) {
                if (window.closed) continue;
                if (out.length() > 1) out.append(',');
                String title = window.title.isEmpty() ? scene.programName : Bytes.text(window.title);
                // As the screen titles it once the program has gone.
                if (window.ending != null) title += " (" + window.ending + ")";
                out.append("{\"id\":").append(json(window.id)).append(",\"title\":").append(json(title))
                        .append(",\"width\":").append(window.width).append(",\"height\":").append(window.height)
                        .append(",\"visible\":").append(window.visible).append('}');
            }
        }
        return out.append(']').toString();
    }

    synchronized void finish() {
        finished = true;
        seq++;
        notifyAll();
    }

    /** Something else the page shows has changed: the console. */
    synchronized void touch() {
        seq++;
        notifyAll();
    }

    synchronized long seq() {
        return seq;
    }

    /** Waits until there is something past {@code since}, or until the deadline (a System.nanoTime). */
    synchronized void await(long since, long deadline) throws InterruptedException {
        for (long left; seq <= since && (left = deadline - System.nanoTime()) > 0; ) {
            wait(left / 1_000_000 + 1);
        }
    }

    /**
     * What a page that has seen everything up to {@code since} needs: a first line of
     * JSON that says where each window is and what parts follow, with {@code more} (the
     * JSON of further members, each with its leading comma), then the parts' PNG files.
     */
    byte[] since(long since, String more) {
        List<Part> send = new ArrayList<>();
        boolean whole;
        long upTo;
        String described;
        boolean ended;
        synchronized (this) {
            upTo = seq;
            described = windows;
            ended = finished;
            Part oldest = parts.peek();
            whole = since <= 0 || since > seq || oldest == null || oldest.seq > since + 1;
            long bytes = 0;
            if (!whole) {
                for (Part part : parts) {
                    if (part.seq <= since) continue;
                    send.add(part);
                    bytes += part.png.length;
                }
                whole = bytes > CATCH_UP_BYTES;
                if (!whole) send = unseen(send);
            }
            // Made while no part can be added: every part after this answer paints over it.
            if (whole) send = wholeWindows();
        }
        StringBuilder head = new StringBuilder("{\"seq\":").append(upTo).append(",\"finished\":").append(ended)
                .append(",\"windows\":").append(described).append(",\"parts\":[");
        for (int i = 0; i < send.size(); i++) {
            Part part = send.get(i);
            if (i > 0) head.append(',');
            head.append("{\"id\":").append(json(part.window)).append(",\"x\":").append(part.area.x)
                    .append(",\"y\":").append(part.area.y).append(",\"width\":").append(part.width)
                    .append(",\"height\":").append(part.height).append(",\"bytes\":").append(part.png.length)
                    .append('}');
        }
        head.append(']').append(more).append("}\n");
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        out.writeBytes(head.toString().getBytes(StandardCharsets.UTF_8));
        for (Part part : send) out.writeBytes(part.png);
        return out.toByteArray();
    }

    /** The parts without those that a later one paints over whole: a page that lags skips them. */
    private static List<Part> unseen(List<Part> parts) {
        List<Part> kept = new ArrayList<>(parts.size());
        for (int i = 0; i < parts.size(); i++) {
            Part part = parts.get(i);
            boolean covered = false;
            for (int j = i + 1; j < parts.size() && !covered; j++) {
                Part later = parts.get(j);
                covered = later.window.equals(part.window) && later.width == part.width
                        && later.height == part.height && later.area.contains(part.area);
            }
            if (!covered) kept.add(part);
        }
        return kept;
    }

    /** Every window as last painted for the page. The caller holds this object's lock. */
    private List<Part> wholeWindows() {
        List<Part> whole = new ArrayList<>();
        for (GraphicsWindow window : scene.openWindows()) {
            int[] pixels;
            Rectangle area;
            synchronized (scene) {
                BufferedImage picture = painted.get(window);
                if (picture == null || window.closed) continue;
                area = new Rectangle(0, 0, picture.getWidth(), picture.getHeight());
                pixels = picture.getRGB(0, 0, area.width, area.height, null, 0, area.width);
            }
            whole.add(new Part(seq, window.id, area, area.width, area.height,
                    Png.encode(pixels, area.width, area.height)));
        }
        return whole;
    }

    /** A JSON string. */
    static String json(String text) {
        StringBuilder out = new StringBuilder(text.length() + 2).append('"');
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == '"' || c == '\\') out.append('\\').append(c);
            else if (c < 0x20 || c == 0x2028 || c == 0x2029) out.append(String.format("\\u%04x", (int) c));
            else out.append(c);
        }
        return out.append('"').toString();
    }
}
