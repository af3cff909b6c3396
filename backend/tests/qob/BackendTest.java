package qob;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PipedInputStream;
import java.io.PipedOutputStream;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicReference;

/** Commands carried out in process, on a recording console, with the replies and diagnostics they cause. */
public final class BackendTest {
    /** One back end with its replies and its standard error captured. */
    private static final class Rig {
        final ByteArrayOutputStream replies = new ByteArrayOutputStream();
        final Protocol protocol = new Protocol(replies);
        final FakeConsole console = new FakeConsole();
        final PendingEvents events = new PendingEvents();
        final Scene scene = new Scene(protocol, events, new Snapshots(null, "kings-test"), "kings-test", false);
        final Dispatcher dispatcher = Main.commands(protocol, console, events, scene);
        final ByteArrayOutputStream errors = new ByteArrayOutputStream();

        /** Dispatches the lines with standard error captured. */
        Rig run(String... lines) {
            PrintStream saved = System.err;
            System.setErr(new PrintStream(errors, true, StandardCharsets.ISO_8859_1));
            try {
                for (String line : lines) dispatcher.dispatch(line);
            } finally {
                System.setErr(saved);
            }
            return this;
        }

        String replies() {
            synchronized (protocol) {
                return replies.toString(StandardCharsets.ISO_8859_1);
            }
        }

        String errors() {
            return errors.toString(StandardCharsets.ISO_8859_1);
        }
    }

