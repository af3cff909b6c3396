package qob;

import java.awt.Color;
import java.util.Arrays;

/**
 * The stretches of a growing text that are not in its default colour, such as
 * error reports and typed lines. Stretches are added in rising order and the
 * oldest text may be cut from the front; positions are kept from the text's
 * first character ever, so a cut moves no stored position.
 */
final class ColouredRanges {
    private long[] starts = new long[16];
    private long[] ends = new long[16];
    private Color[] colours = new Color[16];
    /** Stretches before {@code first} have been cut away with their text. */
    private int first;
    private int count;
    /** Characters cut from the front so far. */
    private long cut;

    /** Colours {@code [from, to)} of the current text; {@code from} is at or after every stretch added before. */
    void add(int from, int to, Color colour) {
        if (to <= from) return;
        long start = from + cut;
        long end = to + cut;
        if (count > first) {
            int last = count - 1;
            if (start < ends[last]) throw new IllegalArgumentException("stretch " + from + " before the last one");
            if (start == ends[last] && colours[last].equals(colour)) {
                ends[last] = end;
                return;
            }
        }
        if (count == starts.length) makeRoom();
        starts[count] = start;
        ends[count] = end;
        colours[count] = colour;
        count++;
    }

    /** The first {@code length} characters of the text are gone. */
    void cutFront(int length) {
        cut += length;
        while (first < count && ends[first] <= cut) colours[first++] = null;
    }

    /** The colour at {@code offset}, or null for the default one. */
    Color colourAt(int offset) {
        int i = firstEndingAfter(offset);
        return i < count && starts[i] <= offset + cut ? colours[i] : null;
    }

    /**
     * Walks {@code [from, to)} as pieces of one colour each, in order; a piece
     * in the default colour comes with null.
     */
    <E extends Exception> void forEachPiece(int from, int to, Piece<E> piece) throws E {
        long at = from + cut;
        long end = to + cut;
        for (int i = firstEndingAfter(from); at < end; i++) {
            long next = i < count ? Math.min(starts[i], end) : end;
            if (next > at) {
                piece.accept((int) (at - cut), (int) (next - cut), null);
                at = next;
            }
            if (i >= count || at >= end) break;
            long stop = Math.min(ends[i], end);
            piece.accept((int) (at - cut), (int) (stop - cut), colours[i]);
            at = stop;
        }
    }

    interface Piece<E extends Exception> {
        void accept(int from, int to, Color colour) throws E;
    }

    /** Stretches still held, for checking that cut text takes its colours along. */
    int size() {
        return count - first;
    }

    private int firstEndingAfter(int offset) {
        long at = offset + cut;
        int low = first;
        int high = count;
        while (low < high) {
            int mid = (low + high) >>> 1;
            if (ends[mid] <= at) low = mid + 1;
            else high = mid;
        }
        return low;
    }

    private void makeRoom() {
        int held = count - first;
        if (held * 2 > starts.length) {
            int size = starts.length * 2;
            starts = Arrays.copyOf(starts, size);
            ends = Arrays.copyOf(ends, size);
            colours = Arrays.copyOf(colours, size);
        }
        System.arraycopy(starts, first, starts, 0, held);
        System.arraycopy(ends, first, ends, 0, held);
        System.arraycopy(colours, first, colours, 0, held);
        Arrays.fill(colours, held, count, null);
        first = 0;
        count = held;
    }
}
