package qob;

import java.util.HashMap;
import java.util.Map;

/**
 * The objects by id. The library names each object by its address, "0x" and lower-case
 * hex digits without leading zeros; such an id is its number, kept in an open-addressed
 * table of numbers: an animation looks up a hundred thousand a frame, and a map of
 * strings costs a chain of cache misses each. Any other id goes to a general map.
 */
final class ItemIndex {
    private static final int FIRST_CAPACITY = 1024;
    private static final long EMPTY = 0;

    // Number 0 ("0x", no digits) is no address, so it marks a free slot.
    private long[] keys = new long[FIRST_CAPACITY];
    private Item[] values = new Item[FIRST_CAPACITY];
    private int numbered;
    private final Map<String, Item> others = new HashMap<>();

    /** The id's number, or 0 when the id is not in the library's form. */
    static long number(String id) {
        int length = id.length();
        if (length < 3 || length > 18 || id.charAt(0) != '0' || id.charAt(1) != 'x' || id.charAt(2) == '0') return 0;
        long n = 0;
        for (int i = 2; i < length; i++) {
            char c = id.charAt(i);
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) return 0;
            n = n << 4 | digit;
        }
        return n;
    }

    Item get(String id) {
        long key = number(id);
        if (key == EMPTY) return others.get(id);
        int mask = keys.length - 1;
        for (int at = slot(key, mask); keys[at] != EMPTY; at = (at + 1) & mask) {
            if (keys[at] == key) return values[at];
        }
        return null;
    }

    /** Enters the item under its id; returns the one it replaces, or null. */
    Item put(Item item) {
        long key = number(item.id);
        if (key == EMPTY) return others.put(item.id, item);
        int mask = keys.length - 1;
        int at = slot(key, mask);
        for (; keys[at] != EMPTY; at = (at + 1) & mask) {
            if (keys[at] == key) {
                Item old = values[at];
                values[at] = item;
                return old;
            }
        }
        keys[at] = key;
        values[at] = item;
        // At most half full, so that probes stay short.
        if (++numbered * 2 > keys.length) grow();
        return null;
    }

    /** Takes the item out; returns it, or null when there was none. */
    Item remove(String id) {
        long key = number(id);
        if (key == EMPTY) return others.remove(id);
        int mask = keys.length - 1;
        int at = slot(key, mask);
        while (keys[at] != key) {
            if (keys[at] == EMPTY) return null;
            at = (at + 1) & mask;
        }
        Item old = values[at];
        numbered--;
        // Entries after it in the run move back into the gap when their home allows,
        // so that no probe stops early at it.
        int gap = at;
        for (int next = (gap + 1) & mask; keys[next] != EMPTY; next = (next + 1) & mask) {
            int home = slot(keys[next], mask);
            if (((next - home) & mask) >= ((next - gap) & mask)) {
                keys[gap] = keys[next];
                values[gap] = values[next];
                gap = next;
            }
        }
        keys[gap] = EMPTY;
        values[gap] = null;
        return old;
    }

    private void grow() {
        long[] oldKeys = keys;
        Item[] oldValues = values;
        keys = new long[oldKeys.length * 2];
        values = new Item[oldKeys.length * 2];
        int mask = keys.length - 1;
        for (int i = 0; i < oldKeys.length; i++) {
            if (oldKeys[i] == EMPTY) continue;
            int at = slot(oldKeys[i], mask);
            while (keys[at] != EMPTY) at = (at + 1) & mask;
            keys[at] = oldKeys[i];
            values[at] = oldValues[i];
        }
    }

    /** Addresses differ mostly in their middle bits: they are mixed before the table's low bits are taken. */
    private static int slot(long key, int mask) {
        long h = key * 0x9E3779B97F4A7C15L;
        return (int) (h ^ h >>> 29 ^ h >>> 47) & mask;
    }
}
