package qob;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.Shape;
import java.awt.geom.Rectangle2D;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * Small shapes painted straight into a picture's pixels from their coverage, kept
 * once for every shape of the same geometry: drawing a shape afresh costs some
 * microseconds, most of them setting the drawing up, and an animation draws the
 * same few shapes thousands of times a frame. The coverage is the toolkit's own
 * (antialiased, with the same hints), so a stamp looks as the shape drawn does.
 */
final class Stamps {
    private Stamps() {}

    /** Beyond this many pixels a shape is drawn as usual: its setting up no longer dominates. */
    static final int MOST_PIXELS = 64 * 64;
    /** Locations are taken to a quarter of a pixel, which the eye cannot tell apart. */
    private static final int STEPS = 4;
    /** At most some 14 MB of coverage, for shapes of the largest size. */
    private static final int KEPT = 1024;
    private static final Map<Key, Coverage> KEPT_COVERAGE = new LinkedHashMap<>(256, 0.75f, true) {
        private static final long serialVersionUID = 1L;

        @Override
        protected boolean removeEldestEntry(Map.Entry<Key, Coverage> eldest) {
            return size() > KEPT;
        }
    };

    /** A picture of TYPE_INT_RGB and the rectangle its painting is held to. */
    static final class Pixels {
        final int[] data;
        final int width;
        final int clipX0;
        final int clipY0;
        final int clipX1;
        final int clipY1;

        Pixels(BufferedImage image, int x, int y, int w, int h) {
            data = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
            width = image.getWidth();
            clipX0 = Math.max(0, x);
            clipY0 = Math.max(0, y);
            clipX1 = Math.min(image.getWidth(), x + w);
            clipY1 = Math.min(image.getHeight(), y + h);
        }
    }

    /**
     * The pixels within a clip that stamps laid later cover fully, found front to
     * back: a stamp whose every pixel is among them is painted over whatever it
     * leaves, and need not be painted at all. The picture is the same either way.
     */
    static final class Cover {
        private final Pixels clip;
        private final int words;
        private final long[] bits;

        Cover(Pixels clip) {
            this.clip = clip;
            words = (Math.max(0, clip.clipX1 - clip.clipX0) + 63) >>> 6;
            bits = new long[words * Math.max(0, clip.clipY1 - clip.clipY0)];
        }

        /** Whether a later stamp covers every pixel the mask at (left, top) leaves within the clip. */
        boolean hides(Mask mask, int left, int top) {
            int y0 = Math.max(top, clip.clipY0);
            int y1 = Math.min(top + mask.height, clip.clipY1);
            for (int y = y0; y < y1; y++) {
                int first = mask.rows[y - top];
                int last = mask.rows[y - top + 1] - 1;
                if (last < first) continue;
                // From the row's first covered column to its last, gaps and all.
                int x0 = Math.max(left + (mask.runs[first] & Mask.COLUMN_MASK), clip.clipX0);
                int x1 = Math.min(left + (mask.runs[last] >>> Mask.COLUMN_BITS & Mask.COLUMN_MASK), clip.clipX1);
                if (x0 < x1 && !all((y - clip.clipY0) * words, x0 - clip.clipX0, x1 - clip.clipX0)) return false;
            }
            return true;
        }

        /** Takes in the pixels that the mask at (left, top) covers fully. */
        void add(Mask mask, int left, int top) {
            int y0 = Math.max(top, clip.clipY0);
            int y1 = Math.min(top + mask.height, clip.clipY1);
            for (int y = y0; y < y1; y++) {
                int row = (y - clip.clipY0) * words;
                for (int k = mask.rows[y - top], end = mask.rows[y - top + 1]; k < end; k++) {
                    int run = mask.runs[k];
                    if (run >= 0) continue;
                    int x0 = Math.max(left + (run & Mask.COLUMN_MASK), clip.clipX0);
                    int x1 = Math.min(left + (run >>> Mask.COLUMN_BITS & Mask.COLUMN_MASK), clip.clipX1);
                    if (x0 < x1) set(row, x0 - clip.clipX0, x1 - clip.clipX0);
                }
            }
        }

