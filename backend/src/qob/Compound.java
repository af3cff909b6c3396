package qob;

import java.awt.Graphics2D;
import java.util.ArrayList;
import java.util.List;
import java.util.function.IntUnaryOperator;

/** An ordered group, back to front, drawn moved by its location; also the content of each window. */
final class Compound extends Item {
    final List<Item> elements = new ArrayList<>();
    /** The window whose content this is, if any. */
    GraphicsWindow window;

    Compound(String id) {
        super(id);
    }

    @Override
    String kind() {
        return "GCompound";
    }

    /**
     * Puts the item in front. An item is in one compound at a time, so adding it
     * elsewhere moves it; a compound cannot go inside itself.
     */
    void add(Item item) {
        for (Compound c = this; c != null; c = c.parent) {
            if (c == item) throw new IllegalArgumentException("GCompound \"" + item.id + "\" cannot go inside itself");
        }
        if (item.parent != null) item.parent.elements.remove(item);
        elements.add(item);
        item.parent = this;
    }

    static void detach(Item item) {
        if (item.parent == null) return;
        item.parent.elements.remove(item);
        item.parent = null;
    }

    /** Moves an element to the index that {@code to} chooses from its current one. */
    void restack(Item item, IntUnaryOperator to) {
        int from = elements.indexOf(item);
        if (from < 0) return;
        elements.remove(from);
        int at = Math.max(0, Math.min(elements.size(), to.applyAsInt(from)));
        elements.add(at, item);
    }

    @Override
    void paint(Graphics2D g) {
        g.translate(x, y);
        try {
            for (Item item : elements) {
                if (item.visible) item.paint(g);
            }
        } finally {
            g.translate(-x, -y);
        }
    }

    /** The front-most visible button at a point in this compound's parent's coordinates. */
    Button buttonAt(double px, double py) {
        for (int i = elements.size() - 1; i >= 0; i--) {
            Item item = elements.get(i);
            if (!item.visible) continue;
            if (item instanceof Button && ((Button) item).contains(px - x, py - y)) return (Button) item;
            if (item instanceof Compound) {
                Button inner = ((Compound) item).buttonAt(px - x, py - y);
                if (inner != null) return inner;
            }
        }
        return null;
    }
}
