package qob;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Map;
import java.util.concurrent.atomic.AtomicBoolean;

/** qob.jar in terminal mode, end to end: commands in, replies out, the console on descriptors 3 and 4. */
public final class TerminalModeTest {
    private static final Map<String, String> TERMINAL = Map.of("QOBCONSOLE", "terminal");
    private static final String FILES = "exec " + BackEndProcess.LAUNCH + " 3<\"$2\" 4>>\"$3\"";

    public static void main(String[] args) throws Exception {
        String jar = args[0];
        Path dir = Files.createTempDirectory("qob-terminal");
        Path in = dir.resolve("in.txt");
        Path out = dir.resolve("out.txt");
        Check check = new Check();

        check.test("console text and typed lines go through descriptors 4 and 3", () -> {
            Files.writeString(out, "kept\n");
            Files.writeString(in, "first line\r\nsecond\n\nlast without newline");
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL, FILES, in.toString(), out.toString());
            backEnd.send("QOBConsole.print(\"Name? \")", "QOBConsole.getLine()");
            Check.equal("result:first line", backEnd.reply(), "first line");
            Check.equal("kept\nName? ", Files.readString(out), "prompt shown before the line is read");
            backEnd.send("QOBConsole.print(\"say \"hi\", (twice) \u00c3\u00a9\u00ff\")", "QOBConsole.println()");
            for (String line : new String[] {"second", "", "last without newline"}) {
                backEnd.send("QOBConsole.getLine()");
                Check.equal("result:" + line, backEnd.reply(), "line");
            }
            backEnd.send("QOBConsole.getLine()");
            Check.equal("event:lastWindowClosed", backEnd.reply(), "at the end of input");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("kept\nName? say \"hi\", (twice) \u00c3\u00a9\u00ff\n",
                    new String(Files.readAllBytes(out), StandardCharsets.ISO_8859_1), "console text");
            Check.equal("", backEnd.errors(), "errors");
        });

        check.test("a long output arrives whole", () -> {
            Files.writeString(out, "");
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL,
                    "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>>\"$2\"", out.toString());
            StringBuilder expected = new StringBuilder();
            for (int i = 1; i <= 100_000; i++) {
                backEnd.send("QOBConsole.print(\"Tournament graph of size " + i + ": PASSED\")", "QOBConsole.println()");
                expected.append("Tournament graph of size ").append(i).append(": PASSED\n");
            }
            Check.equal(0, backEnd.finish(), "exit status");
            Check.that(expected.toString().equals(Files.readString(out)), "the output differs");
        });

        check.test("the replies end once the last command is carried out and its text is out", () -> {
            Files.writeString(out, "");
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL,
                    "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>>\"$2\"", out.toString());
            StringBuilder expected = new StringBuilder();
            for (int i = 1; i <= 20_000; i++) {
                backEnd.send("QOBConsole.print(\"line " + i + "\")", "QOBConsole.println()");
                expected.append("line ").append(i).append('\n');
            }
            backEnd.send("GWindow.getScreenWidth()");
            Check.equal("result:1280", backEnd.reply(), "screen width");
            backEnd.endCommands();
            Check.equal(null, backEnd.reply(), "after the last command");
            // Read the moment the replies end, as the program ends then.
            Check.that(expected.toString().equals(Files.readString(out)), "console text still missing");
            Check.equal(0, backEnd.finish(), "exit status");
        });

        check.test("other questions are answered; unknown commands only reported", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL,
                    "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>/dev/null");
            backEnd.send("Nonsense()", "GWindow.getScreenWidth()", "GTimer.pause(20)", "GEvent.getNextEvent()");
            Check.equal("result:1280", backEnd.reply(), "screen width");
            Check.equal("result:ok", backEnd.reply(), "pause");
            // Without a display, a script or a timer, no event can ever come, and the answer says so.
            Check.equal("result:no events", backEnd.reply(), "events");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("qob: unknown command: Nonsense()\n", backEnd.errors(), "errors");
        });

        check.test("without descriptors 3 and 4 the console is standard error, with no input", () -> {
            // The JVM's own files then sit on 3 and 4: the archive must come out untouched.
            byte[] archive = Files.readAllBytes(Path.of(jar));
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL, "exec " + BackEndProcess.LAUNCH);
            backEnd.send("QOBConsole.print(\"hello\")", "QOBConsole.println()", "QOBConsole.getLine()");
            Check.equal("event:lastWindowClosed", backEnd.reply(), "line request");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.that(backEnd.errors().contains("hello\n"), "console text in: " + backEnd.errors());
            Check.that(backEnd.errors().contains("descriptor 4"), "a warning in: " + backEnd.errors());
            Check.that(Arrays.equals(archive, Files.readAllBytes(Path.of(jar))), "the archive was changed");
        });

        check.test("a display that cannot be reached leaves the console on the terminal", () -> {
            Files.writeString(out, "");
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("DISPLAY", ":4321"),
                    "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>>\"$2\"", out.toString());
            backEnd.send("QOBConsole.print(\"still here\")", "QOBConsole.println()");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("still here\n", Files.readString(out), "console text");
            Check.that(backEnd.errors().contains("\":4321\" cannot be reached"), "warning: " + backEnd.errors());
        });

        check.test("when the reader of the console goes away the program is ended", () -> {
            // Descriptor 4 is a pipe into head, which leaves after three bytes.
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL,
                    "exec 5>&1; " + BackEndProcess.LAUNCH + " 3</dev/null 4>&1 1>&5 5>&- | head -c 3 >/dev/null");
            AtomicBoolean replied = new AtomicBoolean();
            Thread writer = new Thread(() -> {
                try {
                    for (int i = 0; i < 20_000 && !replied.get(); i++) {
                        backEnd.send("QOBConsole.print(\"" + "x".repeat(1000) + "\")");
                    }
                } catch (java.io.IOException e) {
                    // The back end has gone; the reply check below tells.
                }
            });
            writer.start();
            String reply = backEnd.reply();
            replied.set(true);
            writer.join();
            Check.equal("event:lastWindowClosed", reply, "reply");
            backEnd.finish();
        });

        System.exit(check.finish());
    }
}