        /** Whether bits from..to of the row starting at word {@code row} are all set. */
        private boolean all(int row, int from, int to) {
            int w0 = from >>> 6;
            int w1 = (to - 1) >>> 6;
            long first = -1L << from;
            long last = -1L >>> -to;
            if (w0 == w1) return (bits[row + w0] & first & last) == (first & last);
            if ((bits[row + w0] & first) != first || (bits[row + w1] & last) != last) return false;
            for (int w = w0 + 1; w < w1; w++) {
                if (bits[row + w] != -1L) return false;
            }
            return true;
        }

        private void set(int row, int from, int to) {
            int w0 = from >>> 6;
            int w1 = (to - 1) >>> 6;
            long first = -1L << from;
            long last = -1L >>> -to;
            if (w0 == w1) {
                bits[row + w0] |= first & last;
                return;
            }
            bits[row + w0] |= first;
            bits[row + w1] |= last;
            for (int w = w0 + 1; w < w1; w++) bits[row + w] = -1L;
        }
    }

    /** A shape's geometry, apart from its location, and where it falls within a pixel. */
    static final class Key {
        final Class<?> kind;
        final double a;
        final double b;
        final double c;
        final double d;
        final boolean filled;
        final int stepX;
        final int stepY;

        Key(Class<?> kind, double a, double b, double c, double d, boolean filled, int stepX, int stepY) {
            this.kind = kind;
            this.a = a;
            this.b = b;
            this.c = c;
            this.d = d;
            this.filled = filled;
            this.stepX = stepX;
            this.stepY = stepY;
        }

        @Override
        public boolean equals(Object o) {
            if (!(o instanceof Key)) return false;
            Key k = (Key) o;
            return kind == k.kind && a == k.a && b == k.b && c == k.c && d == k.d && filled == k.filled
                    && stepX == k.stepX && stepY == k.stepY;
        }

        @Override
        public int hashCode() {
            // Without boxing: this is asked for every shape of every frame.
            int h = kind.hashCode();
            h = 31 * h + Double.hashCode(a);
            h = 31 * h + Double.hashCode(b);
            h = 31 * h + Double.hashCode(c);
            h = 31 * h + Double.hashCode(d);
            return 31 * (31 * (31 * h + (filled ? 1 : 0)) + stepX) + stepY;
        }
    }

    /**
     * How much of each pixel a shape covers, 0 to 255, row by row, and each row cut
     * into runs of full cover, painted without blending, and of part cover; what is
     * not covered is in no run, and costs nothing to paint.
     */
    static final class Mask {
        /** A run: its first column, its end in the next 13 bits, the sign bit set for full cover. */
        private static final int COLUMN_BITS = 13;
        private static final int COLUMN_MASK = (1 << COLUMN_BITS) - 1;
        private static final int FULL = 1 << 31;

        final byte[] alpha;
        final int width;
        final int height;
        /** The runs of row y are runs[rows[y]] up to runs[rows[y + 1]]. */
        private final int[] rows;
        private final int[] runs;

        Mask(byte[] alpha, int width, int height) {
            // Wider than a run can say, a mask would be more pixels than a stamp has.
            if (width > COLUMN_MASK) throw new IllegalArgumentException("a mask " + width + " pixels wide");
            this.alpha = alpha;
            this.width = width;
            this.height = height;
            rows = new int[height + 1];
            int[] found = new int[16];
            int count = 0;
            for (int y = 0; y < height; y++) {
                rows[y] = count;
                int start = y * width;
                for (int x = 0; x < width; ) {
                    int a = alpha[start + x] & 0xFF;
                    if (a == 0) {
                        x++;
                        continue;
                    }
                    int end = x + 1;
                    if (a == 255) {
                        while (end < width && alpha[start + end] == (byte) 255) end++;
                    } else {
                        while (end < width && alpha[start + end] != 0 && alpha[start + end] != (byte) 255) end++;
                    }
                    if (count == found.length) found = Arrays.copyOf(found, 2 * count);
                    found[count++] = x | end << COLUMN_BITS | (a == 255 ? FULL : 0);
                    x = end;
                }
            }
            rows[height] = count;
            runs = Arrays.copyOf(found, count);
        }
    }

