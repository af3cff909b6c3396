package qob;

import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

/** qob.jar without a display: what each window looks like in its snapshot, and the answers about sizes. */
public final class DrawingTest {
    private static final String LAUNCH = "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>/dev/null";
    private static final int WHITE = 0xFFFFFF;
    private static final int RED = 0xFF0000;
    private static final int GREEN = 0x00FF00;
    private static final int BLUE = 0x0000FF;
    private static final Pattern RECTANGLE =
            Pattern.compile("result:GRectangle\\((-?[\\d.]+), (-?[\\d.]+), (-?[\\d.]+), (-?[\\d.]+)\\)");

    /** The scene of each window, by title, and the colour expected at chosen points: x, y, rgb. */
    private static final Object[][] PIXELS = {
        {"rect", new int[][] {{40, 35, RED}, {21, 21, RED}, {15, 35, WHITE}, {65, 35, WHITE}, {40, 15, WHITE},
            {40, 55, WHITE}, {80, 20, BLUE}, {70, 20, RED}}},
        // A quarter of the circle around (50, 50): up and to the right only.
        {"arc", new int[][] {{70, 30, GREEN}, {52, 48, GREEN}, {30, 30, WHITE}, {30, 70, WHITE}, {70, 70, WHITE},
            {50, 85, WHITE}}},
        // A square polygon at (50, 40): its vertices are moved by its location.
        {"polygon", new int[][] {{60, 50, BLUE}, {10, 10, WHITE}, {75, 50, WHITE}}},
        // Red under blue at (40, 40) after the blue was sent back; the compound at (60, 0) moves its element.
        {"z-order", new int[][] {{40, 40, RED}, {60, 60, BLUE}, {70, 10, GREEN}, {15, 73, GREEN}, {85, 85, BLUE}}},
        // Drawn once, then cleared, then drawn again; the element added stays.
        {"clear", new int[][] {{20, 20, WHITE}, {60, 20, BLUE}, {20, 60, GREEN}}},
        // A hidden rectangle and a hidden compound; the window itself is hidden too, yet written.
        {"visible", new int[][] {{20, 20, WHITE}, {60, 20, WHITE}, {20, 60, BLUE}}},
        {"shapes", new int[][] {{30, 40, 0xFF00FF}, {11, 31, WHITE}, {80, 40, 0x00FFFF}, {30, 60, WHITE}}},
    };

