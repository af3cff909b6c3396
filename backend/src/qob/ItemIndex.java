package qob;

import java.util.HashMap;
import java.util.Map;

/**
 * The objects by id. The library names each object by its address, "0x" and lower-case
 * hex digits without leading zeros; such an id is its number, and the object is kept
 * in an open-addressed table that holds the objects themselves, each knowing its
 * number: an animation looks up a hundred thousand a frame, and each look costs the
 * fetch of a slot and of the object, which the command needs anyway. Any other id
 * goes to a general map.
 */
final class ItemIndex {
    private static final int FIRST_CAPACITY = 1024;
    /** Number 0 ("0x", no digits) is no address: it stands for an id of another form. */
    static final long NONE = 0;

    private Item[] slots = new Item[FIRST_CAPACITY];
    private int numbered;
    private final Map<String, Item> others = new HashMap<>();

    /** The id's number, or {@link #NONE} when the id is not in the library's form. */
    static long number(String id) {
        int length = id.length();
        if (length < 3 || length > 18 || id.charAt(0) != '0' || id.charAt(1) != 'x' || id.charAt(2) == '0') return NONE;
        long n = 0;
        for (int i = 2; i < length; i++) {
            char c = id.charAt(i);
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) return NONE;
            n = n << 4 | digit;
        }
        return n;
    }

    Item get(String id) {
        long key = number(id);
        if (key == NONE) return others.get(id);
        int mask = slots.length - 1;
        for (int at = slot(key, mask); slots[at] != null; at = (at + 1) & mask) {
            if (slots[at].number == key) return slots[at];
        }
        return null;
    }

    /** Enters the item under its id; returns the one it replaces, or null. */
    Item put(Item item) {
        long key = item.number;
        if (key == NONE) return others.put(item.id, item);
        int mask = slots.length - 1;
        int at = slot(key, mask);
        for (; slots[at] != null; at = (at + 1) & mask) {
            if (slots[at].number == key) {
                Item old = slots[at];
                slots[at] = item;
                return old;
            }
        }
        slots[at] = item;
        // At most half full, so that probes stay short.
        if (++numbered * 2 > slots.length) grow();
        return null;
    }

    /** Takes the item out; returns it, or null when there was none. */
    Item remove(String id) {
        long key = number(id);
        if (key == NONE) return others.remove(id);
        int mask = slots.length - 1;
        int at = slot(key, mask);
        while (slots[at] == null || slots[at].number != key) {
            if (slots[at] == null) return null;
            at = (at + 1) & mask;
        }
        Item old = slots[at];
        numbered--;
        // Entries after it in the run move back into the gap when their home allows,
        // so that no probe stops early at it.
        int gap = at;
        for (int next = (gap + 1) & mask; slots[next] != null; next = (next + 1) & mask) {
            int home = slot(slots[next].number, mask);
            if (((next - home) & mask) >= ((next - gap) & mask)) {
                slots[gap] = slots[next];
                gap = next;
            }
        }
        slots[gap] = null;
        return old;
    }

    private void grow() {
        Item[] old = slots;
        slots = new Item[old.length * 2];
        int mask = slots.length - 1;
        for (Item item : old) {
            if (item == null) continue;
            int at = slot(item.number, mask);
            while (slots[at] != null) at = (at + 1) & mask;
            slots[at] = item;
        }
    }

    /** Addresses differ mostly in their middle bits: they are mixed before the table's low bits are taken. */
    private static int slot(long key, int mask) {
        long h = key * 0x9E3779B97F4A7C15L;
        return (int) (h ^ h >>> 29 ^ h >>> 47) & mask;
    }
}