    /**
     * The fill, the outline and both together (for a fill of the outline's colour),
     * from an origin beside the location; unchanging, so that painters may share it.
     */
    static final class Coverage {
        final Key key;
        final int x;
        final int y;
        final int width;
        final int height;
        final Mask fill;
        final Mask stroke;
        final Mask both;

        Coverage(Key key, int x, int y, int width, int height, byte[] fill, byte[] stroke) {
            this.key = key;
            this.x = x;
            this.y = y;
            this.width = width;
            this.height = height;
            this.stroke = stroke == null ? null : new Mask(stroke, width, height);
            this.fill = fill == null ? null : new Mask(fill, width, height);
            if (fill == null) {
                both = this.stroke;
            } else {
                // Painting one over the other leaves uncovered the product of what each leaves.
                byte[] union = new byte[fill.length];
                for (int i = 0; i < union.length; i++) {
                    int left = (255 - (fill[i] & 0xFF)) * (255 - (stroke[i] & 0xFF));
                    union[i] = (byte) (255 - (left + 127) / 255);
                }
                both = new Mask(union, width, height);
            }
        }
    }

    /** A shape at a location within the first pixel, {@code (sx, sy)} in [0, 1). */
    interface Geometry {
        Shape at(double sx, double sy);
    }

    /**
     * Copies into the list the stamps of the shape whose location is (x, y) in the
     * picture: when filled, its fill in {@code fill}, then its outline in
     * {@code stroke} (opaque ARGB colours). False when the shape is too large to
     * stamp, and nothing is copied. Whether a shape is stamped depends on its geometry
     * alone, never on what was painted before or by which thread: the same scene
     * always gives the same pixels. The item keeps the coverage it was last stamped
     * with: from one frame to the next most shapes keep their geometry, and find it
     * without a look in the shared store.
     */
    static boolean stamp(PaintList list, Item item, Key key, double x, double y, Geometry geometry, boolean filled,
            int fill, int stroke) {
        // Far off (or not a number), pixel indexes would overflow: the toolkit knows what to do there.
        if (!(Math.abs(x) < 1e6 && Math.abs(y) < 1e6)) return false;
        Coverage coverage = item.stamped;
        if (coverage == null || !coverage.key.equals(key)) {
            coverage = kept(key, geometry);
            item.stamped = coverage;
        }
        if (coverage.width == 0) return false;
        int left = (int) Math.floor(x + 0.5 / STEPS) + coverage.x;
        int top = (int) Math.floor(y + 0.5 / STEPS) + coverage.y;
        if (!filled) {
            list.stamp(coverage.stroke, left, top, stroke);
        } else if (fill == stroke) {
            list.stamp(coverage.both, left, top, stroke);
        } else {
            list.stamp(coverage.fill, left, top, fill);
            list.stamp(coverage.stroke, left, top, stroke);
        }
        return true;
    }

    /** The coverage of the key, made at its first sighting. */
    private static Coverage kept(Key key, Geometry geometry) {
        synchronized (KEPT_COVERAGE) {
            Coverage coverage = KEPT_COVERAGE.get(key);
            if (coverage == null) {
                coverage = cover(key, geometry);
                KEPT_COVERAGE.put(key, coverage);
            }
            return coverage;
        }
    }

    /** The step within a pixel, 0 to STEPS - 1, of a location, rounded to the nearest. */
    static int step(double v) {
        double f = v - Math.floor(v + 0.5 / STEPS);
        return (int) Math.round(f * STEPS) % STEPS;
    }