    public static void main(String[] args) throws Exception {
        String jar = args[0];
        Path dir = Check.temporaryFolder("qob-drawing");
        Check check = new Check();

        check.test("snapshots show each kind of object where the program put it", () -> {
            Path shots = dir.resolve("shots");
            Path picture = redPicture(dir.resolve("red.png"), 4, 3);
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("QOBSNAPSHOTS", shots.toString()), LAUNCH);
            Script s = new Script();
            s.window("w1", "rect", 100, 80).rect("r1", "w1", 20, 20, 40, 30, "#FF0000")
                    .rect("r2", "w1", 70, 10, 20, 20, "#FF0000").line("GObject.setFillColor(\"r2\", \"#0000FF\")");
            s.window("w2", "arc", 100, 100).line("GArc.create(\"a1\", 80, 80, 0, 90)").at("a1", 10, 10)
                    .line("GObject.setFilled(\"a1\", true)").color("a1", "#00FF00").add("w2", "a1");
            s.window("w3", "polygon", 100, 100).line("GPolygon.create(\"p1\")");
            for (String v : new String[] {"0, 0", "20, 0", "20, 20", "0, 20"}) s.line("GPolygon.addVertex(\"p1\", " + v + ")");
            s.at("p1", 50, 40).line("GObject.setFilled(\"p1\", true)").color("p1", "#0000FF").add("w3", "p1");
            s.window("w4", "z-order", 100, 100).rect("z1", "w4", 10, 10, 40, 40, "#FF0000")
                    .rect("z2", "w4", 30, 30, 40, 40, "#0000FF").line("GObject.sendToBack(\"z2\")")
                    .line("GCompound.create(\"c1\")").at("c1", 60, 0).rect("z3", "c1", 0, 0, 20, 20, "#00FF00")
                    .add("w4", "c1")
                    // A white cover sent one step back, and a blue square brought to the front.
                    .rect("z4", "w4", 12, 70, 6, 6, "#00FF00").rect("z5", "w4", 10, 68, 10, 10, "#FFFFFF")
                    .line("GObject.sendBackward(\"z5\")").rect("z6", "w4", 80, 80, 10, 10, "#0000FF")
                    .rect("z7", "w4", 80, 80, 10, 10, "#FF0000").line("GObject.sendToFront(\"z6\")");
            // Drawn from a compound that is in no window.
            s.window("w5", "clear", 100, 100).line("GCompound.create(\"c2\")").rect("d1", "c2", 10, 10, 20, 20, "#FF0000")
                    .line("GWindow.draw(\"w5\", \"d1\")").line("GObject.delete(\"d1\")").line("GWindow.clear(\"w5\")")
                    .rect("d2", "c2", 50, 10, 20, 20, "#0000FF").line("GWindow.draw(\"w5\", \"d2\")")
                    .line("GObject.delete(\"d2\")").rect("d3", "w5", 10, 50, 20, 20, "#00FF00");
            s.window("w6", "visible", 100, 100).rect("v1", "w6", 10, 10, 20, 20, "#FF0000")
                    .line("GObject.setVisible(\"v1\", false)").line("GCompound.create(\"c3\")")
                    .rect("v2", "c3", 50, 10, 20, 20, "#FF0000").add("w6", "c3").line("GObject.setVisible(\"c3\", false)")
                    .rect("v3", "w6", 10, 50, 20, 20, "#0000FF").line("GWindow.setVisible(\"w6\", false)");
            s.window("w7", "shapes", 100, 100).line("GOval.create(\"o1\", 40, 20)").at("o1", 10, 30)
                    .line("GObject.setFilled(\"o1\", true)").color("o1", "#FF00FF").add("w7", "o1")
                    .line("G3DRect.create(\"t1\", 30, 20, true)").at("t1", 65, 30)
                    .line("GObject.setFilled(\"t1\", true)").color("t1", "#00FFFF").add("w7", "t1")
                    .line("GRoundRect.create(\"q1\", 30, 20, 10)").at("q1", 30, 60)
                    .line("GObject.setFilled(\"q1\", true)").add("w7", "q1")
                    .line("GLine.create(\"l1\", 10, 10, 90, 10)").add("w7", "l1")
                    .line("GLine.setStartPoint(\"l1\", 10, 90)").line("GLine.setEndPoint(\"l1\", 90, 90)");
            s.window("w8", "label", 200, 60).line("GLabel.create(\"b1\", \"Hello, (\"world\")\")")
                    .line("GLabel.setFont(\"b1\", \"Serif-bold-20\")").at("b1", 10, 40).add("w8", "b1");
            s.window("w9", "", 100, 100).line("GButton.create(\"k1\", \"Go\")").at("k1", 10, 10)
                    .line("GObject.setSize(\"k1\", 80, 30)").add("w9", "k1");
            backEnd.send(s.lines());
            backEnd.send("GImage.create(\"i1\", \"" + picture + "\")");
            Check.equal("result:GDimension(4, 3)", backEnd.reply(), "image size");
            backEnd.send(new Script().at("i1", 50, 60).add("w9", "i1").lines());
            backEnd.send("GLabel.getGLabelBounds(\"b1\")");
            double[] label = rectangle(backEnd.reply());

            backEnd.send("GWindow.delete(\"w1\")", "GWindow.close(\"w2\")", "GWindow.close(\"w2\")",
                    "GWindow.getScreenWidth()");
            backEnd.reply();
            Check.equal(List.of("kings-test-1-rect.png", "kings-test-2-arc.png"), files(shots),
                    "snapshots of the deleted and the closed window, at once");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("", backEnd.errors(), "errors");
            Check.equal(List.of("kings-test-1-rect.png", "kings-test-2-arc.png", "kings-test-3-polygon.png",
                    "kings-test-4-z-order.png", "kings-test-5-clear.png", "kings-test-6-visible.png",
                    "kings-test-7-shapes.png", "kings-test-8-label.png", "kings-test-9-window.png"), files(shots),
                    "one snapshot per window");

            for (Object[] row : PIXELS) {
                BufferedImage image = ImageIO.read(shots.resolve(shotName(shots, (String) row[0])).toFile());
                for (int[] p : (int[][]) row[1]) {
                    Check.equal(hex(p[2]), hex(image.getRGB(p[0], p[1]) & 0xFFFFFF), row[0] + " at " + p[0] + ", " + p[1]);
                }
            }
            BufferedImage shapes = ImageIO.read(shots.resolve("kings-test-7-shapes.png").toFile());
            Check.that(darkest(shapes, 50, 88, 92) < 100 && darkest(shapes, 50, 5, 15) > 200,
                    "the line moved from y 10 to y 90");
            Check.equal(hex(0), hex(shapes.getRGB(45, 70) & 0xFFFFFF), "a round rectangle in the default colour");

            // The text lies within the bounds the back end answered, and reaches most of them.
            BufferedImage text = ImageIO.read(shots.resolve("kings-test-8-label.png").toFile());
            int[] ink = inkBox(text);
            Check.that(ink[0] >= label[0] - 1 && ink[2] <= label[0] + label[2] + 1 && ink[1] >= label[1] - 1
                    && ink[3] <= label[1] + label[3] + 1, "ink " + List.of(ink[0], ink[1], ink[2], ink[3])
                    + " outside " + List.of(label[0], label[1], label[2], label[3]));
            Check.that(ink[2] - ink[0] > 0.9 * label[2] && ink[3] - ink[1] > 0.6 * label[3], "ink too small");

            BufferedImage buttons = ImageIO.read(shots.resolve("kings-test-9-window.png").toFile());
            Check.that((buttons.getRGB(15, 20) & 0xFFFFFF) != WHITE, "the button is drawn");
            Check.that((buttons.getRGB(95, 20) & 0xFFFFFF) == WHITE, "the button is its size");
            Check.equal(hex(RED), hex(buttons.getRGB(51, 61) & 0xFFFFFF), "the image");
            Check.equal(hex(WHITE), hex(buttons.getRGB(54, 61) & 0xFFFFFF), "beside the image");
        });

