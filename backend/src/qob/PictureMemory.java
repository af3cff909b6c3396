package qob;

/**
 * The memory that window pictures (drawing layers, snapshots) may take together: a
 * share of the heap, so that a program asking for huge windows gets an error text
 * instead of a back end that has run out of memory. The scene's lock guards it.
 */
final class PictureMemory {
    private static final long MB = 1 << 20;
    private final long limit;
    private long used;

    PictureMemory(long limit) {
        this.limit = limit;
    }

    /** A quarter of the most the heap may grow to. */
    static PictureMemory ofHeap() {
        return new PictureMemory(Runtime.getRuntime().maxMemory() / 4);
    }

    /** Takes the memory of a picture of this many pixels, four bytes each, or says why it cannot. */
    long take(int width, int height, String what) {
        long bytes = 4L * width * height;
        if (bytes > limit - used) {
            throw new IllegalStateException(what + " of " + width + "x" + height + " pixels needs " + mb(bytes)
                    + " MB, and " + mb(limit - used) + " MB of the " + mb(limit)
                    + " MB kept for window pictures is left");
        }
        used += bytes;
        return bytes;
    }

    void give(long bytes) {
        used -= bytes;
    }

    private static long mb(long bytes) {
        return (bytes + MB - 1) / MB;
    }
}
