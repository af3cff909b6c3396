package qob;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.Shape;
import java.awt.geom.Arc2D;
import java.awt.geom.Area;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Line2D;
import java.awt.geom.Path2D;
import java.awt.geom.Rectangle2D;
import java.awt.geom.RoundRectangle2D;
import java.util.ArrayList;
import java.util.List;

/** The simple shapes: an outline in the colour, filled on request with the fill colour (or the colour). */
final class Shapes {
    private Shapes() {}

    abstract static class Filled extends Item {
        boolean filled;
        /** Null: fill with the outline's colour. */
        Color fill;
        /** The fill's colour as ARGB, kept beside it, as the outline's is; unused when fill is null. */
        private int fillArgb;

        Filled(String id) {
            super(id);
        }

        /** The outline with its location at (lx, ly). */
        abstract Shape outlineAt(double lx, double ly);

        final Shape outline() {
            return outlineAt(x, y);
        }

        /** The geometry apart from the location, for a stamp; null for a shape that is drawn each time. */
        Stamps.Key key(int stepX, int stepY) {
            return null;
        }

        @Override
        boolean stamp(PaintList list, double ox, double oy) {
            int inside = fill != null ? fillArgb : strokeArgb;
            if (!stampable(filled, inside)) return false;
            double ax = ox + x;
            double ay = oy + y;
            Stamps.Key key = key(Stamps.step(ax), Stamps.step(ay));
            return key != null && Stamps.stamp(list, this, key, ax, ay, this::outlineAt, filled, inside, strokeArgb);
        }

        @Override
        Rectangle2D extent() {
            Rectangle2D b = outline().getBounds2D();
            return aroundOutline(b.getX(), b.getY(), b.getWidth(), b.getHeight());
        }

        @Override
        void paint(Graphics2D g) {
            Shape shape = outline();
            pen(g);
            Color inside = fill != null ? fill : stroke();
            if (filled && inside.equals(stroke()) && inside.getAlpha() < 255) {
                // One see-through colour is laid once: painted twice, the outline would show darker.
                Area all = new Area(shape);
                all.add(new Area(g.getStroke().createStrokedShape(shape)));
                g.setColor(inside);
                g.fill(all);
                return;
            }
            if (filled) {
                g.setColor(inside);
                g.fill(shape);
            }
            g.setColor(stroke());
            g.draw(shape);
        }

        @Override
        void setFilled(boolean filled) {
            this.filled = filled;
        }

        @Override
        void setFillColor(Color fill) {
            this.fill = fill;
            if (fill != null) fillArgb = fill.getRGB();
        }
    }

    /** Rectangles and ovals: a location and a size. */
    abstract static class Boxed extends Filled {
        double width;
        double height;

        Boxed(String id, double width, double height) {
            super(id);
            this.width = width;
            this.height = height;
        }

        @Override
        void setSize(double width, double height) {
            this.width = width;
            this.height = height;
        }

        /** The outline's bounds are its box: asked twice for every move, so no outline is made for it. */
        @Override
        Rectangle2D extent() {
            return aroundOutline(x, y, width, height);
        }

        /** A key for a box of this size, unless it is too large (or not a size) to stamp. */
        final Stamps.Key boxKey(double extra, int stepX, int stepY) {
            if (!(width >= 0 && height >= 0 && (width + 5) * (height + 5) <= Stamps.MOST_PIXELS)) return null;
            return new Stamps.Key(getClass(), width, height, extra, 0, filled, stepX, stepY);
        }
    }

    static final class Rect extends Boxed {
        Rect(String id, double width, double height) {
            super(id, width, height);
        }

        @Override
        String kind() {
            return "GRect";
        }

        @Override
        Shape outlineAt(double lx, double ly) {
            return new Rectangle2D.Double(lx, ly, width, height);
        }

        @Override
        Stamps.Key key(int stepX, int stepY) {
            return boxKey(0, stepX, stepY);
        }
    }

    static final class RoundRect extends Boxed {
        /** The diameter of the rounded corners. */
        final double corner;

        RoundRect(String id, double width, double height, double corner) {
            super(id, width, height);
            this.corner = corner;
        }

        @Override
        String kind() {
            return "GRoundRect";
        }

        @Override
        Shape outlineAt(double lx, double ly) {
            return new RoundRectangle2D.Double(lx, ly, width, height, corner, corner);
        }

        @Override
        Stamps.Key key(int stepX, int stepY) {
            return Double.isFinite(corner) ? boxKey(corner, stepX, stepY) : null;
        }
    }

    /** Lit from the top left: raised or sunk by the shades of its edges. */
    static final class Rect3D extends Boxed {
        final boolean raised;

        Rect3D(String id, double width, double height, boolean raised) {
            super(id, width, height);
            this.raised = raised;
        }

        @Override
        String kind() {
            return "G3DRect";
        }

        @Override
        Shape outlineAt(double lx, double ly) {
            return new Rectangle2D.Double(lx, ly, width, height);
        }

