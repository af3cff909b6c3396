package qob;

import java.awt.image.BufferedImage;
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
        Path dir = Files.createTempDirectory("qob-drawing");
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
