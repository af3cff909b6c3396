package qob;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Map;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;

/**
 * qob.jar in terminal mode, end to end: the program keeps its own standard streams,
 * so the back end has no console of its own and never touches the program's.
 */
public final class TerminalModeTest {
    private static final Map<String, String> TERMINAL = Map.of("QOBCONSOLE", "terminal");

    public static void main(String[] args) throws Exception {
        String jar = args[0];
        Path dir = Check.temporaryFolder("qob-terminal");
        Path out = dir.resolve("out.txt");
        Check check = new Check();

        check.test("descriptors it did not ask for are left alone", () -> {
            // The JVM's own files may sit on 3 and 4 too: the archive must come out untouched.
            byte[] archive = Files.readAllBytes(Path.of(jar));
            Files.writeString(out, "kept\n");
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL,
                    "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>>\"$2\"", out.toString());
            backEnd.send("GWindow.getScreenWidth()");
            Check.equal("result:1280", backEnd.reply(), "screen width");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("kept\n", Files.readString(out), "descriptor 4");
            Check.that(Arrays.equals(archive, Files.readAllBytes(Path.of(jar))), "the archive was changed");
            Check.equal("", backEnd.errors(), "errors");
        });

        check.test("console commands that come anyway go to standard error; input has ended", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL, "exec " + BackEndProcess.LAUNCH);
            backEnd.send("QOBConsole.print(\"hello\")", "QOBConsole.println()",
                    "QOBConsole.printError(\"Error: boom\")", "QOBConsole.getLine()", "QOBConsole.getLine()");
            Check.equal(Protocol.END_OF_INPUT, backEnd.reply(), "line request");
            Check.equal(Protocol.END_OF_INPUT, backEnd.reply(), "the next one");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("hello\nError: boom\n", backEnd.errors(), "standard error");
        });

        check.test("a console window asked for where none can open: standard error, with a word", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("QOBCONSOLE", "window"),
                    "exec " + BackEndProcess.LAUNCH);
            backEnd.send("QOBConsole.print(\"still here\")", "QOBConsole.println()");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.that(backEnd.errors().contains("cannot open the console window"), "warning: " + backEnd.errors());
            Check.that(backEnd.errors().endsWith("still here\n"), "console text: " + backEnd.errors());
        });

        check.test("the replies end once the last command is carried out", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL, "exec " + BackEndProcess.LAUNCH);
            for (int i = 1; i <= 20_000; i++) backEnd.send("GRect.create(\"0x" + Integer.toHexString(i) + "\", 1, 2)");
            backEnd.send("GWindow.getScreenWidth()");
            Check.equal("result:1280", backEnd.reply(), "screen width");
            backEnd.endCommands();
            Check.equal(Protocol.DONE, backEnd.reply(), "after the last command");
            Check.equal(null, backEnd.reply(), "after its last word");
            Check.equal(0, backEnd.finish(), "exit status");
        });

        check.test("other questions are answered; unknown commands only reported", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL, "exec " + BackEndProcess.LAUNCH);
            backEnd.send("Nonsense()", "GWindow.getScreenWidth()", "GTimer.pause(20)", "GEvent.getNextEvent()");
            Check.equal("result:1280", backEnd.reply(), "screen width");
            Check.equal("result:ok", backEnd.reply(), "pause");
            // Without a display, a script or a timer, no event can ever come, and the answer says so.
            Check.equal("result:no events", backEnd.reply(), "events");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("qob: unknown command: Nonsense()\n", backEnd.errors(), "errors");
        });

        check.test("while a command takes its time the program waits instead of the backlog growing", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL, "exec " + BackEndProcess.LAUNCH);
            backEnd.send("GTimer.pause(3000)");
            // Far more than the pipe and the backlog hold together.
            CompletableFuture<Void> flood = CompletableFuture.runAsync(() -> {
                try {
                    for (int i = 0; i < 200_000; i++) backEnd.send("GRect.create(\"0x8b30\", 1, 2)");
                } catch (java.io.IOException e) {
                    throw new IllegalStateException(e);
                }
            });
            Thread.sleep(1000);
            Check.that(!flood.isDone(), "every command was taken in while the pause ran");
            Check.equal("result:ok", backEnd.reply(), "pause");
            flood.get(60, TimeUnit.SECONDS);
            Check.equal(0, backEnd.finish(), "exit status");
        });

        check.test("a back end whose program has gone ends once its work stands still", () -> {
            // The program is the shell, which leaves at once; the command pipe stays open, held
            // by this test, as a back end stuck on a display would stay stuck.
            BackEndProcess backEnd = new BackEndProcess(jar, TERMINAL,
                    "exec 3<&0; " + BackEndProcess.LAUNCH + " <&3 3<&- & exec sleep 0.5");
            long start = System.nanoTime();
            Check.equal(null, backEnd.reply(), "the replies end");
            long took = (System.nanoTime() - start) / 1_000_000;
            // Two still spells of the watch and a slow start; a stuck back end would never end.
            Check.that(took < 60_000, "ended after " + took + " ms");
            Check.equal(0, backEnd.finish(), "the program's exit status");
            Check.that(backEnd.errors().contains("the program has gone and nothing moved"), "errors: " + backEnd.errors());
        });

        System.exit(check.finish());
    }
}
