package qob;

import java.time.Duration;
import java.util.HashMap;
import java.util.Map;

/**
 * How the back end keeps up: 1,000 objects moved on every tick of a 30 fps timer,
 * beside the same timer moving nothing; and label bounds asked 10,000 times, beside
 * a question whose answer costs nothing. Off the screen unless DISPLAY is set.
 */
public final class AnimationBench {
    private static final int OBJECTS = 1000;
    private static final int QUESTIONS = 10_000;
    private static final long RUN_MILLIS = 5000;

    public static void main(String[] args) throws Exception {
        String jar = args[0];
        Map<String, String> environment = new HashMap<>(Map.of("QOBCONSOLE", "terminal"));
        String display = System.getenv("DISPLAY");
        if (display != null) environment.put("DISPLAY", display);
        System.out.println(display != null ? "on the display " + display : "off the screen");

        BackEndProcess backEnd = new BackEndProcess(jar, environment,
                "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>/dev/null");
        Script scene = new Script().window("w1", "animation", 800, 600);
        for (int i = 0; i < OBJECTS; i++) {
            String id = "0x" + Integer.toHexString(0x10000 + i);
            scene.line("GOval.create(\"" + id + "\", 12, 12)").line("GObject.setFilled(\"" + id + "\", true)")
                    .color(id, "#" + String.format("%06X", (i * 2654435761L) & 0xFFFFFF)).add("w1", id);
        }
        backEnd.send(scene.line("GTimer.create(\"0xt\", 33.3333)").line("GTimer.startTimer(\"0xt\")").lines());

        animate(backEnd, OBJECTS); // warming up
        report("timer only", animate(backEnd, 0));
        report(OBJECTS + " objects moved", animate(backEnd, OBJECTS));

        backEnd.send("GTimer.stopTimer(\"0xt\")", "GLabel.create(\"0xl\", \"Tournament graph of size 200: PASSED\")");
        double screen = questions(backEnd, i -> "GWindow.getScreenWidth()");
        double bounds = questions(backEnd, i -> "GLabel.getGLabelBounds(\"0xl\")");
        // A new text each time: measured afresh.
        double measured = questions(backEnd,
                i -> "GLabel.setLabel(\"0xl\", \"Tournament graph of size " + i + "\")\nGLabel.getGLabelBounds(\"0xl\")");
        System.out.printf("%,d questions, us each: screen width %.1f, label bounds %.1f (%.2fx), after a new text %.1f"
                + " (%.2fx)%n", QUESTIONS, screen, bounds, bounds / screen, measured, measured / screen);
        // On a display the window would stay until the user closed it.
        backEnd.send("GWindow.delete(\"w1\")");
        backEnd.finish();
    }

    private static void report(String what, double[] run) {
        System.out.printf("%-20s %5.1f frames/s, back end CPU %5.1f ms/s (%.2f ms a frame)%n", what, run[0], run[1],
                run[1] / run[0]);
    }

    /** Frames a second and the back end's CPU milliseconds a second, moving {@code objects} on each tick. */
    private static double[] animate(BackEndProcess backEnd, int objects) throws Exception {
        long cpu0 = cpu(backEnd);
        long start = System.nanoTime();
        int frames = 0;
        StringBuilder moves = new StringBuilder();
        while (System.nanoTime() - start < RUN_MILLIS * 1_000_000) {
            backEnd.send("GEvent.waitForEvent()");
            int ticks = 0;
            for (String line; !(line = backEnd.reply()).startsWith("result:"); ) {
                if (line.startsWith("event:timerTicked(")) ticks++;
            }
            if (ticks == 0) continue;
            moves.setLength(0);
            for (int i = 0; i < objects; i++) {
                double angle = (frames + i) * 0.05;
                moves.append("GObject.setLocation(\"0x").append(Integer.toHexString(0x10000 + i)).append("\", ")
                        .append(394 + Math.round(300 * Math.cos(angle + i))).append(", ")
                        .append(294 + Math.round(250 * Math.sin(angle * 1.3 + i))).append(")\n");
            }
            if (objects > 0) backEnd.send(moves.substring(0, moves.length() - 1));
            frames++;
        }
        double seconds = (System.nanoTime() - start) / 1e9;
        return new double[] {frames / seconds, (cpu(backEnd) - cpu0) / seconds};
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
