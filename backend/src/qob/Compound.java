package qob;

import java.awt.Graphics2D;
import java.awt.geom.AffineTransform;
import java.awt.geom.Rectangle2D;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;
import java.util.function.IntUnaryOperator;

/**
 * An ordered group, back to front, drawn moved by its location; also the content of
 * each window. Programs may nest compounds as deep as they like, so nothing here
 * recurses: the walks keep their own stacks.
 */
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
        if (encloses(item)) throw new IllegalArgumentException("GCompound \"" + item.id + "\" cannot go inside itself");
        if (item.parent != null) item.parent.elements.remove(item);
        elements.add(item);
        item.parent = this;
    }

    /** Whether this compound is the item or lies inside it. */
    private boolean encloses(Item item) {
        if (item == this) return true;
        // Only a compound with elements can hold another: new compounds nested one
        // inside the next cost nothing to check.
        if (!(item instanceof Compound) || ((Compound) item).elements.isEmpty()) return false;
        for (Compound c = parent; c != null; c = c.parent) {
            if (c == item) return true;
        }
        return false;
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

    /** A compound being walked: the next element to visit and the compound's origin in the walk's coordinates. */
    private static final class Step {
        final Compound compound;
        final double x;
        final double y;
        int next;

        Step(Compound compound, double x, double y, int next) {
            this.compound = compound;
            this.x = x;
            this.y = y;
            this.next = next;
        }
    }

    @Override
    void paint(Graphics2D g) {
        paint(g, null);
    }

    /**
     * Paints the visible elements; with a clip (in the coordinates {@code g} starts
     * with), those wholly outside it are skipped.
     */
    void paint(Graphics2D g, Rectangle2D clip) {
        AffineTransform start = g.getTransform();
        try {
            visit(clip, 0, elements.size(), (item, ox, oy) -> {
                g.setTransform(start);
                g.translate(ox, oy);
                item.paint(g);
            });
        } finally {
            g.setTransform(start);
        }
    }

    /**
     * Copies what the visible elements from..to paint into the list, back to front;
     * with a clip (in the coordinates this compound's parent has), those wholly
     * outside it are left out. The caller holds the scene's lock.
     */
    void copy(PaintList list, Rectangle2D clip, int from, int to) {
        visit(clip, from, to, (item, ox, oy) -> {
            if (!item.stamp(list, ox, oy)) list.draw(item, ox, oy);
        });
    }

    /** Hears of each visible object that is not a compound, with its compound's origin. */
    private interface Visitor {
        void visit(Item item, double ox, double oy);
    }

    /** Visits the visible elements from..to back to front, those wholly outside the clip (if any) left out. */
    private void visit(Rectangle2D clip, int from, int to, Visitor visitor) {
        Deque<Step> steps = new ArrayDeque<>();
        steps.push(new Step(this, x, y, from));
        while (!steps.isEmpty()) {
            Step step = steps.peek();
            if (step.next == (step.compound == this ? to : step.compound.elements.size())) {
                steps.pop();
                continue;
            }
            Item item = step.compound.elements.get(step.next++);
            if (!item.visible) continue;
            if (item instanceof Compound) {
                steps.push(new Step((Compound) item, step.x + item.x, step.y + item.y, 0));
            } else if (clip == null || meets(item, step.x, step.y, clip)) {
                visitor.visit(item, step.x, step.y);
            }
        }
    }

    private static boolean meets(Item item, double ox, double oy, Rectangle2D clip) {
        Rectangle2D e = item.extent();
        return e == null || clip.intersects(e.getX() + ox, e.getY() + oy, e.getWidth(), e.getHeight());
    }

    /** What the visible elements paint, in this compound's parent's coordinates; null when something cannot tell. */
    @Override
    Rectangle2D extent() {
        Rectangle2D total = null;
        Deque<Step> steps = new ArrayDeque<>();
        steps.push(new Step(this, x, y, 0));
        while (!steps.isEmpty()) {
            Step step = steps.peek();
            if (step.next == step.compound.elements.size()) {
                steps.pop();
                continue;
            }
            Item item = step.compound.elements.get(step.next++);
            if (!item.visible) continue;
            if (item instanceof Compound) {
                steps.push(new Step((Compound) item, step.x + item.x, step.y + item.y, 0));
                continue;
            }
            Rectangle2D e = item.extent();
            if (e == null) return null;
            Rectangle2D moved = new Rectangle2D.Double(e.getX() + step.x, e.getY() + step.y, e.getWidth(), e.getHeight());
            if (total == null) total = moved;
            else total.add(moved);
        }
        return total != null ? total : new Rectangle2D.Double(x, y, 0, 0);
    }

    /** The front-most visible button at a point in this compound's parent's coordinates. */
    Button buttonAt(double px, double py) {
        Deque<Step> steps = new ArrayDeque<>();
        steps.push(new Step(this, x, y, elements.size() - 1));
        while (!steps.isEmpty()) {
            Step step = steps.peek();
            if (step.next < 0) {
                steps.pop();
                continue;
            }
            Item item = step.compound.elements.get(step.next--);
            if (!item.visible) continue;
            if (item instanceof Button && ((Button) item).contains(px - step.x, py - step.y)) return (Button) item;
            if (item instanceof Compound) {
                Compound inner = (Compound) item;
                steps.push(new Step(inner, step.x + inner.x, step.y + inner.y, inner.elements.size() - 1));
            }
        }
        return null;
    }
}
