package qob;

import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.image.BufferedImage;
import java.time.Duration;
import java.util.HashMap;
import java.util.Map;

/**
 * How the back end keeps up with an animation: objects moved on every tick of a
 * 30 fps timer, beside the same timer moving nothing, through qob.jar run as the
 * program runs it (on the display when DISPLAY is set, where the frames are painted;
 * off the screen otherwise, where they are not). Then the same frames in this
 * process, each painted off the screen as a window's canvas paints it: the area that
 * changed, beside painting the whole window afresh, as a repaint without the changes
 * known does. Last, label bounds asked 10,000 times, beside a question whose answer
 * costs nothing. Arguments: the archive, then the numbers of objects (10,000 and
 * 100,000 by default).
 */
public final class AnimationBench {
    private static final int QUESTIONS = 10_000;
    private static final long RUN_MILLIS = 5000;
    private static final int WIDTH = 800;
    private static final int HEIGHT = 600;

    public static void main(String[] args) throws Exception {
        String jar = args[0];
        int[] counts = args.length > 1 ? new int[args.length - 1] : new int[] {10_000, 100_000};
        for (int i = 1; i < args.length; i++) counts[i - 1] = Integer.parseInt(args[i]);
        Map<String, String> environment = new HashMap<>(Map.of("QOBCONSOLE", "terminal"));
        String display = System.getenv("DISPLAY");
        if (display != null) environment.put("DISPLAY", display);
        System.out.println(display != null ? "on the display " + display + ", where the back end paints every frame"
                : "off the screen, where the back end paints nothing until a picture is asked for;"
                        + " the frames painted off the screen in this process follow");

        for (int objects : counts) {
            BackEndProcess backEnd = new BackEndProcess(jar, environment,
                    "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>/dev/null");
            backEnd.send(scene(objects).line("GTimer.create(\"0xt\", 33.3333)").line("GTimer.startTimer(\"0xt\")").lines());
            animate(backEnd, Math.min(objects, 10_000)); // warming up
            report("timer only", animate(backEnd, 0));
            report(String.format("%,d objects moved", objects), animate(backEnd, objects));
            // On a display the window would stay until the user closed it.
            backEnd.send("GTimer.stopTimer(\"0xt\")", "GWindow.delete(\"w1\")");
            backEnd.finish();
        }
        for (int objects : counts) paintOffScreen(objects);

        BackEndProcess backEnd = new BackEndProcess(jar, environment,
                "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>/dev/null");
        backEnd.send("GLabel.create(\"0xl\", \"Tournament graph of size 200: PASSED\")");
        double screen = questions(backEnd, i -> "GWindow.getScreenWidth()");
        double bounds = questions(backEnd, i -> "GLabel.getGLabelBounds(\"0xl\")");
        // A new text each time: measured afresh.
        double measured = questions(backEnd,
                i -> "GLabel.setLabel(\"0xl\", \"Tournament graph of size " + i + "\")\nGLabel.getGLabelBounds(\"0xl\")");
        System.out.printf("%,d questions, us each: screen width %.1f, label bounds %.1f (%.2fx), after a new text %.1f"
                + " (%.2fx)%n", QUESTIONS, screen, bounds, bounds / screen, measured, measured / screen);
        backEnd.finish();
    }

    /** A window of filled ovals, each of its own colour. */
    private static Script scene(int objects) {
        Script scene = new Script().window("w1", "animation", WIDTH, HEIGHT);
        for (int i = 0; i < objects; i++) {
            String id = id(i);
            scene.line("GOval.create(\"" + id + "\", 12, 12)").line("GObject.setFilled(\"" + id + "\", true)")
                    .color(id, "#" + String.format("%06X", (i * 2654435761L) & 0xFFFFFF)).add("w1", id);
        }
        return scene;
    }

    private static String id(int i) {
        return "0x" + Integer.toHexString(0x10000 + i);
    }

    /** The moves of one frame, as one text of lines. */
    private static String moves(int frame, int objects) {
        StringBuilder moves = new StringBuilder();
        for (int i = 0; i < objects; i++) {
            double angle = (frame + i) * 0.05;
            moves.append("GObject.setLocation(\"").append(id(i)).append("\", ")
                    .append(394 + Math.round(300 * Math.cos(angle + i))).append(", ")
                    .append(294 + Math.round(250 * Math.sin(angle * 1.3 + i))).append(")\n");
        }
        return moves.toString();
    }

