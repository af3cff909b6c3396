package qob;

import java.io.IOException;

/** The commands that create, change, measure and delete graphical objects. */
final class ObjectCommands {
    private final Dispatcher dispatcher;
    private final Scene scene;

    private ObjectCommands(Dispatcher dispatcher, Scene scene) {
        this.dispatcher = dispatcher;
        this.scene = scene;
    }

    /** A change to one object, carried out while the scene is held. */
    private interface Change {
        void apply(Command c, Item item);
    }

    static void register(Dispatcher dispatcher, Scene scene) {
        new ObjectCommands(dispatcher, scene).register();
    }

    private void register() {
        create("GRect.create", c -> new Shapes.Rect(c.id(0), c.real(1), c.real(2)));
        create("GRoundRect.create", c -> new Shapes.RoundRect(c.id(0), c.real(1), c.real(2), c.real(3)));
        create("G3DRect.create", c -> new Shapes.Rect3D(c.id(0), c.real(1), c.real(2), c.flag(3)));
        create("GOval.create", c -> new Shapes.Oval(c.id(0), c.real(1), c.real(2)));
        create("GArc.create", c -> new Shapes.Arc(c.id(0), c.real(1), c.real(2), c.real(3), c.real(4)));
        create("GLine.create", c -> new Shapes.Line(c.id(0), c.real(1), c.real(2), c.real(3), c.real(4)));
        create("GLabel.create", c -> new Label(c.id(0), c.text(1)));
        create("GPolygon.create", c -> new Shapes.Polygon(c.id(0)));
        create("GCompound.create", c -> new Compound(c.id(0)));
        create("GButton.create", c -> new Button(c.id(0), c.text(1)));
        dispatcher.on("GImage.create", c -> {
            Picture picture;
            try {
                picture = Picture.read(c.id(0), c.text(1));
            } catch (IOException | RuntimeException e) {
                // The program reports the answer as its error; no second report here.
                return "GImage.create: " + e.getMessage();
            }
            scene.add(picture);
            return Wire.dimension(picture.width, picture.height);
        });

        arc("GArc.setStartAngle", (c, arc) -> arc.start = c.real(1));
        arc("GArc.setSweepAngle", (c, arc) -> arc.sweep = c.real(1));
        arc("GArc.setFrameRectangle", (c, arc) -> arc.setFrame(c.real(1), c.real(2), c.real(3), c.real(4)));
        line("GLine.setStartPoint", (c, line) -> line.setStart(c.real(1), c.real(2)));
        line("GLine.setEndPoint", (c, line) -> line.setEnd(c.real(1), c.real(2)));
        label("GLabel.setLabel", (c, label) -> label.setText(c.text(1)));
        label("GLabel.setFont", (c, label) -> label.setFont(Style.font(c.text(1))));
        change("GPolygon.addVertex", (c, item) -> polygon(item).addVertex(c.real(1), c.real(2)));

        change("GObject.setLocation", (c, item) -> item.setLocation(c.real(1), c.real(2)));
        change("GObject.setSize", (c, item) -> item.setSize(c.real(1), c.real(2)));
        change("GObject.setColor", (c, item) -> item.color = Style.color(c.text(1)));
        change("GObject.setFillColor", (c, item) -> item.setFillColor(Style.color(c.text(1))));
        change("GObject.setFilled", (c, item) -> item.setFilled(c.flag(1)));
        change("GObject.setVisible", (c, item) -> item.visible = c.flag(1));
        restack("GObject.sendToFront", Integer.MAX_VALUE, 0);
        restack("GObject.sendToBack", Integer.MIN_VALUE, 0);
        restack("GObject.sendForward", 0, 1);
        restack("GObject.sendBackward", 0, -1);
        dispatcher.on("GObject.delete", c -> {
            scene.delete(c.id(0));
            return null;
        });

        dispatcher.on("GCompound.add", c -> {
            synchronized (scene) {
                Compound compound = typed(scene.item(c.id(0)), Compound.class, "GCompound");
                Item item = scene.item(c.id(1));
                scene.changed(item);
                compound.add(item);
                scene.changed(item);
            }
            return null;
        });
        change("GCompound.remove", (c, item) -> Compound.detach(item));

        dispatcher.on("GLabel.getFontAscent", c -> Wire.number(label(c).ascent()));
        dispatcher.on("GLabel.getFontDescent", c -> Wire.number(label(c).descent()));
        dispatcher.on("GLabel.getGLabelBounds", c -> {
            double[] b = label(c).bounds();
            return Wire.rectangle(b[0], b[1], b[2], b[3]);
        });
    }

    private interface Creation {
        Item make(Command c);
    }

    private void create(String name, Creation creation) {
        dispatcher.on(name, c -> {
            scene.add(creation.make(c));
            return null;
        });
    }

    /** Changes the object named by the first argument; the window showing it (before and after) repaints. */
    private void change(String name, Change change) {
        dispatcher.on(name, c -> {
            synchronized (scene) {
                Item item = scene.item(c.id(0));
                scene.changed(item);
                change.apply(c, item);
                scene.changed(item);
            }
            return null;
        });
    }

    private interface Typed<T> {
        void apply(Command c, T item);
    }

    private void arc(String name, Typed<Shapes.Arc> change) {
        change(name, (c, item) -> change.apply(c, typed(item, Shapes.Arc.class, "GArc")));
    }

    private void line(String name, Typed<Shapes.Line> change) {
        change(name, (c, item) -> change.apply(c, typed(item, Shapes.Line.class, "GLine")));
    }

    private void label(String name, Typed<Label> change) {
        change(name, (c, item) -> change.apply(c, typed(item, Label.class, "GLabel")));
    }

    private static Shapes.Polygon polygon(Item item) {
        return typed(item, Shapes.Polygon.class, "GPolygon");
    }

    private Label label(Command c) {
        synchronized (scene) {
            return typed(scene.item(c.id(0)), Label.class, "GLabel");
        }
    }

    private static <T extends Item> T typed(Item item, Class<T> kind, String kindName) {
        if (!kind.isInstance(item)) {
            throw new IllegalArgumentException(item.kind() + " \"" + item.id + "\" is not a " + kindName);
        }
        return kind.cast(item);
    }

    /** Moves the object within its compound: to an end when {@code end} is set, else by {@code step}. */
    private void restack(String name, int end, int step) {
        change(name, (c, item) -> {
            if (item.parent != null) item.parent.restack(item, from -> end != 0 ? end : from + step);
        });
    }
}