    public static void main(String[] args) {
        Check check = new Check();

        check.test("console commands reach the console with their texts intact", () -> {
            Rig rig = new Rig().run("QOBConsole.print(\"say \"hi\", (twice)\")", "QOBConsole.println()",
                    "QOBConsole.setFont(\"Monospaced-bold-16\")", "QOBConsole.setSize(640, 400.5)");
            Check.equal(List.of("print say \"hi\", (twice)", "println", "font Monospaced-bold-16", "size 640.0 400.5"),
                    rig.console.calls(), "console calls");
            Check.equal("", rig.replies(), "replies");
            Check.equal("", rig.errors(), "errors");
        });

        check.test("a line request flushes the console first and answers the line", () -> {
            Rig rig = new Rig();
            rig.console.lines.add("42");
            rig.console.lines.add("");
            rig.run("QOBConsole.print(\"? \")", "QOBConsole.getLine()", "QOBConsole.getLine()");
            Check.equal(List.of("print ? ", "flush", "flush"), rig.console.calls(), "console calls");
            Check.equal("result:42\nresult:\n", rig.replies(), "replies");
        });

        check.test("output printed before any wait is shown before the wait begins", () -> {
            Rig rig = new Rig().run("QOBConsole.print(\"Click to go on\")", "QOBConsole.println()",
                    "GTimer.pause(1)", "GWindow.getScreenWidth()");
            Check.equal(List.of("print Click to go on", "println", "flush", "flush"), rig.console.calls(),
                    "console calls");
        });

        check.test("at the end of input a line request is answered so", () -> {
            Rig rig = new Rig();
            rig.console.lines.add(FakeConsole.END);
            Check.equal("endOfInput\n", rig.run("QOBConsole.getLine()").replies(), "replies");
        });

        // Commands the program waits on get an answer whatever goes wrong; the rest only a diagnostic.
        String[][] faults = {
            {"Foo.bar(1)", "", "qob: unknown command: Foo.bar(1)\n"},
            {"GTimer.pause(soon)", "result:GTimer.pause: argument 1: expected a number, found \"soon\"\n",
                "qob: cannot read \"GTimer.pause(soon)\": argument 1: expected a number, found \"soon\"\n"},
            {"GRect.create(1, 2)", "", "qob: cannot read \"GRect.create(1, 2)\": argument 1: expected a quoted id\n"},
            {"GImage.create(\"0x7\", \"cat.png\")", "result:GImage.create: cannot read \"cat.png\": no such file\n", ""},
        };
        for (String[] row : faults) {
            check.test("fault " + row[0], () -> {
                Rig rig = new Rig().run(row[0]);
                Check.equal(row[1], rig.replies(), "replies");
                Check.equal(row[2], rig.errors(), "errors");
            });
        }

        check.test("a failing handler still answers, with its message", () -> {
            Rig rig = new Rig();
            rig.dispatcher.on(c -> {
                throw new IOException("no screen");
            }, "GWindow.getScreenWidth");
            Check.equal("result:GWindow.getScreenWidth: no screen\n", rig.run("GWindow.getScreenWidth()").replies(),
                    "replies");
        });

        check.test("a file dialog that fails has chosen nothing, since any answer is a path", () -> {
            Rig rig = new Rig();
            rig.dispatcher.on(c -> {
                throw new IllegalStateException("no dialog today");
            }, "File.openFileDialog");
            Check.equal("result:\n", rig.run("File.openFileDialog(\"Save\", \"save\", \".\")").replies(), "replies");
            Check.that(rig.errors().contains("File.openFileDialog: no dialog today"), "errors: " + rig.errors());
        });

        check.test("commands on objects that are not there are reported; questions answer why", () -> {
            Rig rig = new Rig().run("GRect.create(\"0x1\", 1, 2)", "GObject.setColor(\"0x9\", \"#FF0000\")",
                    "GObject.setColor(\"0x1\", \"red\")", "GArc.setStartAngle(\"0x1\", 5)", "GObject.delete(\"0x7\")",
                    "GTimer.deleteTimer(\"0x8\")", "GLabel.getFontAscent(\"0x3\")", "GLabel.getGLabelBounds(\"0x1\")");
            Check.equal("result:GLabel.getFontAscent: no object \"0x3\"\n"
                    + "result:GLabel.getGLabelBounds: GRect \"0x1\" is not a GLabel\n", rig.replies(), "replies");
            for (String note : new String[] {"GObject.setColor: no object \"0x9\"",
                    "GObject.setColor: not a colour \"#RRGGBB\" or \"#AARRGGBB\": \"red\"", "GArc.setStartAngle: GRect \"0x1\" is not a GArc"}) {
                Check.that(rig.errors().contains(note), "no note " + note + " in " + rig.errors());
            }
            // Deleting twice is the program's right.
            Check.that(!rig.errors().contains("0x7") && !rig.errors().contains("0x8"), "deletions noted: " + rig.errors());
        });

        check.test("event requests send the pending events first, oldest first", () -> {
            Rig rig = new Rig();
            rig.run("GEvent.getNextEvent()");
            rig.events.post("keyTyped(\"0x1\", 5, 97, 65)");
            rig.events.post("mouseMoved(\"0x1\", 6, 1, 2)");
            rig.run("GEvent.getNextEvent()", "GEvent.getNextEvent()");
            Check.equal("result:\nevent:keyTyped(\"0x1\", 5, 97, 65)\nevent:mouseMoved(\"0x1\", 6, 1, 2)\n"
                    + "result:\nresult:\n", rig.replies(), "replies");
        });

        check.test("waiting for a click lets other events wait with it", () -> {
            Rig rig = new Rig();
            rig.events.post("keyTyped(\"0x1\", 5, 97, 65)");
            Thread waiter = new Thread(() -> rig.run("GEvent.waitForClick()"));
            waiter.start();
            waiter.join(200);
            Check.equal("", rig.replies(), "replies before the click");
            rig.events.post("actionPerformed(\"0x2\", \"OK\", 7)");
            waiter.join(5000);
            Check.equal("event:keyTyped(\"0x1\", 5, 97, 65)\nevent:actionPerformed(\"0x2\", \"OK\", 7)\nresult:\n",
                    rig.replies(), "replies");
        });

        check.test("mouse moves merge; a timer keeps at most one tick waiting, which goes with the timer", () -> {
            Rig rig = new Rig();
            rig.events.postMove("mouseMoved(\"0x1\", 1, 1, 1)");
            rig.events.postMove("mouseMoved(\"0x1\", 2, 2, 2)");
            rig.events.postMove("mouseMoved(\"0x2\", 3, 3, 3)");
            rig.events.postMove("mouseDragged(\"0x2\", 4, 4, 4)");
            rig.events.postMove("mouseDragged(\"0x2\", 5, 5, 5)");
            rig.events.post("mouseClicked(\"0x2\", 6, 5, 5)");
            rig.events.postMove("mouseMoved(\"0x2\", 7, 6, 6)");
            rig.events.postTick("0x9", "timerTicked(\"0x9\", 8)");
            rig.events.postTick("0x9", "timerTicked(\"0x9\", 9)");
            rig.events.postTick("0xa", "timerTicked(\"0xa\", 10)");
            rig.events.postTick("0xa1", "timerTicked(\"0xa1\", 11)");
            rig.events.dropTicks("0xa");
            rig.run("GEvent.getNextEvent()");
            rig.events.postTick("0x9", "timerTicked(\"0x9\", 12)");
            rig.run("GEvent.getNextEvent()");
            Check.equal(String.join("\n", "event:mouseMoved(\"0x1\", 2, 2, 2)", "event:mouseMoved(\"0x2\", 3, 3, 3)",
                    "event:mouseDragged(\"0x2\", 5, 5, 5)", "event:mouseClicked(\"0x2\", 6, 5, 5)",
                    "event:mouseMoved(\"0x2\", 7, 6, 6)", "event:timerTicked(\"0x9\", 8)",
                    "event:timerTicked(\"0xa1\", 11)", "result:", "event:timerTicked(\"0x9\", 12)", "result:", ""),
                    rig.replies(), "replies");
        });

        Object[][] numbers = {
            {0.0, "0"}, {-0.0, "0"}, {12.0, "12"}, {-5.0, "-5"}, {12.5, "12.5"}, {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"},
            {1e20, "100000000000000000000"}, {1.5e-7, "0.00000015"}, {38.861328125, "38.861328125"},
        };
        check.test("numbers are written plainly and read back exactly", () -> {
            for (Object[] row : numbers) {
                Check.equal(row[1], Wire.number((Double) row[0]), "number " + row[0]);
                Check.equal(Math.abs((Double) row[0]), Math.abs(Double.parseDouble(Wire.number((Double) row[0]))),
                        "read back " + row[0]);
            }
        });

        check.test("texts in event lines are quoted as the program's scanner reads them", () -> {
            Check.equal("\"say \\\"hi\\\", \\\\ (x)\\n\u00c3\u00a9\"", Wire.quoted("say \"hi\", \\ (x)\n\u00c3\u00a9"), "quoted");
        });

        Object[][] fonts = {
            {"Serif-bold-20", "Serif", java.awt.Font.BOLD, 20f},
            {"Courier New-italic-16.5", "Courier New", java.awt.Font.ITALIC, 16.5f},
            {"Monospaced-BOLDITALIC-9", "Monospaced", java.awt.Font.BOLD | java.awt.Font.ITALIC, 9f},
            {"SansSerif-18", "SansSerif", java.awt.Font.PLAIN, 18f},
            {"Serif-bold", "Serif", java.awt.Font.BOLD, 12f},
            {"*-*-30", "SansSerif", java.awt.Font.PLAIN, 30f},
            {"Dialog-plain-0", "Dialog", java.awt.Font.PLAIN, 12f},
            {"", "SansSerif", java.awt.Font.PLAIN, 12f},
        };
        check.test("fonts are family-style-size", () -> {
            for (Object[] row : fonts) {
                java.awt.Font font = Style.font((String) row[0]);
                Check.equal(List.of(row[1], row[2], row[3]), List.of(font.getName(), font.getStyle(), font.getSize2D()),
                        "font " + row[0]);
            }
        });

        check.test("a pause answers ok once its time has passed", () -> {
            long start = System.nanoTime();
            Rig rig = new Rig().run("GTimer.pause(150)", "GTimer.pause(-5)");
            long millis = (System.nanoTime() - start) / 1_000_000;
            Check.equal("result:ok\nresult:ok\n", rig.replies(), "replies");
            Check.that(millis >= 150, "waited only " + millis + " ms");
        });

        check.test("the end of the command stream gives up a waiting request and ends the run", () -> {
            Rig rig = new Rig();
            byte[] commands = "QOBConsole.print(\"a\")\nGEvent.waitForEvent()\n".getBytes(StandardCharsets.ISO_8859_1);
            AtomicReference<Throwable> failure = new AtomicReference<>();
            Thread run = new Thread(() -> {
                try {
                    new Backend(rig.dispatcher, rig.console, () -> rig.console.calls.add("graphics ended")).run(new ByteArrayInputStream(commands));
                } catch (Throwable t) {
                    failure.set(t);
                }
            });
            run.start();
            run.join(5000);
            Check.that(!run.isAlive(), "the run did not end");
            Check.equal(null, failure.get(), "failure");
            List<String> calls = rig.console.calls();
            Check.that(calls.contains("print a"), "printed: " + calls);
            Check.equal(List.of("graphics ended", "ended"), calls.subList(calls.size() - 2, calls.size()), "last calls");
            Check.equal("", rig.replies(), "replies");
        });

        check.test("lines read ahead in bulk are carried out in order, and a question is answered before the rest of a cut line comes", () -> {
            Rig rig = new Rig();
            PipedOutputStream program = new PipedOutputStream();
            PipedInputStream commands = new PipedInputStream(program, 1 << 20);
            Thread run = new Thread(() -> new Backend(rig.dispatcher, rig.console, () -> { }).run(commands));
            run.start();
            StringBuilder sent = new StringBuilder();
            for (int i = 0; i < 1000; i++) sent.append("QOBConsole.print(\"").append(i).append("\")\n");
            program.write((sent + "GTimer.pause(1)\nQOBConsole.pri").getBytes(StandardCharsets.ISO_8859_1));
            program.flush();
            long end = System.nanoTime() + 5_000_000_000L;
            while (rig.replies().isEmpty() && System.nanoTime() < end) Thread.sleep(5);
            Check.equal("result:ok\n", rig.replies(), "the pause, answered while its next line is cut");
            program.write("nt(\"last\")\n".getBytes(StandardCharsets.ISO_8859_1));
            program.close();
            run.join(5000);
            Check.that(!run.isAlive(), "the run did not end");
            List<String> expected = new ArrayList<>();
            for (int i = 0; i < 1000; i++) expected.add("print " + i);
            expected.add("print last");
            List<String> printed = new ArrayList<>(rig.console.calls());
            printed.removeIf(call -> !call.startsWith("print "));
            Check.equal(expected, printed, "prints");
        });

        check.test("lines parsed ahead give the replies, warnings and console calls of lines carried out one by one", () -> {
            String[] lines = {
                "GCompound.create(\"wc\")", "GWindow.create(\"w\", 200, 100, \"wc\")",
                "GOval.create(\"a\", 10, 10)", "GCompound.add(\"wc\", \"a\")", "GObject.setLocation(\"a\", 5, 6)",
                "GObject.setColor(\"nothing\", \"#FF0000\")", "GObject.setLocation(\"a\", five, 6)",
                "QOBConsole.print(\"between\")", "GLabel.getFontAscent(\"a\")", "no.such(1)",
                "GObject.setFilled(\"a\", maybe)", "GLabel.getGLabelBounds(\"x\"", "GObject.setFilled(\"a\", true)",
                "GLabel.create(\"l\", \"hi\")", "GLabel.getFontDescent(\"l\")", "QOBConsole.println()",
            };
            Rig one = new Rig().run(lines);
            Rig ahead = new Rig();
            byte[] commands = (String.join("\n", lines) + "\n").getBytes(StandardCharsets.ISO_8859_1);
            PrintStream saved = System.err;
            System.setErr(new PrintStream(ahead.errors, true, StandardCharsets.ISO_8859_1));
            try {
                new Backend(ahead.dispatcher, ahead.console, () -> { }).run(new ByteArrayInputStream(commands));
            } finally {
                System.setErr(saved);
            }
            Check.equal(one.replies(), ahead.replies(), "replies");
            Check.equal(one.errors(), ahead.errors(), "warnings");
            Check.that(one.errors().split("\n").length == 6, "six warnings: " + one.errors());
            List<String> aheadCalls = new ArrayList<>(ahead.console.calls());
            aheadCalls.removeIf(call -> call.equals("flush") || call.equals("ended"));
            List<String> oneCalls = new ArrayList<>(one.console.calls());
            oneCalls.removeIf(call -> call.equals("flush"));
            Check.equal(oneCalls, aheadCalls, "console calls");
            Check.equal(5.0, ahead.scene.item("a").x, "the oval's x");
        });

        check.test("a reply text never breaks the line framing", () -> {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            new Protocol(out).result("two\nlines");
            Check.equal("result:two lines\n", out.toString(StandardCharsets.ISO_8859_1), "reply");
        });

        Object[][] lineCases = {
            {"", List.of()},
            {"a\nb", List.of("a", "b")},
            {"a\r\n\n\n", List.of("a\r", "", "")},
            {"\u00ff\u0000x\n", List.of("\u00ff\u0000x")},
            {"x".repeat(200_000) + "\ny", List.of("x".repeat(200_000), "y")},
        };
        for (Object[] row : lineCases) {
            String input = (String) row[0];
            check.test("lines of " + input.length() + " bytes", () -> {
                LineReader reader = new LineReader(new ByteArrayInputStream(Bytes.of(input)));
                List<String> lines = new ArrayList<>();
                for (String line; (line = reader.readLine()) != null; ) lines.add(line);
                Check.equal(row[1], lines, "lines");
            });
        }

        // Bytes of a print: how many form whole characters.
        int[][] utf8Cases = {
            {'a', 'b', 2}, {0xC3, 0xA9, 2}, {'a', 0xC3, 1}, {0xE2, 0x82, 0}, {0xE2, 0x82, 0xAC, 3},
            {0xF0, 0x9F, 0x98, 0}, {0xF0, 0x9F, 0x98, 0x80, 4}, {0x80, 0x80, 2}, {0xFF, 1}, {'a', 0xFF, 2},
        };
        check.test("whole UTF-8 characters", () -> {
            for (int[] row : utf8Cases) {
                byte[] bytes = new byte[row.length - 1];
                for (int i = 0; i < bytes.length; i++) bytes[i] = (byte) row[i];
                Check.equal(row[row.length - 1], Bytes.wholeUtf8(bytes, bytes.length), "whole of " + bytes.length);
            }
        });

        Object[][] modes = {
            {"terminal", true, ConsoleMode.TERMINAL}, {"window", false, ConsoleMode.WINDOW},
            {null, true, ConsoleMode.WINDOW}, {null, false, ConsoleMode.TERMINAL},
            {"", true, ConsoleMode.WINDOW}, {"Terminal", true, ConsoleMode.TERMINAL}, {"tty", false, ConsoleMode.TERMINAL},
        };
        check.test("console mode", () -> {
            for (Object[] row : modes) {
                Check.equal(row[2], ConsoleMode.choose((String) row[0], (Boolean) row[1]), row[0] + ", " + row[1]);
            }
        });

        check.test("a local display is taken as there when its server is alive and its socket in place", () -> {
            Path tmp = Check.temporaryFolder("qob-display");
            Path proc = Path.of("/proc");
            long alive = ProcessHandle.current().pid();
            Files.createDirectories(tmp.resolve(".X11-unix"));
            // No server listens on any of these sockets: a true answer cannot come from a connection.
            Object[][] servers = {
                {"5", alive + "\n", true, true}, {"6", "   " + alive + "\n", true, true},
                {"7", alive + "\n", false, false}, {"8", "-1\n", true, false}, {"9", "not a number", true, false},
                {"10", null, true, false}, {"11", Long.toString(Long.MAX_VALUE), true, false},
            };
            for (Object[] row : servers) {
                if (row[1] != null) Files.writeString(tmp.resolve(".X" + row[0] + "-lock"), (String) row[1]);
                if ((Boolean) row[2]) Files.createFile(tmp.resolve(".X11-unix/X" + row[0]));
                Check.equal(row[3], Display.reachable(":" + row[0] + ".0", tmp, proc), "display :" + row[0]);
            }
            Check.equal(false, Display.reachable("no colon", tmp, proc), "no colon");
            Check.equal(false, Display.reachable(":x", tmp, proc), "no number");
        });

        System.exit(check.finish());
    }
}