    private static void report(String what, double[] run) {
        System.out.printf("%-24s %5.1f frames/s, back end CPU %6.1f ms/s (%.2f ms a frame)%n", what, run[0], run[1],
                run[1] / run[0]);
    }

    /** Frames a second and the back end's CPU milliseconds a second, moving {@code objects} on each tick. */
    private static double[] animate(BackEndProcess backEnd, int objects) throws Exception {
        long cpu0 = cpu(backEnd);
        long start = System.nanoTime();
        int frames = 0;
        while (System.nanoTime() - start < RUN_MILLIS * 1_000_000) {
            backEnd.send("GEvent.waitForEvent()");
            int ticks = 0;
            for (String line; !(line = backEnd.reply()).startsWith("result:"); ) {
                if (line.startsWith("event:timerTicked(")) ticks++;
            }
            if (ticks == 0) continue;
            if (objects > 0) {
                String moves = moves(frames, objects);
                backEnd.send(moves.substring(0, moves.length() - 1));
            }
            frames++;
        }
        double seconds = (System.nanoTime() - start) / 1e9;
        return new double[] {frames / seconds, (cpu(backEnd) - cpu0) / seconds};
    }

    /**
     * Milliseconds a frame in this process: carrying out the moves, painting what
     * changed, and two references: the whole window painted the same way, and the whole
     * window drawn shape by shape, as every repaint was before; medians of the frames.
     */
    private static void paintOffScreen(int objects) {
        OffScreen back = new OffScreen();
        back.send(scene(objects).lines());
        BufferedImage whole = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        int frames = objects >= 100_000 ? 30 : 100;
        double[] commands = new double[frames];
        double[] changed = new double[frames];
        double[] all = new double[frames];
        double[] drawn = new double[frames];
        for (int round = 0; round < 2; round++) { // the first warms up
            for (int frame = 0; frame < frames; frame++) {
                String[] lines = moves(frame, objects).split("\n");
                long t0 = System.nanoTime();
                back.send(lines);
                long t1 = System.nanoTime();
                synchronized (back.scene) {
                    Graphics2D g = whole.createGraphics();
                    back.scene.window("w1").render(g);
                    g.dispose();
                }
                long t2 = System.nanoTime();
                synchronized (back.scene) {
                    back.scene.window("w1").paint(whole, new Rectangle(0, 0, WIDTH, HEIGHT));
                }
                long t3 = System.nanoTime();
                back.frame("w1");
                long t4 = System.nanoTime();
                commands[frame] = (t1 - t0) / 1e6;
                drawn[frame] = (t2 - t1) / 1e6;
                all[frame] = (t3 - t2) / 1e6;
                changed[frame] = (t4 - t3) / 1e6;
            }
        }
        double c = median(commands);
        double p = median(changed);
        double a = median(all);
        double d = median(drawn);
        System.out.printf("%,d objects off the screen, ms a frame: moves %.1f; painting what changed %.1f"
                + " (%.1f frames/s with the moves); the whole window %.1f; the whole window drawn shape by shape"
                + " %.1f (%.1f frames/s)%n", objects, c, p, 1000 / (c + p), a, d, 1000 / (c + d));
    }

    private static double median(double[] values) {
        double[] sorted = values.clone();
        java.util.Arrays.sort(sorted);
        return sorted[sorted.length / 2];
    }

    private interface Line {
        String at(int i);
    }

    /** Microseconds a question, each one answered before the next is sent, as the program asks. */
    private static double questions(BackEndProcess backEnd, Line line) throws Exception {
        for (int i = 0; i < 1000; i++) {
            backEnd.send(line.at(i));
            backEnd.reply();
        }
        long start = System.nanoTime();
        for (int i = 0; i < QUESTIONS; i++) {
            backEnd.send(line.at(i));
            backEnd.reply();
        }
        return (System.nanoTime() - start) / 1e3 / QUESTIONS;
    }

    private static long cpu(BackEndProcess backEnd) {
        return backEnd.process.toHandle().info().totalCpuDuration().orElse(Duration.ZERO).toMillis();
    }
}