        @Override
        void paint(Graphics2D g) {
            int left = (int) Math.round(x);
            int top = (int) Math.round(y);
            int w = (int) Math.round(width);
            int h = (int) Math.round(height);
            if (filled) {
                g.setColor(fill != null ? fill : stroke());
                g.fill3DRect(left, top, w, h, raised);
            }
            g.setColor(stroke());
            // The toolkit draws a 3D edge one pixel wide: a wider one is nested edges.
            int edges = Math.max(1, (int) Math.round(lineWidth));
            for (int i = 0; i < edges && 2 * i <= Math.min(w, h); i++) {
                g.draw3DRect(left + i, top + i, w - 2 * i, h - 2 * i, raised);
            }
        }
    }

    static final class Oval extends Boxed {
        Oval(String id, double width, double height) {
            super(id, width, height);
        }

        @Override
        String kind() {
            return "GOval";
        }

        @Override
        Shape outlineAt(double lx, double ly) {
            return new Ellipse2D.Double(lx, ly, width, height);
        }

        @Override
        Stamps.Key key(int stepX, int stepY) {
            return boxKey(0, stepX, stepY);
        }
    }

    /**
     * Part of the ellipse in the frame at the location. Angles are in degrees,
     * counterclockwise on the screen, measured as the program measures them: the
     * point at angle a is (cx + rx cos a, cy - ry sin a), which is how Arc2D reads them.
     */
    static final class Arc extends Filled {
        double width;
        double height;
        double start;
        double sweep;

        Arc(String id, double width, double height, double start, double sweep) {
            super(id);
            this.width = width;
            this.height = height;
            this.start = start;
            this.sweep = sweep;
        }

        @Override
        String kind() {
            return "GArc";
        }

        @Override
        Shape outlineAt(double lx, double ly) {
            return new Arc2D.Double(lx, ly, width, height, start, sweep, filled ? Arc2D.PIE : Arc2D.OPEN);
        }

        @Override
        Stamps.Key key(int stepX, int stepY) {
            if (!(width >= 0 && height >= 0 && (width + 5) * (height + 5) <= Stamps.MOST_PIXELS)) return null;
            if (!(Double.isFinite(start) && Double.isFinite(sweep))) return null;
            return new Stamps.Key(Arc.class, width, height, start, sweep, filled, stepX, stepY);
        }

        void setFrame(double x, double y, double width, double height) {
            setLocation(x, y);
            this.width = width;
            this.height = height;
        }
    }

    /** Its location is its start; moving it moves the end along. */
    static final class Line extends Item {
        double dx;
        double dy;

        Line(String id, double x0, double y0, double x1, double y1) {
            super(id);
            setLocation(x0, y0);
            dx = x1 - x0;
            dy = y1 - y0;
        }

        @Override
        String kind() {
            return "GLine";
        }

        @Override
        void paint(Graphics2D g) {
            g.setColor(stroke());
            pen(g);
            g.draw(new Line2D.Double(x, y, x + dx, y + dy));
        }

        @Override
        Rectangle2D extent() {
            return aroundOutline(x, y, dx, dy);
        }

        @Override
        boolean stamp(PaintList list, double ox, double oy) {
            if (!stampable(false, 0)) return false;
            if (!((Math.abs(dx) + 5) * (Math.abs(dy) + 5) <= Stamps.MOST_PIXELS)) return false;
            double ax = ox + x;
            double ay = oy + y;
            Stamps.Key key = new Stamps.Key(Line.class, dx, dy, 0, 0, false, Stamps.step(ax), Stamps.step(ay));
            return Stamps.stamp(list, this, key, ax, ay, (sx, sy) -> new Line2D.Double(sx, sy, sx + dx, sy + dy), false,
                    0, strokeArgb);
        }

        void setStart(double x0, double y0) {
            dx += x - x0;
            dy += y - y0;
            setLocation(x0, y0);
        }

        void setEnd(double x1, double y1) {
            dx = x1 - x;
            dy = y1 - y;
        }
    }

    /** Closed through its vertices, which are moved by its location; even-odd filling, as the program tests containment. */
    static final class Polygon extends Filled {
        private List<double[]> vertices = new ArrayList<>();

        Polygon(String id) {
            super(id);
        }

        /** The vertices are added to in place: the copy has its own list of them. */
        @Override
        Item frozen() {
            Polygon copy = (Polygon) super.frozen();
            copy.vertices = new ArrayList<>(vertices);
            return copy;
        }

        @Override
        String kind() {
            return "GPolygon";
        }

        void addVertex(double vx, double vy) {
            vertices.add(new double[] {vx, vy});
        }

        @Override
        Shape outlineAt(double lx, double ly) {
            Path2D.Double path = new Path2D.Double(Path2D.WIND_EVEN_ODD, vertices.size() + 1);
            for (double[] v : vertices) {
                if (path.getCurrentPoint() == null) path.moveTo(lx + v[0], ly + v[1]);
                else path.lineTo(lx + v[0], ly + v[1]);
            }
            if (!vertices.isEmpty()) path.closePath();
            return path;
        }
    }
}
