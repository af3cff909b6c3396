package qob;

import java.io.ByteArrayInputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.FileTime;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import javax.sound.sampled.AudioFileFormat;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;

/** qob.jar without a display: timers, sounds, the file dialog and the screen. */
public final class RequestsTest {
    private static final String LAUNCH = "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>/dev/null";

    public static void main(String[] args) throws Exception {
        String jar = args[0];
        Path dir = Check.temporaryFolder("qob-requests");
        Check check = new Check();

        check.test("a timer ticks at its delay in milliseconds, stamped with the time", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of(), LAUNCH);
            backEnd.send("GTimer.create(\"0x7f10\", 40)", "GTimer.startTimer(\"0x7f10\")",
                    "GTimer.startTimer(\"0x7f10\")");
            long start = System.currentTimeMillis();
            List<String> ticks = new ArrayList<>();
            while (ticks.size() < 6) {
                backEnd.send("GEvent.waitForEvent()");
                ticks.addAll(untilResult(backEnd));
            }
            long elapsed = System.currentTimeMillis() - start;
            Check.that(elapsed >= 200 && elapsed < 3000, "6 ticks of 40 ms in " + elapsed + " ms");
            for (String tick : ticks) {
                Check.that(tick.startsWith("event:timerTicked(\"0x7f10\", ") && tick.endsWith(")"), tick);
                long time = Long.parseLong(tick.substring(tick.indexOf(", ") + 2, tick.length() - 1));
                Check.that(time >= start - 1000 && time <= System.currentTimeMillis(), "time " + time);
            }
            backEnd.send("GTimer.stopTimer(\"0x7f10\")", "GEvent.getNextEvent()");
            untilResult(backEnd);
            backEnd.send("GTimer.pause(150)", "GEvent.getNextEvent()");
            Check.equal("result:ok", backEnd.reply(), "pause");
            Check.equal(List.of(), untilResult(backEnd), "ticks after the stop");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("", backEnd.errors(), "errors");
        });

        check.test("ticks the program has not asked for do not pile up, and die with their timer", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of(), LAUNCH);
            backEnd.send("GTimer.create(\"t1\", 5)", "GTimer.startTimer(\"t1\")", "GTimer.create(\"t2\", 5)",
                    "GTimer.startTimer(\"t2\")", "GTimer.pause(200)", "GEvent.getNextEvent()");
            Check.equal("result:ok", backEnd.reply(), "pause");
            List<String> waiting = untilResult(backEnd);
            Check.equal(2, waiting.size(), "one tick of each timer: " + waiting);
            backEnd.send("GTimer.pause(100)", "GTimer.deleteTimer(\"t1\")", "GTimer.deleteTimer(\"t1\")",
                    "GTimer.stopTimer(\"t2\")", "GEvent.getNextEvent()", "GTimer.startTimer(\"t1\")");
            Check.equal("result:ok", backEnd.reply(), "pause");
            List<String> left = untilResult(backEnd);
            Check.that(left.size() == 1 && left.get(0).startsWith("event:timerTicked(\"t2\""), "left: " + left);
            Check.equal(0, backEnd.finish(), "exit status");
            Check.that(backEnd.errors().contains("GTimer.startTimer: no timer \"t1\""), "errors: " + backEnd.errors());
        });

        check.test("sounds: WAV, AIFF and AU files load and play (silently without a device)", () -> {
            List<String> lines = new ArrayList<>();
            Object[][] files = {{"beep.wav", AudioFileFormat.Type.WAVE}, {"beep.aiff", AudioFileFormat.Type.AIFF},
                {"beep.au", AudioFileFormat.Type.AU}};
            for (Object[] f : files) {
                Path file = dir.resolve((String) f[0]);
                writeBeep(file, (AudioFileFormat.Type) f[1]);
                lines.add("Sound.create(\"s" + f[1] + "\", \"" + file + "\")");
            }
            Path text = Files.writeString(dir.resolve("notes.wav"), "not a sound at all, just a few words");
            lines.add("Sound.create(\"s1\", \"missing.wav\")");
            lines.add("Sound.create(\"s2\", \"" + text + "\")");
            for (String command : new String[] {"Sound.play", "startSound", "stopSound", "Sound.delete"}) {
                lines.add(command + "(\"sWAVE\")");
            }
            lines.add("Sound.play(\"s1\")");
            lines.add("GTimer.pause(100)");
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of(), LAUNCH);
            backEnd.send(lines.toArray(new String[0]));
            for (Object[] f : files) Check.equal("result:ok", backEnd.reply(), (String) f[0]);
            Check.equal("result:Sound.create: cannot read \"missing.wav\": no such file", backEnd.reply(), "missing");
            Check.equal("result:Sound.create: cannot read \"" + text + "\": not a WAV, AIFF or AU file of a known kind",
                    backEnd.reply(), "not a sound");
            Check.equal("result:ok", backEnd.reply(), "pause");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("", backEnd.errors(), "errors");
        });

        check.test("without a display: no file is chosen, the screen has a fixed size", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of(), LAUNCH);
            backEnd.send("File.openFileDialog(\"Open \"it\", now\", \"load\", \"" + dir + "\")",
                    "GWindow.getScreenWidth()", "GWindow.getScreenHeight()");
            Check.equal("result:", backEnd.reply(), "dialog");
            Check.equal("result:1280", backEnd.reply(), "width");
            Check.equal("result:1024", backEnd.reply(), "height");
            Check.equal(0, backEnd.finish(), "exit status");
        });

        check.test("a console program's commands load nothing of the windowing toolkit", () -> {
            Path loaded = dir.resolve("classes.txt");
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("QOBCONSOLE", "terminal"),
                    "exec \"$0\" -Xlog:class+load=info:file=\"$2\" -jar \"$1\" kings-test 3</dev/null 4>/dev/null",
                    loaded.toString());
            backEnd.send("QOBConsole.print(\"hello\")", "QOBConsole.println()", "GTimer.pause(1)",
                    "GWindow.getScreenWidth()", "GEvent.getNextEvent()");
            Check.equal("result:ok", backEnd.reply(), "pause");
            Check.equal("result:1280", backEnd.reply(), "width");
            Check.equal("result:no events", backEnd.reply(), "events");
            Check.equal(0, backEnd.finish(), "exit status");
            List<String> toolkit = new ArrayList<>();
            for (String line : Files.readAllLines(loaded)) {
                if (line.contains(" java.awt.Toolkit ") || line.contains(" sun.awt.") || line.contains(" javax.swing.")) {
                    toolkit.add(line);
                }
            }
            Check.equal(List.of(), toolkit, "toolkit classes");
        });

        // The options programs start the back end with when its class-data archive is there.
        String withArchive = "cd \"$(dirname \"$1\")\" && exec \"$0\" -XX:SharedArchiveFile=\"$2\""
                + " -Xlog:disable -Xlog:all=warning,cds*=off:stderr";
        check.test("the build's class-data archive fits its qob.jar", () -> {
            // Refused, the archive would end the run here instead of being passed over.
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of(),
                    withArchive + " -Xshare:on -jar \"$1\" kings-test 3</dev/null 4>/dev/null", "qob.jsa");
            backEnd.send("GWindow.getScreenWidth()");
            Check.equal("result:1280", backEnd.reply(), "width");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("", backEnd.errors(), "errors");
        });

        check.test("an archive that no longer fits its qob.jar is passed over without a word on the reply pipe", () -> {
            Path stale = Files.createDirectories(dir.resolve("stale"));
            Path jarFile = Path.of(jar);
            Files.copy(jarFile, stale.resolve("qob.jar"));
            Files.copy(jarFile.resolveSibling("qob.jsa"), stale.resolve("qob.jsa"));
            // A rebuilt archive of the same size: the JVM tells the two apart by their time.
            Files.setLastModifiedTime(stale.resolve("qob.jar"), FileTime.fromMillis(0));
            BackEndProcess backEnd = new BackEndProcess(stale.resolve("qob.jar").toString(), Map.of(),
                    withArchive + " -jar \"$1\" kings-test 3</dev/null 4>/dev/null", "qob.jsa");
            backEnd.send("GWindow.getScreenWidth()");
            Check.equal("result:1280", backEnd.reply(), "first reply");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("", backEnd.errors(), "errors");
        });

        System.exit(check.finish());
    }

    /** The event lines before the next result, which must be empty. */
    static List<String> untilResult(BackEndProcess backEnd) throws InterruptedException {
        List<String> events = new ArrayList<>();
        for (String line; !(line = backEnd.reply()).startsWith("result:"); ) events.add(line);
        return events;
    }

    /** A twentieth of a second of a tone, 16-bit mono at 8000 samples a second. */
    static void writeBeep(Path file, AudioFileFormat.Type type) throws Exception {
        AudioFormat format = new AudioFormat(8000, 16, 1, true, false);
        byte[] samples = new byte[800];
        for (int i = 0; i < 400; i++) {
            short v = (short) (8000 * Math.sin(i * 2 * Math.PI * 440 / 8000));
            samples[2 * i] = (byte) v;
            samples[2 * i + 1] = (byte) (v >> 8);
        }
        AudioInputStream in = new AudioInputStream(new ByteArrayInputStream(samples), format, 400);
        AudioSystem.write(in, type, file.toFile());
    }
}
