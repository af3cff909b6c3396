package qob;

import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/** Event scripts played in process, without a display: what each request gets. */
public final class ScriptTest {
    /** A back end playing the script, its replies kept. */
    private static final class Rig {
        final ByteArrayOutputStream replies = new ByteArrayOutputStream();
        final Protocol protocol = new Protocol(replies);
        final PendingEvents events = new PendingEvents();
        final Scene scene = new Scene(protocol, events, new Snapshots(null, "script"), "script", false);
        final Dispatcher dispatcher;
        final ScriptPlayer player;
        /** Why the script could not go on; null while it can. */
        String failure;

        Rig(String... script) throws EventScript.Invalid {
            Main.Commands commands = Main.commands(protocol, new FakeConsole(), events, scene,
                    EventScript.parse("test.events", List.of(script)), false, new Ending(), why -> failure = why);
            dispatcher = commands.dispatcher;
            player = commands.player;
        }

        /** The replies to the lines, one string per line of reply. */
        List<String> run(String... lines) {
            replies.reset();
            for (String line : lines) dispatcher.dispatch(line);
            return List.of(replies.toString(StandardCharsets.ISO_8859_1).split("\n"));
        }
    }

    public static void main(String[] args) {
        Check check = new Check();

        check.test("on the script's clock a wait gives a timer its ticks one request at a time, the program"
                + " taking the tick at the wait's end before the script goes on", () -> {
            Rig rig = new Rig("clock scripted", "wait 100", "stay");
            rig.run("GTimer.create(\"t\", 20)", "GTimer.startTimer(\"t\")");
            List<String> got = new ArrayList<>();
            for (int i = 0; i < 6; i++) got.addAll(rig.run("GEvent.waitForEvent()"));
            Check.equal(List.of("event:timerTicked(\"t\", 20)", "result:",
                    "event:timerTicked(\"t\", 40)", "result:", "event:timerTicked(\"t\", 60)", "result:",
                    "event:timerTicked(\"t\", 80)", "result:", "event:timerTicked(\"t\", 100)", "result:",
                    // The wait is over at the request after that tick, and the script stays: only the timer is left.
                    "event:timerTicked(\"t\", 120)", "result:no input"), got, "replies");
        });

        check.test("a long pause on the script's clock returns at once with one tick waiting", () -> {
            Rig rig = new Rig("clock scripted", "stay");
            long start = System.nanoTime();
            Check.equal(List.of("result:ok"),
                    rig.run("GTimer.create(\"t\", 1)", "GTimer.startTimer(\"t\")", "GTimer.pause(1e12)"), "pause");
            Check.that(System.nanoTime() - start < 5_000_000_000L, "the pause took its time");
            Check.equal(List.of("event:timerTicked(\"t\", 1000000000000)", "result:no input"),
                    rig.run("GEvent.getNextEvent()"), "poll");
        });

        check.test("on the script's clock polls in a row let time pass, a poll after a pause does not", () -> {
            Rig rig = new Rig("clock scripted", "wait 5", "click 1 1", "wait 20", "click 2 2");
            rig.run(new Script().window("w1", "one", 50, 50).lines());
            int polls = 0;
            while (rig.run("GEvent.getNextEvent()").stream().noneMatch(l -> l.startsWith("event:mousePressed"))) {
                polls++;
            }
            Check.equal(5, polls, "empty polls before the first click");
            for (int i = 0; i < 30; i++) {
                Check.equal(List.of("result:ok"), rig.run("GTimer.pause(0)"), "pause");
                Check.equal(List.of("result:"), rig.run("GEvent.getNextEvent()"), "poll after a pause");
            }
        });

        check.test("with no script, no timer and no display a wait is answered at once", () -> {
            Rig rig = new Rig();
            Check.equal(List.of("result:no events"), rig.run("GEvent.waitForClick()"), "click");
            rig.run("GTimer.create(\"t\", 1000)", "GTimer.startTimer(\"t\")");
            Check.equal(List.of("result:no input"), rig.run("GEvent.waitForClick()"), "click with a timer");
        });

        check.test("the end of the script closes the windows, telling the program the last has gone", () -> {
            Rig rig = new Rig("click 3 4");
            rig.run(new Script().window("w1", "one", 50, 50).lines());
            Check.equal(List.of("event:mouseMoved(\"w1\", @", "event:mousePressed(\"w1\", @",
                    "event:mouseReleased(\"w1\", @",
                    "event:mouseClicked(\"w1\", @", "result:"),
                    stamped(rig.run("GEvent.waitForEvent()")), "the click");
            Check.equal(List.of("event:windowClosed(\"w1\", @", "event:lastWindowClosed", "result:no events"),
                    stamped(rig.run("GEvent.waitForEvent()")), "the close");
        });

        check.test("keys and the pointer give the events a keyboard and a pointer give", () -> {
            String[][] cases = {
                {"key a", "keyPressed 97 65", "keyTyped 97 0", "keyReleased 97 65"},
                {"key A", "keyPressed 0 16", "keyPressed 65 65", "keyTyped 65 0", "keyReleased 65 65",
                    "keyReleased 0 16"},
                {"type !;", "keyPressed 0 16", "keyPressed 33 49", "keyTyped 33 0", "keyReleased 33 49",
                    "keyReleased 0 16", "keyPressed 59 59", "keyTyped 59 0", "keyReleased 59 59"},
                {"key Tab", "keyPressed 9 9", "keyTyped 9 0", "keyReleased 9 9"},
                {"click 3 4", "mouseMoved 3 4", "mousePressed 3 4", "mouseReleased 3 4", "mouseClicked 3 4"},
                {"drag 0 0 0 16", "mouseMoved 0 0", "mousePressed 0 0", "mouseDragged 0 8", "mouseDragged 0 16",
                    "mouseReleased 0 16"},
                {"button Go", "mouseMoved 30 20", "actionPerformed"},
            };
            for (String[] c : cases) {
                Rig rig = new Rig(c[0], "stay");
                rig.run(new Script().window("w1", "one", 100, 100).lines());
                rig.run("GButton.create(\"b\", \"Go\")", "GObject.setSize(\"b\", 40, 20)", "GObject.setLocation(\"b\", 10, 10)");
                rig.run(new Script().add("w1", "b").lines());
                Check.equal(List.of(c).subList(1, c.length), events(rig.run("GEvent.waitForEvent()")), c[0]);
            }
        });

        check.test("a count repeats its action, each time for a request of its own", () -> {
            Rig rig = new Rig("key Right x3", "stay");
            rig.run(new Script().window("w1", "one", 50, 50).lines());
            for (int i = 0; i < 3; i++) {
                Check.equal(List.of("keyPressed 0 39", "keyReleased 0 39"), events(rig.run("GEvent.waitForEvent()")),
                        "request " + i);
            }
            Check.equal(List.of(), events(rig.run("GEvent.getNextEvent()")), "after the last");
        });

        check.test("a drag however long is played as a bounded number of moves", () -> {
            Rig rig = new Rig("drag 0 0 2000000000 0", "stay");
            rig.run(new Script().window("w1", "one", 50, 50).lines());
            List<String> got = events(rig.run("GEvent.waitForEvent()"));
            Check.equal(ScriptedUser.MAX_DRAG_MOVES + 3, got.size(), "events");
            Check.equal("mouseReleased 2000000000 0", got.get(got.size() - 1), "the end");
        });

        check.test("an action that finds no window or button ends the run, naming its line and what there is", () -> {
            String[][] cases = {
                {"window Score", "test.events, line 2: no window \"Score\" is open; the open windows are \"one\", \"two\""},
                {"button Stop", "test.events, line 1: no button \"Stop\" in the window \"two\", which has none"},
            };
            for (String[] c : cases) {
                Rig rig = new Rig(c[0], "click 1 1");
                rig.run(new Script().window("w1", "one", 50, 50).window("w2", "two", 50, 50).lines());
                rig.run("GEvent.waitForEvent()");
                Check.equal(c[1], rig.failure, c[0]);
            }
        });

        check.test("actions left unplayed are reported from the first, unless optional or the script stays", () -> {
            String[][] cases = {
                {"click 1 1|click 2 2|wait 10", "test.events, line 2: the program ended before this action was"
                        + " played (and 1 more after it); mark actions that may be left with \"optional\", or end"
                        + " the script with \"stay\""},
                {"click 1 1|optional click 2 2|optional key a x3", null},
                {"click 1 1|click 2 2|stay", null},
                {"click 1 1", null},
            };
            for (String[] c : cases) {
                Rig rig = new Rig(c[0].split("\\|"));
                rig.run(new Script().window("w1", "one", 50, 50).lines());
                rig.run("GEvent.waitForEvent()");
                Check.equal(c[1], rig.player.unplayed(), c[0]);
            }
        });

        check.test("closing the last window answers the request: the actions after it wait for the next", () -> {
            for (String request : new String[] {"GEvent.waitForEvent()", "GTimer.pause(10)"}) {
                Rig rig = new Rig("close", "click 1 1", "optional click 2 2");
                rig.run(new Script().window("w1", "one", 50, 50).lines());
                rig.run(request);
                Check.equal(null, rig.failure, request);
                Check.equal("test.events, line 2: the program ended before this action was played; mark"
                        + " actions that may be left with \"optional\", or end the script with \"stay\"",
                        rig.player.unplayed(), request);
            }
        });

        check.test("the script's end closes the windows after the program has taken a click played in a pause", () -> {
            Rig rig = new Rig("clock scripted", "wait 10", "click 1 1");
            rig.run(new Script().window("w1", "one", 50, 50).lines());
            rig.run("GTimer.pause(20)");
            List<String> poll = rig.run("GEvent.getNextEvent()");
            Check.that(poll.stream().anyMatch(r -> r.startsWith("event:mouseClicked(")), "no click: " + poll);
            Check.that(poll.stream().noneMatch(r -> r.startsWith("event:windowClosed(")), "closed: " + poll);
            Check.that(rig.run("GEvent.getNextEvent()").stream().anyMatch(r -> r.startsWith("event:windowClosed(")),
                    "the windows stayed open");
        });

        check.test("on the script's clock a pause ends exactly on time, and the program draws before the end", () -> {
            Rig rig = new Rig("clock scripted", "wait 1000");
            rig.run(new Script().window("w1", "one", 20, 20).lines());
            Check.equal(List.of("result:ok"), rig.run("GTimer.pause(1000)"), "the pause");
            Check.that(!rig.scene.openWindows().isEmpty(), "the window was closed before the program's turn");
            rig.run(new Script().rect("r", "w1", 0, 0, 20, 20, "#FF0000").lines());
            Check.equal(List.of("event:windowClosed(\"w1\", 1000)", "event:lastWindowClosed", "result:ok"),
                    rig.run("GTimer.pause(1000)"), "the next pause, during which the script's end closes the window");
        });

        check.test("every bad line is reported with its number, and nothing else is", () -> {
            EventScript.Invalid invalid = Check.raises(EventScript.Invalid.class, () -> EventScript.parse(
                    "s.events", List.of("click 1 2", "  # fine", "press 1", "resize 0 5", "stay now", "key F13", "key a x0",
                    "optional wait 1 x20000")));
            Check.equal(List.of("s.events, line 3: needs 2 whole numbers: press 1",
                    "s.events, line 4: a size is at least 1: resize 0 5",
                    "s.events, line 5: nothing may follow: stay now",
                    "s.events, line 6: no key \"F13\": key F13",
                    "s.events, line 7: a count is from x1 to x10000: key a x0",
                    "s.events, line 8: a count is from x1 to x10000: optional wait 1 x20000"),
                    List.of(invalid.getMessage().split("\n")),
                    "problems");
        });

        check.test("a script that cannot be read says why, not only its name", () -> {
            Path folder = Check.temporaryFolder("qob-script-test");
            Path latin1 = Files.write(folder.resolve("latin1.events"), new byte[] {'t', 'y', 'p', 'e', ' ', (byte) 0xE9});
            String missing = folder.resolve("missing.events").toString();
            String[][] cases = {
                {missing, missing + ": no such file"},
                {folder.toString(), folder + ": Is a directory"},
                {latin1.toString(), latin1 + ": it is not UTF-8 text"},
            };
            for (String[] c : cases) {
                EventScript.Invalid invalid = Check.raises(EventScript.Invalid.class, () -> EventScript.read(c[0]));
                Check.equal("cannot read the event script " + c[1], invalid.getMessage(), c[0]);
            }
        });

        check.test("a script's lines end at any line end, and a console line is known by its first word alone", () -> {
            Path folder = Check.temporaryFolder("qob-script-lines");
            Object[][] cases = {
                {"click 1 2\rconsole Ada\r", true, 2},
                {"click 1 2\r\nconsole Ada\r\n", true, 2},
                {"click 1 2\n\u2003console Ada\n", true, 2},
                {"# console Ada\nclick 1 2\n", false, 1},
            };
            for (Object[] c : cases) {
                Path file = Files.writeString(folder.resolve("s.events"), (String) c[0], StandardCharsets.UTF_8);
                EventScript script = EventScript.read(file.toString());
                String what = ((String) c[0]).replace("\r", "\\r").replace("\n", "\\n");
                Check.equal(c[1], script.typesConsoleLines(), "console lines in " + what);
                Check.equal(c[2], script.actions.size(), "actions in " + what);
            }
        });

        check.test("a script is read up to its bound, whatever the file is", () -> {
            EventScript.Invalid invalid = Check.raises(EventScript.Invalid.class, () -> EventScript.read("/dev/zero"));
            Check.equal("cannot read the event script /dev/zero: it is larger than 16 MiB", invalid.getMessage(),
                    "an endless file");
        });

        System.exit(check.finish());
    }

    /** The event lines of a reply as their names and last two numbers (an action: its name alone). */
    private static List<String> events(List<String> lines) {
        List<String> out = new ArrayList<>();
        for (String line : lines) {
            if (!line.startsWith("event:")) continue;
            String name = line.substring(6, line.indexOf('('));
            String[] parts = line.substring(line.indexOf('(') + 1, line.length() - 1).split(", ");
            out.add(name.equals("actionPerformed") ? name
                    : name + " " + parts[parts.length - 2] + " " + parts[parts.length - 1]);
        }
        return out;
    }

    /** The lines with the time stamps after the id cut off, as "@". */
    private static List<String> stamped(List<String> lines) {
        List<String> out = new ArrayList<>();
        for (String line : lines) {
            int comma = line.indexOf("\", ");
            out.add(line.startsWith("event:") && comma > 0 ? line.substring(0, comma + 3) + "@" : line);
        }
        return out;
    }
}
