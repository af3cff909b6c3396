package qob;

import java.awt.Color;
import java.awt.Component;
import java.awt.Frame;
import java.awt.Point;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowEvent;
import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import javax.swing.JFrame;

/** Windows on a real display (Xvfb in the test suite): what the user sees and does reaches the program. */
public final class WindowTest {
    /** An on-screen back end in this process, with its replies recorded. */
    private static final class Rig {
        final ByteArrayOutputStream replies = new ByteArrayOutputStream();
        final Protocol protocol = new Protocol(replies);
        final PendingEvents events = new PendingEvents();
        final Scene scene = new Scene(protocol, events, new Snapshots(null, "kings-test"), "kings-test", true);
        final Dispatcher dispatcher = Main.commands(protocol, new FakeConsole(), events, scene);

        void send(String... lines) throws Exception {
            for (String line : lines) dispatcher.dispatch(line);
            WindowConsoleTest.settle();
        }

        /** Sends an event request and returns the lines that answer it. */
        List<String> request(String line) throws Exception {
            int before = replies().length();
            CompletableFuture.runAsync(() -> dispatcher.dispatch(line)).get(10, TimeUnit.SECONDS);
            return Arrays.asList(replies().substring(before).split("\n"));
        }

        String replies() {
            synchronized (protocol) {
                return replies.toString(StandardCharsets.ISO_8859_1);
            }
        }
    }

    /** The frame titled so, once it is on the screen, and where its drawing starts. */
    static JFrame frame(String title) throws Exception {
        for (int tries = 0; tries < 100; tries++) {
            JFrame found = WindowConsoleTest.onEdt(() -> {
                for (Frame f : Frame.getFrames()) {
                    if (f.getTitle().equals(title) && f.isShowing()) return (JFrame) f;
                }
                return null;
            });
            if (found != null) return found;
            Thread.sleep(50);
        }
        throw new AssertionError("no window \"" + title + "\" on the screen");
    }

    static Point origin(JFrame frame) throws Exception {
        return WindowConsoleTest.onEdt(() -> {
            Component canvas = frame.getContentPane().getComponent(0);
            return canvas.getLocationOnScreen();
        });
    }

    static void click(Robot robot, Point origin, int x, int y) {
        robot.mouseMove(origin.x + x, origin.y + y);
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        robot.waitForIdle();
    }

    static List<String> named(List<String> lines, String prefix) {
        List<String> found = new ArrayList<>();
        for (String line : lines) {
            if (line.startsWith(prefix)) found.add(line);
        }
        return found;
    }

    static void close(JFrame frame) throws Exception {
        WindowConsoleTest.onEdt(() -> {
            frame.dispatchEvent(new WindowEvent(frame, WindowEvent.WINDOW_CLOSING));
            return null;
        });
    }

    public static void main(String[] args) throws Exception {
        Check check = new Check();
        Robot robot = new Robot();
        robot.setAutoDelay(30);

        check.test("the window shows its objects, and clicks and keys arrive in window coordinates", () -> {
            Rig rig = new Rig();
            rig.send(new Script().window("w1", "clicks", 300, 200).rect("r1", "w1", 20, 20, 40, 30, "#FF0000").lines());
            JFrame frame = frame("clicks");
            Point origin = origin(frame);
            robot.waitForIdle();
            Thread.sleep(100);
            Check.equal(Color.RED, robot.getPixelColor(origin.x + 40, origin.y + 35), "the rectangle on the screen");

            click(robot, origin, 150, 120);
            List<String> lines = rig.request("GEvent.waitForClick()");
            for (String name : new String[] {"mousePressed", "mouseReleased", "mouseClicked"}) {
                List<String> found = named(lines, "event:" + name + "(\"w1\", ");
                Check.equal(1, found.size(), name + " in " + lines);
                Check.that(found.get(0).endsWith(", 150, 120)"), "coordinates: " + found.get(0));
            }
            Check.equal("result:", lines.get(lines.size() - 1), "answer");

            robot.keyPress(KeyEvent.VK_A);
            robot.keyRelease(KeyEvent.VK_A);
            robot.keyPress(KeyEvent.VK_ESCAPE);
            robot.keyRelease(KeyEvent.VK_ESCAPE);
            robot.waitForIdle();
            Thread.sleep(100);
            List<String> keys = rig.request("GEvent.getNextEvent()");
            Check.that(named(keys, "event:keyPressed(\"w1\", ").get(0).endsWith(", 97, 65)"), "A pressed: " + keys);
            Check.that(named(keys, "event:keyTyped(\"w1\", ").get(0).endsWith(", 97, 0)"), "a typed: " + keys);
            Check.that(named(keys, "event:keyPressed(\"w1\", ").get(1).endsWith(", 27, 27)"), "escape: " + keys);
            close(frame);
        });

        check.test("a button click is the button's action, with its label, not the window's click", () -> {
            Rig rig = new Rig();
            rig.send(new Script().window("w2", "buttons", 300, 200)
                    .line("GButton.create(\"0xb1\", \"Go \"now\", (fast)\")").at("0xb1", 100, 100)
                    .line("GObject.setSize(\"0xb1\", 120, 30)").add("w2", "0xb1").lines());
            Point origin = origin(frame("buttons"));
            click(robot, origin, 160, 115);
            List<String> lines = rig.request("GEvent.waitForClick()");
            List<String> actions = named(lines, "event:actionPerformed(");
            Check.equal(1, actions.size(), "actions in " + lines);
            Check.that(actions.get(0).startsWith("event:actionPerformed(\"0xb1\", \"Go \\\"now\\\", (fast)\", "),
                    actions.get(0));
            Check.equal(List.of(), named(lines, "event:mouseClicked("), "window clicks");
            close(frame("buttons"));
        });

        check.test("closing the last window tells the program at once, after every event before; resizing is"
                + " reported", () -> {
            Rig rig = new Rig();
            rig.send(new Script().window("w3", "first", 200, 100).window("w4", "second", 200, 100)
                    .window("w5", "hidden", 200, 100).line("GWindow.setVisible(\"w5\", false)").lines());
            JFrame second = frame("second");
            WindowConsoleTest.onEdt(() -> {
                second.setSize(second.getWidth() + 50, second.getHeight() + 20);
                return null;
            });
            close(frame("first"));
            WindowConsoleTest.settle();
            Check.equal("", rig.replies(), "replies after the first");
            close(second);
            WindowConsoleTest.settle();
            List<String> events = Arrays.asList(rig.replies().split("\n"));
            Check.equal(4, events.size(), "replies after the second: " + events);
            Check.that(events.get(0).startsWith("event:windowResized(\"w4\", "), "resized: " + events);
            Check.that(events.get(1).startsWith("event:windowClosed(\"w3\", "), "first closed: " + events);
            Check.that(events.get(2).startsWith("event:windowClosed(\"w4\", "), "second closed: " + events);
            Check.equal("event:lastWindowClosed", events.get(3), "the last");
            Check.that(!WindowConsoleTest.onEdt(second::isDisplayable), "the window is still there");
        });

        System.exit(check.finish());
    }
}
