package qob;

import java.io.IOException;

/** The commands that create, change, measure and delete graphical objects. */
final class ObjectCommands implements Dispatcher.Handler {
    private final Scene scene;

    private ObjectCommands(Scene scene) {
        this.scene = scene;
    }

    static void register(Dispatcher dispatcher, Scene scene) {
        dispatcher.on(new ObjectCommands(scene),
                "GRect.create", "GRoundRect.create", "G3DRect.create", "GOval.create", "GArc.create", "GLine.create",
                "GLabel.create", "GPolygon.create", "GCompound.create", "GButton.create", "GImage.create",
                "GArc.setStartAngle", "GArc.setSweepAngle", "GArc.setFrameRectangle", "GLine.setStartPoint",
                "GLine.setEndPoint", "GLabel.setLabel", "GLabel.setFont", "GPolygon.addVertex",
                "GObject.setLocation", "GObject.setSize", "GObject.setColor", "GObject.setFillColor", "GObject.setLineWidth",
                "GObject.setFilled", "GObject.setVisible", "GObject.sendToFront", "GObject.sendToBack",
                "GObject.sendForward", "GObject.sendBackward", "GObject.delete", "GCompound.add", "GCompound.remove",
                "GLabel.getFontAscent", "GLabel.getFontDescent", "GLabel.getGLabelBounds");
    }

    /** A run of changes takes the scene's lock once: the painter waits for a whole run, not for each line. */
    @Override
    public void together(Runnable commands) {
        synchronized (scene) {
            commands.run();
        }
    }

    @Override
    public String handle(Command c) {
        switch (c.name()) {
            case "GRect.create": return add(new Shapes.Rect(c.id(0), c.real(1), c.real(2)));
            case "GRoundRect.create": return add(new Shapes.RoundRect(c.id(0), c.real(1), c.real(2), c.real(3)));
            case "G3DRect.create": return add(new Shapes.Rect3D(c.id(0), c.real(1), c.real(2), c.flag(3)));
            case "GOval.create": return add(new Shapes.Oval(c.id(0), c.real(1), c.real(2)));
            case "GArc.create": return add(new Shapes.Arc(c.id(0), c.real(1), c.real(2), c.real(3), c.real(4)));
            case "GLine.create": return add(new Shapes.Line(c.id(0), c.real(1), c.real(2), c.real(3), c.real(4)));
            case "GLabel.create": return add(new Label(c.id(0), c.text(1)));
            case "GPolygon.create": return add(new Shapes.Polygon(c.id(0)));
            case "GCompound.create": return add(new Compound(c.id(0)));
            case "GButton.create": return add(new Button(c.id(0), c.text(1)));
            case "GImage.create": return image(c);
            case "GObject.delete":
                scene.delete(c.id(0));
                return null;
            case "GCompound.add":
                synchronized (scene) {
                    Compound compound = typed(scene.item(c.id(0)), Compound.class, "GCompound");
                    Item item = scene.item(c.id(1));
                    scene.changed(item);
                    compound.add(item);
                    scene.changed(item);
                }
                return null;
            case "GLabel.getFontAscent": return Wire.number(label(c).ascent());
            case "GLabel.getFontDescent": return Wire.number(label(c).descent());
            case "GLabel.getGLabelBounds":
                double[] b = label(c).bounds();
                return Wire.rectangle(b[0], b[1], b[2], b[3]);
            default:
                change(c);
                return null;
        }
    }

    private String add(Item item) {
        scene.add(item);
        return null;
    }

    private String image(Command c) {
        Picture picture;
        try {
            picture = Picture.read(c.id(0), c.text(1));
        } catch (IOException | RuntimeException e) {
            // The program reports the answer as its error; no second report here.
            return "GImage.create: " + e.getMessage();
        }
        scene.add(picture);
        return Wire.dimension(picture.width, picture.height);
    }

    /** Changes the object named by the first argument; the window showing it (before and after) repaints. */
    private void change(Command c) {
        scene.change(c.id(0), item -> apply(c, item));
    }

    private static void apply(Command c, Item item) {
        switch (c.name()) {
            case "GArc.setStartAngle": arc(item).start = c.real(1); break;
            case "GArc.setSweepAngle": arc(item).sweep = c.real(1); break;
            case "GArc.setFrameRectangle": arc(item).setFrame(c.real(1), c.real(2), c.real(3), c.real(4)); break;
            case "GLine.setStartPoint": line(item).setStart(c.real(1), c.real(2)); break;
            case "GLine.setEndPoint": line(item).setEnd(c.real(1), c.real(2)); break;
            case "GLabel.setLabel": label(item).setText(c.text(1)); break;
            case "GLabel.setFont": label(item).setFont(Style.font(c.text(1))); break;
            case "GPolygon.addVertex": polygon(item).addVertex(c.real(1), c.real(2)); break;
            case "GObject.setLocation": item.setLocation(c.real(1), c.real(2)); break;
            case "GObject.setSize": item.setSize(c.real(1), c.real(2)); break;
            case "GObject.setColor": item.setColor(Style.color(c.text(1))); break;
            case "GObject.setFillColor": item.setFillColor(Style.color(c.text(1))); break;
            case "GObject.setFilled": item.setFilled(c.flag(1)); break;
            case "GObject.setLineWidth": item.setLineWidth(c.real(1)); break;
            case "GObject.setVisible": item.visible = c.flag(1); break;
            case "GObject.sendToFront": restack(item, Integer.MAX_VALUE, 0); break;
            case "GObject.sendToBack": restack(item, Integer.MIN_VALUE, 0); break;
            case "GObject.sendForward": restack(item, 0, 1); break;
            case "GObject.sendBackward": restack(item, 0, -1); break;
            case "GCompound.remove": Compound.detach(item); break;
            default: throw Dispatcher.notMine(c);
        }
    }

    private static Shapes.Arc arc(Item item) {
        return typed(item, Shapes.Arc.class, "GArc");
    }

    private static Shapes.Line line(Item item) {
        return typed(item, Shapes.Line.class, "GLine");
    }

    private static Label label(Item item) {
        return typed(item, Label.class, "GLabel");
    }

    private static Shapes.Polygon polygon(Item item) {
        return typed(item, Shapes.Polygon.class, "GPolygon");
    }

    private Label label(Command c) {
        synchronized (scene) {
            return label(scene.item(c.id(0)));
        }
    }

    private static <T extends Item> T typed(Item item, Class<T> kind, String kindName) {
        if (!kind.isInstance(item)) {
            throw new IllegalArgumentException(item.kind() + " \"" + item.id + "\" is not a " + kindName);
        }
        return kind.cast(item);
    }

    /** Moves the object within its compound: to an end when {@code end} is set, else by {@code step}. */
    private static void restack(Item item, int end, int step) {
        if (item.parent != null) item.parent.restack(item, from -> end != 0 ? end : from + step);
    }
}