        check.test("an interrupted back end still writes its windows", () -> {
            Path shots = dir.resolve("interrupted");
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("QOBSNAPSHOTS", shots.toString()), LAUNCH);
            backEnd.send(new Script().window("w1", "left open", 50, 50).line("GWindow.getScreenWidth()").lines());
            backEnd.reply();
            backEnd.process.destroy();
            Check.that(backEnd.process.waitFor(20, TimeUnit.SECONDS), "still running");
            Check.equal(List.of("kings-test-1-left_open.png"), files(shots), "snapshots");
        });

        // Odd sizes, a row, a column; noise that fills several chunks beside flat areas, where
        // the row filters do their work; and a picture of another layout than the windows'.
        int[][] sizes = {{1, 1}, {7, 3}, {300, 1}, {1, 200}, {257, 129}, {600, 400}};
        for (int[] size : sizes) {
            for (int type : new int[] {BufferedImage.TYPE_INT_RGB, BufferedImage.TYPE_3BYTE_BGR}) {
                check.test("a " + size[0] + "x" + size[1] + " picture of type " + type
                        + " written as a file reads back as the same pixels", () -> {
                    int w = size[0];
                    int h = size[1];
                    BufferedImage picture = new BufferedImage(w, h, type);
                    java.util.Random random = new java.util.Random(w * 31L + h);
                    for (int y = 0; y < h; y++) {
                        for (int x = 0; x < w; x++) {
                            picture.setRGB(x, y, (x + y) % 5 == 0 || y > h / 2 ? 0xFFFFFF : random.nextInt());
                        }
                    }
                    Path file = dir.resolve("written.png");
                    Snapshots.write(picture, file);
                    BufferedImage read = ImageIO.read(file.toFile());
                    Check.equal(w, read.getWidth(), "width");
                    Check.equal(h, read.getHeight(), "height");
                    for (int y = 0; y < h; y++) {
                        for (int x = 0; x < w; x++) {
                            Check.equal(picture.getRGB(x, y) & 0xFFFFFF, read.getRGB(x, y) & 0xFFFFFF,
                                    "pixel " + x + ", " + y);
                        }
                    }
                });
            }
        }

        check.test("label bounds grow with the text and the font size", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of(), LAUNCH);
            backEnd.send("GLabel.create(\"b1\", \"Hi\")", "GLabel.getGLabelBounds(\"b1\")",
                    "GLabel.setLabel(\"b1\", \"Hi there\")", "GLabel.getGLabelBounds(\"b1\")",
                    "GLabel.setFont(\"b1\", \"SansSerif-plain-24\")", "GLabel.getGLabelBounds(\"b1\")",
                    "GObject.setLocation(\"b1\", 10, 50)", "GLabel.getGLabelBounds(\"b1\")",
                    "GLabel.getFontAscent(\"b1\")", "GLabel.getFontDescent(\"b1\")", "GLabel.setLabel(\"b1\", \"\")",
                    "GLabel.getGLabelBounds(\"b1\")");
            double[] short12 = rectangle(backEnd.reply());
            double[] long12 = rectangle(backEnd.reply());
            double[] long24 = rectangle(backEnd.reply());
            double[] placed = rectangle(backEnd.reply());
            double ascent = number(backEnd.reply());
            double descent = number(backEnd.reply());
            double[] empty = rectangle(backEnd.reply());
            Check.that(short12[2] > 5 && long12[2] > 2 * short12[2], "width grows with the text");
            Check.that(long24[2] > 1.8 * long12[2] && long24[3] > 1.8 * long12[3], "size grows with the font");
            Check.equal(List.of(10.0, 50 - ascent, long24[2], ascent + descent),
                    List.of(placed[0], placed[1], placed[2], placed[3]), "(x, y - ascent, width, ascent + descent)");
            Check.equal(0.0, empty[2], "an empty label's width");
            Check.equal(0, backEnd.finish(), "exit status");
        });

        check.test("an image is its file's size; a missing or unreadable file answers why", () -> {
            Path picture = redPicture(dir.resolve("wide.png"), 64, 48);
            Path notImage = Files.writeString(dir.resolve("notes.png"), "not a picture");
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of(), LAUNCH);
            backEnd.send("GImage.create(\"i1\", \"" + picture + "\")", "GImage.create(\"i2\", \"no such.png\")",
                    "GImage.create(\"i3\", \"" + notImage + "\")", "GImage.create(\"i4\", \"" + dir + "\")");
            Check.equal("result:GDimension(64, 48)", backEnd.reply(), "size");
            Check.equal("result:GImage.create: cannot read \"no such.png\": no such file", backEnd.reply(), "missing");
            Check.equal("result:GImage.create: cannot read \"" + notImage + "\": not an image in a known format",
                    backEnd.reply(), "not an image");
            Check.equal("result:GImage.create: cannot read \"" + dir + "\": no such file", backEnd.reply(), "a folder");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("", backEnd.errors(), "errors");
        });

        check.test("repainting only what changed leaves the picture that painting it all gives", () -> {
            OffScreen back = new OffScreen();
            Script s = new Script().window("w1", "changes", 160, 120);
            String[] leaves = {"r1", "r2", "o1", "l1", "b1", "p1", "r3", "o2"};
            s.rect("r1", "w1", 10, 10, 30, 20, "#FF0000").rect("r2", "w1", 50, 40, 20, 30, "#00FF00")
                    .line("GOval.create(\"o1\", 25, 15)").color("o1", "#0000FF").add("w1", "o1")
                    .line("GLine.create(\"l1\", 5, 100, 80, 60)").add("w1", "l1")
                    .line("GLabel.create(\"b1\", \"Kings\")").at("b1", 90, 30).add("w1", "b1")
                    .line("GPolygon.create(\"p1\")").line("GPolygon.addVertex(\"p1\", 0, 0)")
                    .line("GPolygon.addVertex(\"p1\", 15, 5)").line("GPolygon.addVertex(\"p1\", 5, 15)")
                    .line("GObject.setFilled(\"p1\", true)").add("w1", "p1")
                    // Two compounds, one inside the other, each moved from its parent's origin.
                    .line("GCompound.create(\"c1\")").at("c1", 30, 20).line("GCompound.create(\"c2\")").at("c2", 10, 15)
                    .rect("r3", "c2", 5, 5, 12, 8, "#FF00FF").add("c1", "c2")
                    .line("GOval.create(\"o2\", 10, 10)").line("GObject.setFilled(\"o2\", true)").add("c1", "o2")
                    .add("w1", "c1");
            back.send(s.lines());
            back.frame("w1");
            java.util.Random random = new java.util.Random(12);
            String[] compounds = {"w1c", "c1", "c2"};
            for (int step = 0; step < 400; step++) {
                String leaf = leaves[random.nextInt(leaves.length)];
                int x = random.nextInt(150) - 20;
                int y = random.nextInt(110) - 20;
                String change;
                switch (random.nextInt(9)) {
                    case 0: change = "GObject.setLocation(\"c" + (1 + random.nextInt(2)) + "\", " + x / 2 + ", " + y / 2 + ")"; break;
                    case 1: change = "GObject.setVisible(\"" + leaf + "\", " + random.nextBoolean() + ")"; break;
                    case 2: change = "GObject.setVisible(\"c" + (1 + random.nextInt(2)) + "\", " + random.nextBoolean() + ")"; break;
                    case 3: change = "GObject.sendToBack(\"" + leaf + "\")"; break;
                    case 4: change = "GCompound.add(\"" + compounds[random.nextInt(3)] + "\", \"" + leaf + "\")"; break;
                    case 5: change = "GCompound.remove(\"" + leaf + "\")"; break;
                    case 6: change = random.nextBoolean() ? "GWindow.draw(\"w1\", \"" + leaf + "\")" : "GWindow.clear(\"w1\")"; break;
                    case 7: change = leaf.startsWith("l") ? "GLine.setEndPoint(\"l1\", " + x + ", " + y + ")"
                            : leaf.startsWith("b") ? "GLabel.setLabel(\"b1\", \"K" + "ings".repeat(random.nextInt(3)) + "\")"
                            : "GObject.setColor(\"" + leaf + "\", \"#" + Integer.toHexString(0x100000 + random.nextInt(0xEFFFFF)) + "\")";
                        break;
                    default: change = "GObject.setLocation(\"" + leaf + "\", " + x + ", " + y + ")";
                }
                back.send(change);
                // A frame after most changes, and now and then after a burst of them.
                if (random.nextInt(4) == 0) continue;
                BufferedImage shown = back.frame("w1");
                BufferedImage truth = back.full("w1");
                for (int px = 0; px < truth.getWidth(); px++) {
                    for (int py = 0; py < truth.getHeight(); py++) {
                        if (shown.getRGB(px, py) != truth.getRGB(px, py)) {
                            throw new AssertionError("after step " + step + ", " + change + ": " + hex(shown.getRGB(px, py) & 0xFFFFFF)
                                    + " at " + px + ", " + py + " where the whole picture has " + hex(truth.getRGB(px, py) & 0xFFFFFF));
                        }
                    }
                }
            }
        });

        // The toolkit cuts a shape to the clip before drawing it, which may round an edge
        // pixel by a shade; stamps are cut pixel by pixel and come out the same.
        check.test("a large repaint painted in bands by several threads is the picture one thread paints", () -> {
            OffScreen back = new OffScreen();
            Script s = new Script().window("w1", "bands", 400, 300).line("GCompound.create(\"c1\")").at("c1", 3.5, 7.25)
                    .add("w1", "c1").rect("big", "w1", 20, 20, 300, 200, "#DDEEFF")
                    .line("GLabel.create(\"lab\", \"Kings of the tournament\")").at("lab", 40, 150).add("w1", "lab");
            String[] shapes = {"GOval.create(\"@\", 12, 9)", "GRect.create(\"@\", 7.5, 10)",
                "GArc.create(\"@\", 16, 16, 30, 250)", "GLine.create(\"@\", 0, 0, 19, -6)", "GOval.create(\"@\", 90, 70)"};
            java.util.Random random = new java.util.Random(9);
            for (int i = 0; i < 3000; i++) {
                String id = "s" + i;
                s.line(shapes[i % shapes.length].replace("@", id))
                        .at(id, random.nextInt(4200) / 10.0 - 10, random.nextInt(3200) / 10.0 - 10)
                        .line(i % 5 == 3 ? "GObject.setVisible(\"" + id + "\", true)"
                                : "GObject.setFilled(\"" + id + "\", " + (i % 3 != 0) + ")")
                        .color(id, "#" + Integer.toHexString(0x100000 + random.nextInt(0xEFFFFF))).add(i % 5 == 0 ? "c1" : "w1", id);
            }
            s.line("GOval.create(\"once\", 40, 40)").at("once", 200, 100).line("GWindow.draw(\"w1\", \"once\")");
            back.send(s.lines());
            GraphicsWindow window;
            synchronized (back.scene) {
                window = back.scene.window("w1");
            }
            BufferedImage banded = new BufferedImage(400, 300, BufferedImage.TYPE_INT_RGB);
            BufferedImage tiled = new BufferedImage(400, 300, BufferedImage.TYPE_INT_RGB);
            for (int round = 0; round < 2; round++) {
                synchronized (back.scene) {
                    window.paint(banded, new java.awt.Rectangle(0, 0, 400, 300));
                    for (int x = 0; x < 400; x += 100) {
                        for (int y = 0; y < 300; y += 75) window.paint(tiled, new java.awt.Rectangle(x, y, 100, 75));
                    }
                }
                for (int x = 0; x < 400; x++) {
                    for (int y = 0; y < 300; y++) {
                        int a = banded.getRGB(x, y);
                        int b = tiled.getRGB(x, y);
                        for (int shift = 0; shift <= 16; shift += 8) {
                            if (((a >> shift) & 0xFF) != ((b >> shift) & 0xFF)) {
                                throw new AssertionError("round " + round + ": " + hex(a & 0xFFFFFF) + " at " + x + ", "
                                        + y + " where one thread paints " + hex(b & 0xFFFFFF));
                            }
                        }
                    }
                }
            }
        });

        check.test("shapes stamped from their kept coverage look as the shapes drawn afresh", () -> {
            OffScreen back = new OffScreen();
            Script s = new Script().window("w1", "stamps", 200, 100).line("GCompound.create(\"c1\")").at("c1", 0.5, 0.25);
            String[] shapes = {"GOval.create(\"@\", 12, 9)", "GRect.create(\"@\", 7.5, 10)",
                "GRoundRect.create(\"@\", 14, 10, 6)", "GArc.create(\"@\", 16, 16, 30, 250)", "GLine.create(\"@\", 0, 0, 9, -6)"};
            for (int i = 0; i < 40; i++) {
                String id = "s" + i;
                s.line(shapes[i % shapes.length].replace("@", id)).at(id, 10 + (i % 10) * 18 + i * 0.25, 15 + (i / 10) * 20);
                if (i % 3 == 0) s.line("GObject.setFilled(\"" + id + "\", true)").line("GObject.setFillColor(\"" + id + "\", \"#33CC66\")");
                s.color(id, i % 2 == 0 ? "#CC2200" : "").add(i % 4 == 0 ? "c1" : "w1", id);
            }
            // Twice, at a location that is not a number: nothing of it shows.
            s.line("GOval.create(\"nan1\", 12, 9)").line("GObject.setLocation(\"nan1\", nan, 50)").add("w1", "nan1")
                    .line("GOval.create(\"nan2\", 12, 9)").line("GObject.setLocation(\"nan2\", nan, 50)").add("w1", "nan2");
            back.send(s.lines());
            BufferedImage drawn = new BufferedImage(200, 100, BufferedImage.TYPE_INT_RGB);
            synchronized (back.scene) {
                java.awt.Graphics2D g = drawn.createGraphics();
                back.scene.window("w1").render(g);
                g.dispose();
            }
            // The first painting sees each shape once; the second stamps them.
            back.full("w1");
            BufferedImage stamped = back.full("w1");
            int worst = 0;
            for (int x = 0; x < 200; x++) {
                for (int y = 0; y < 100; y++) {
                    int a = drawn.getRGB(x, y);
                    int b = stamped.getRGB(x, y);
                    for (int shift = 0; shift <= 16; shift += 8) {
                        worst = Math.max(worst, Math.abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)));
                    }
                }
            }
            Check.that(worst <= 2, "a channel differs by " + worst);
        });

        check.test("compounds nested 100,000 deep, either way round, are built at once, painted and pictured", () -> {
            Path shots = dir.resolve("deep");
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("QOBSNAPSHOTS", shots.toString()), LAUNCH);
            int depth = 100_000;
            // Outside in: each new compound goes into the last, the first being in the window.
            Script s = new Script().window("w1", "outside-in", 50, 50).line("GCompound.create(\"d0\")").add("w1", "d0");
            for (int i = 1; i < depth; i++) s.line("GCompound.create(\"d" + i + "\")").add("d" + (i - 1), "d" + i);
            s.rect("r1", "d" + (depth - 1), 10, 10, 20, 20, "#FF0000");
            // Inside out: each new compound takes in the last, and the outermost goes into the window.
            s.window("w2", "inside-out", 50, 50).line("GCompound.create(\"e0\")").rect("r2", "e0", 10, 10, 20, 20, "#0000FF");
            for (int i = 1; i < depth; i++) s.line("GCompound.create(\"e" + i + "\")").add("e" + i, "e" + (i - 1));
            s.add("w2", "e" + (depth - 1)).line("GWindow.getScreenWidth()");
            backEnd.send(s.lines());
            Check.that(backEnd.reply().startsWith("result:"), "an answer after the nesting");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("", backEnd.errors(), "errors");
            BufferedImage outsideIn = ImageIO.read(shots.resolve(shotName(shots, "outside-in")).toFile());
            BufferedImage insideOut = ImageIO.read(shots.resolve(shotName(shots, "inside-out")).toFile());
            Check.equal(hex(RED), hex(outsideIn.getRGB(20, 20) & 0xFFFFFF), "the innermost rectangle, outside in");
            Check.equal(hex(BLUE), hex(insideOut.getRGB(20, 20) & 0xFFFFFF), "the innermost rectangle, inside out");
        });

        check.test("windows too large for the memory get an error text, and the back end goes on", () -> {
            Path shots = dir.resolve("huge");
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("QOBSNAPSHOTS", shots.toString()),
                    "exec \"$0\" -Xmx256m -jar \"$1\" kings-test 3</dev/null 4>/dev/null");
            Script s = new Script();
            for (int i = 1; i <= 3; i++) {
                s.window("w" + i, "huge" + i, 16384, 16384).rect("r" + i, "w" + i, 0, 0, 10, 10, "#FF0000")
                        .line("GWindow.draw(\"w" + i + "\", \"r" + i + "\")");
            }
            s.window("w4", "small", 50, 50).line("GCompound.create(\"c4\")").rect("r4", "c4", 10, 10, 20, 20, "#0000FF")
                    .line("GWindow.draw(\"w4\", \"r4\")").line("GWindow.getScreenWidth()");
            backEnd.send(s.lines());
            Check.equal("result:1280", backEnd.reply(), "an answer after the huge windows");
            backEnd.endCommands();
            List<String> failures = new ArrayList<>();
            for (String line; (line = backEnd.reply()) != null; ) {
                if (line.startsWith(Protocol.FAILURE)) failures.add(line);
            }
            Check.equal(0, backEnd.finish(), "exit status");
            String errors = backEnd.errors();
            Check.equal(3, errors.split("GWindow.draw: a drawing layer of 16384x16384 pixels needs 1024 MB, and", -1).length - 1,
                    "one error per huge drawing in: " + errors);
            // Pictures that cannot be made are the program's to report, as its run then fails.
            Check.equal(3, failures.size(), "the huge pictures: " + failures);
            Check.that(failures.get(0).contains("a picture of 16384x16384 pixels needs 1024 MB"), failures.get(0));
            BufferedImage small = ImageIO.read(shots.resolve(shotName(shots, "small")).toFile());
            Check.equal(hex(BLUE), hex(small.getRGB(20, 20) & 0xFFFFFF), "the small window's drawing");
        });

        check.test("a snapshot that cannot be written is reported to the program with the file and the reason", () -> {
            Path notAFolder = Files.writeString(dir.resolve("not-a-folder"), "");
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("QOBSNAPSHOTS", notAFolder.toString()), LAUNCH);
            backEnd.send(new Script().window("w1", "t", 20, 20).lines());
            backEnd.endCommands();
            List<String> replies = new ArrayList<>();
            for (String line; (line = backEnd.reply()) != null; ) replies.add(line);
            Check.equal(List.of(Protocol.FAILURE + "cannot write " + notAFolder.resolve("kings-test-1-t.png") + ": "
                    + notAFolder + " is not a folder", Protocol.DONE), replies, "replies");
            Check.equal(0, backEnd.finish(), "exit status");
        });

        check.test("saveImage names files by the program's bytes, or refuses a name it cannot spell", () -> {
            // The program starts us in a UTF-8 locale where its own names none.
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("LC_ALL", "C.UTF-8"), LAUNCH);
            String umlaut = Bytes.wireFromText(dir + "/bild-\u00fc.png");
            String invalid = dir + "/x\u00ff.png";
            backEnd.send(new Script().window("w1", "t", 20, 20).lines());
            backEnd.send("GWindow.saveImage(\"w1\", \"" + umlaut + "\")", "GWindow.saveImage(\"w1\", \"" + invalid + "\")");
            Check.equal("result:ok", backEnd.reply(), "a UTF-8 name");
            Check.equal("result:GWindow.saveImage: cannot write \"" + dir + "/x\\xFF.png\": not UTF-8 text, as file names"
                    + " are here", backEnd.reply(), "bytes that are not UTF-8");
            // Looked for by its bytes: this JVM's own locale may spell no such name.
            Process test = new ProcessBuilder("sh", "-c", "test -f \"$0/bild-$(printf '\\303\\274').png\"", dir.toString())
                    .start();
            Check.equal(0, test.waitFor(), "bild-\u00fc.png written");
            Check.equal(0, backEnd.finish(), "exit status");
        });

        check.test("a command that runs out of stack or memory answers with its error, and the next is carried out", () -> {
            OffScreen back = new OffScreen();
            back.dispatcher.on(c -> {
                throw new StackOverflowError();
            }, "GWindow.getScreenWidth");
            back.dispatcher.on(c -> {
                throw new OutOfMemoryError("Java heap space");
            }, "GWindow.getScreenHeight");
            back.send("GWindow.getScreenWidth()", "GWindow.getScreenHeight()", "GLabel.create(\"b1\", \"Hi\")",
                    "GLabel.getFontAscent(\"b1\")");
            String[] replies = back.replies().split("\n");
            Check.equal("result:GWindow.getScreenWidth: java.lang.StackOverflowError", replies[0], "out of stack");
            Check.equal("result:GWindow.getScreenHeight: Java heap space", replies[1], "out of memory");
            Check.that(number(replies[2]) > 5, "the next command's answer: " + replies[2]);
        });

        check.test("deletions in a row wait for a command that shows the program went on", () -> {
            // What comes after deleting the red square, and whether the square is still shown.
            Object[][] cases = {
                {new String[] {}, true},
                {new String[] {"QOBConsole.print(\"bye\")", "QOBConsole.println()"}, true},
                {new String[] {"GObject.delete(\"blue\")", "GTimer.deleteTimer(\"t\")"}, true},
                {new String[] {"GTimer.pause(0)"}, false},
                {new String[] {"GEvent.getNextEvent()"}, false},
                {new String[] {"GWindow.repaint(\"w1\")"}, false},
            };
            for (Object[] c : cases) {
                String[] after = (String[]) c[0];
                OffScreen back = new OffScreen();
                back.send(new Script().window("w1", "t", 40, 20).rect("red", "w1", 0, 0, 20, 20, "#FF0000")
                        .rect("blue", "w1", 20, 0, 20, 20, "#0000FF").line("GTimer.create(\"t\", 10)")
                        .line("GObject.delete(\"red\")").lines());
                back.send(after);
                boolean shown = (back.full("w1").getRGB(10, 10) & 0xFFFFFF) == 0xFF0000;
                Check.equal(c[1], shown, "after " + String.join(", ", after));
            }
        });

        check.test("a window deleted as the program goes on leaves, its picture from before its objects left", () -> {
            Path folder = Files.createTempDirectory("teardown-test");
            ByteArrayOutputStream replies = new ByteArrayOutputStream();
            Protocol protocol = new Protocol(replies);
            PendingEvents events = new PendingEvents();
            Scene scene = new Scene(protocol, events, new Snapshots(folder, "t"), "t", false);
            Dispatcher dispatcher = Main.commands(protocol, new FakeConsole(), events, scene);
            for (String line : new Script().window("w1", "one", 20, 20).rect("red", "w1", 0, 0, 20, 20, "#FF0000")
                    .line("GObject.delete(\"red\")").line("GWindow.delete(\"w1\")").lines()) {
                dispatcher.dispatch(line);
            }
            Check.equal(1, scene.openWindows().size(), "the window, held");
            dispatcher.dispatch("GTimer.pause(0)");
            Check.equal(0, scene.openWindows().size(), "the window, once the program went on");
            Path file = folder.resolve("t-1-one.png");
            Check.equal(0xFF0000, javax.imageio.ImageIO.read(file.toFile()).getRGB(10, 10) & 0xFFFFFF, "its picture");
            Files.delete(file);
            Files.delete(folder);
        });

        System.exit(check.finish());
    }

    static Path redPicture(Path file, int width, int height) throws IOException {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        for (int x = 0; x < width; x++) {
            for (int y = 0; y < height; y++) image.setRGB(x, y, RED);
        }
        ImageIO.write(image, "png", file.toFile());
        return file;
    }

    static double[] rectangle(String reply) {
        Matcher m = RECTANGLE.matcher(reply);
        if (!m.matches()) throw new AssertionError("not a rectangle: " + reply);
        return new double[] {Double.parseDouble(m.group(1)), Double.parseDouble(m.group(2)),
            Double.parseDouble(m.group(3)), Double.parseDouble(m.group(4))};
    }

    static double number(String reply) {
        Check.that(reply.startsWith("result:"), "not a result: " + reply);
        return Double.parseDouble(reply.substring("result:".length()));
    }

    private static List<String> files(Path folder) throws IOException {
        try (Stream<Path> list = Files.list(folder)) {
            List<String> names = new ArrayList<>();
            list.forEach(p -> names.add(p.getFileName().toString()));
            names.sort((a, b) -> Integer.compare(sequence(a), sequence(b)));
            return names;
        }
    }

    private static int sequence(String name) {
        return Integer.parseInt(name.split("-")[2]);
    }

    private static String shotName(Path folder, String title) throws IOException {
        for (String name : files(folder)) {
            if (name.endsWith("-" + title + ".png") && name.split("-").length == 3 + title.split("-").length) return name;
        }
        throw new AssertionError("no snapshot of " + title);
    }

    private static String hex(int rgb) {
        return String.format("#%06X", rgb);
    }

    /** The darkest grey level in a column between two rows. */
    private static int darkest(BufferedImage image, int x, int fromY, int toY) {
        int darkest = 255;
        for (int y = fromY; y <= toY; y++) darkest = Math.min(darkest, image.getRGB(x, y) & 0xFF);
        return darkest;
    }

    /** Left, top, right, bottom of everything not white. */
    private static int[] inkBox(BufferedImage image) {
        int[] box = {Integer.MAX_VALUE, Integer.MAX_VALUE, -1, -1};
        for (int x = 0; x < image.getWidth(); x++) {
            for (int y = 0; y < image.getHeight(); y++) {
                if ((image.getRGB(x, y) & 0xFFFFFF) == WHITE) continue;
                box[0] = Math.min(box[0], x);
                box[1] = Math.min(box[1], y);
                box[2] = Math.max(box[2], x + 1);
                box[3] = Math.max(box[3], y + 1);
            }
        }
        return box;
    }
}
