package qob;

import java.awt.Point;
import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import javax.swing.JFrame;

/**
 * Every script action beside the same input given by the X server (xdotool, on Xvfb
 * in the test suite): the program must get the same events from both.
 */
public final class InputTableTest {
    /** A window with a button, as both sides show it. */
    private static String[] scene(String id, String title) {
        return new Script().window(id, title, 200, 150).line("GButton.create(\"b\", \"OK\")")
                .line("GObject.setSize(\"b\", 60, 30)").at("b", 100, 100).add(id, "b").lines();
    }

    /** The events a script action gives, as names with their key or mouse numbers. */
    private static List<String> scripted(String action) throws Exception {
        ByteArrayOutputStream replies = new ByteArrayOutputStream();
        Protocol protocol = new Protocol(replies);
        PendingEvents events = new PendingEvents();
        Scene scene = new Scene(protocol, events, new Snapshots(null, "input"), "input", false);
        Dispatcher dispatcher = Main.commands(protocol, new FakeConsole(), events, scene,
                EventScript.parse("table.events", List.of(action, "stay")), false, new Ending(), why -> {
                    throw new AssertionError(why);
                }).dispatcher;
        for (String line : scene("w1", "scripted")) dispatcher.dispatch(line);
        dispatcher.dispatch("GEvent.waitForEvent()");
        return simple(replies.toString(StandardCharsets.ISO_8859_1));
    }

    /** The events the X server's input gives the window on the screen; in {@code xdotool}, @X,Y is a point of the canvas. */
    private static List<String> real(String xdotool) throws Exception {
        ByteArrayOutputStream replies = new ByteArrayOutputStream();
        Protocol protocol = new Protocol(replies);
        PendingEvents events = new PendingEvents();
        Scene scene = new Scene(protocol, events, new Snapshots(null, "input"), "input", true);
        Dispatcher dispatcher = Main.commands(protocol, new FakeConsole(), events, scene);
        for (String line : scene("w1", "real")) dispatcher.dispatch(line);
        JFrame frame = WindowTest.frame("real");
        Point origin = WindowTest.origin(frame);
        // The keyboard comes to the window with a click; the pointer then leaves it.
        xdotool("mousemove " + (origin.x + 5) + " " + (origin.y + 5) + " click 1 mousemove 1000 740");
        settled(events);
        events.sendAll(new Protocol(new ByteArrayOutputStream()));
        StringBuilder command = new StringBuilder();
        for (String word : xdotool.split(" ")) {
            if (word.startsWith("@")) {
                String[] xy = word.substring(1).split(",");
                word = (origin.x + Integer.parseInt(xy[0])) + " " + (origin.y + Integer.parseInt(xy[1]));
            }
            command.append(command.length() > 0 ? " " : "").append(word);
        }
        xdotool(command.toString());
        settled(events);
        events.sendAll(protocol);
        String got = replies.toString(StandardCharsets.ISO_8859_1);
        WindowTest.close(frame);
        return simple(got);
    }

    private static void xdotool(String arguments) throws Exception {
        List<String> command = new ArrayList<>(List.of("xdotool"));
        command.addAll(List.of(arguments.split(" ")));
        Process p = new ProcessBuilder(command).inheritIO().start();
        Check.that(p.waitFor(20, TimeUnit.SECONDS) && p.exitValue() == 0, "xdotool " + arguments);
    }

    /** Waits until no event has come for a while (20 s at most). */
    private static void settled(PendingEvents events) throws Exception {
        long deadline = System.nanoTime() + 20_000_000_000L;
        String before = null;
        for (;;) {
            WindowConsoleTest.settle();
            Thread.sleep(300);
            ByteArrayOutputStream seen = new ByteArrayOutputStream();
            synchronized (events) {
                events.any(e -> {
                    seen.writeBytes((e + "\n").getBytes(StandardCharsets.ISO_8859_1));
                    return false;
                });
            }
            String now = seen.toString(StandardCharsets.ISO_8859_1);
            if (now.equals(before) || System.nanoTime() > deadline) return;
            before = now;
        }
    }

    /**
     * Each event line as its name and last two numbers (an action as its name), with a
     * run of drags as one: how many moves a real pointer's path is cut into is the X server's.
     */
    private static List<String> simple(String replies) {
        List<String> out = new ArrayList<>();
        for (String line : replies.split("\n")) {
            if (!line.startsWith("event:") || line.indexOf('(') < 0) continue;
            String name = line.substring(6, line.indexOf('('));
            String[] parts = line.substring(line.indexOf('(') + 1, line.length() - 1).split(", ");
            String event = name.equals("actionPerformed") ? name
                    : name.equals("mouseDragged") ? name : name + " " + parts[parts.length - 2] + " " + parts[parts.length - 1];
            if (!(event.equals("mouseDragged") && !out.isEmpty() && out.get(out.size() - 1).equals(event))) out.add(event);
        }
        return out;
    }

    public static void main(String[] args) throws Exception {
        Check check = new Check();
        // The script's action, and the same done at the X server, by a person holding Shift
        // around a key (xdotool's own typing lets go of Shift first).
        String[][] table = {
            {"key a", "key a"},
            {"key A", "keydown Shift_L key a keyup Shift_L"},
            {"type !;", "keydown Shift_L key 1 keyup Shift_L key semicolon"},
            {"type Hi", "keydown Shift_L key h keyup Shift_L key i"},
            {"key Tab", "key Tab"},
            {"key Enter", "key Return"},
            {"key Escape", "key Escape"},
            {"key Backspace", "key BackSpace"},
            {"key Space", "key space"},
            {"key Right", "key Right"},
            {"key F5", "key F5"},
            {"move 50 60", "mousemove @50,60"},
            {"click 30 40", "mousemove @30,40 click 1"},
            {"drag 10 10 60 10", "mousemove @10,10 mousedown 1 mousemove @30,10 mousemove @60,10 mouseup 1"},
            {"button OK", "mousemove @130,115 click 1"},
        };
        for (String[] row : table) {
            check.test(row[0] + " gives what " + row[1] + " gives", () -> {
                List<String> real = real(row[1]);
                Check.that(!real.isEmpty(), "no real events");
                Check.equal(real, scripted(row[0]), row[0]);
            });
        }
        System.exit(check.finish());
    }
}