    private static Coverage cover(Key key, Geometry geometry) {
        Shape shape = geometry.at((double) key.stepX / STEPS, (double) key.stepY / STEPS);
        Rectangle2D b = shape.getBounds2D();
        int x0 = (int) Math.floor(b.getMinX()) - 2;
        int y0 = (int) Math.floor(b.getMinY()) - 2;
        int w = (int) Math.ceil(b.getMaxX()) + 2 - x0;
        int h = (int) Math.ceil(b.getMaxY()) + 2 - y0;
        if (!(w > 0 && h > 0 && (long) w * h <= MOST_PIXELS)) return new Coverage(key, 0, 0, 0, 0, null, null);
        BufferedImage image = new BufferedImage(w, h, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = image.createGraphics();
        Style.hints(g);
        g.translate(-x0, -y0);
        g.setColor(Color.BLACK);
        byte[] fill = null;
        if (key.filled) {
            g.fill(shape);
            fill = alpha(image);
            Arrays.fill(((DataBufferInt) image.getRaster().getDataBuffer()).getData(), 0);
        }
        g.draw(shape);
        g.dispose();
        return new Coverage(key, x0, y0, w, h, fill, alpha(image));
    }

    private static byte[] alpha(BufferedImage image) {
        int[] argb = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        byte[] alpha = new byte[argb.length];
        for (int i = 0; i < argb.length; i++) alpha[i] = (byte) (argb[i] >>> 24);
        return alpha;
    }

    /** Lays the mask in the colour with its corner at (left, top), within the pixels' clip. */
    static void blend(Pixels p, Mask mask, int left, int top, int rgb) {
        int y0 = Math.max(top, p.clipY0);
        int y1 = Math.min(top + mask.height, p.clipY1);
        // The clip in the mask's columns.
        int c0 = p.clipX0 - left;
        int c1 = p.clipX1 - left;
        if (y0 >= y1 || c0 >= mask.width || c1 <= 0) return;
        int solid = rgb & 0xFFFFFF;
        int redBlue = rgb & 0xFF00FF;
        int green = rgb & 0x00FF00;
        byte[] coverage = mask.alpha;
        int[] runs = mask.runs;
        int[] data = p.data;
        for (int y = y0; y < y1; y++) {
            int my = y - top;
            // The pixel and the coverage of the mask's column 0 on this row.
            int row = y * p.width + left;
            int from = my * mask.width;
            for (int k = mask.rows[my], end = mask.rows[my + 1]; k < end; k++) {
                int run = runs[k];
                int x0 = Math.max(run & Mask.COLUMN_MASK, c0);
                int x1 = Math.min(run >>> Mask.COLUMN_BITS & Mask.COLUMN_MASK, c1);
                if (run < 0) {
                    for (int x = x0; x < x1; x++) data[row + x] = solid;
                } else {
                    mix(data, row, coverage, from, x0, x1, redBlue, green);
                }
            }
        }
    }

    /** Blends columns x0..x1 of a row by their coverage, none of which is 0 or full. */
    private static void mix(int[] data, int row, byte[] coverage, int from, int x0, int x1, int redBlue, int green) {
        for (int x = x0; x < x1; x++) {
            int a = coverage[from + x] & 0xFF;
            int d = data[row + x];
            int keep = 255 - a;
            // Red and blue side by side in one int, each in 16 bits, then green.
            int rb = div255(redBlue * a + (d & 0xFF00FF) * keep + 0x800080, 0xFF00FF);
            int g = div255(green * a + (d & 0x00FF00) * keep + 0x8000, 0xFF00);
            data[row + x] = rb | g;
        }
    }

    /** Each lane divided by 255, rounded: (t + t / 256) / 256 for t already holding the half. */
    private static int div255(int t, int lanes) {
        return (t + ((t >>> 8) & lanes)) >>> 8 & lanes;
    }
}
