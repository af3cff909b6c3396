package qob;

import java.awt.event.KeyEvent;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.math.BigDecimal;
import java.math.MathContext;
import java.math.RoundingMode;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Our half of the agreement with the program. commands.txt holds every command line
 * the program writes, as its own test checks it writes them; replies.txt every kind
 * of line we write, as the program's test checks it reads them.
 */
public final class WireTest {
    /** A number as the program's scanner reads one: no exponent. */
    private static final String PLAIN = "-?\\d+(\\.\\d+)?";

    /** The form of each answer, as the commands in commands.txt get it here without a display. */
    private static final Map<String, String> ANSWERS = Map.ofEntries(
            Map.entry("QOBConsole.getLine", "typed"),
            Map.entry("GLabel.getFontAscent", PLAIN),
            Map.entry("GLabel.getFontDescent", PLAIN),
            Map.entry("GLabel.getGLabelBounds", "GRectangle\\(" + String.join(", ", PLAIN, PLAIN, PLAIN, PLAIN)
                    + "\\)"),
            // The picture does not exist: the program raises any answer but a size.
            Map.entry("GImage.create", "GImage\\.create: cannot read .*"),
            Map.entry("GWindow.getScreenWidth", PLAIN),
            Map.entry("GWindow.getScreenHeight", PLAIN),
            Map.entry("GTimer.pause", "ok"),
            Map.entry("Sound.create", "Sound\\.create: cannot read .*"),
            Map.entry("GEvent.waitForEvent", ""),
            Map.entry("GEvent.getNextEvent", ""),
            Map.entry("GEvent.waitForClick", ""),
            Map.entry("GWindow.saveImage", "GWindow\\.saveImage: cannot write .*"),
            Map.entry("File.openFileDialog", ""),
            Map.entry("EventScript.hasConsoleLines", "false"));

    public static void main(String[] args) throws IOException {
        Path wire = Path.of(args[0]);
        Path programSources = Path.of(args[1]);
        List<String> commands = lines(wire.resolve("commands.txt"));
        Check check = new Check();

        check.test("the commands are the program's and ours, no more and no less", () -> {
            Set<String> listed = new TreeSet<>();
            for (String row : commands) listed.add(name(row.substring(row.indexOf(' ') + 1)));
            Set<String> sent = new TreeSet<>();
            sent.addAll(matches(programSources.resolve("platform.cpp"), "Command\\(\"([^\"(]+)\\(\""));
            sent.addAll(matches(programSources.resolve("console.cpp"), "\"(QOBConsole\\.\\w+)\\("));
            sent.addAll(matches(programSources.resolve("pipe.cpp"), "\"(QOBConsole\\.\\w+)\\("));
            Check.that(!sent.isEmpty(), "no commands found in " + programSources);
            sameNames(listed, sent, "sent by the program");
            sameNames(listed, Vocabulary.byName().keySet(), "known to us");
        });

        check.test("every command line parses by its signature and gets the answer the program waits for", () -> {
            ByteArrayOutputStream replies = new ByteArrayOutputStream();
            Protocol protocol = new Protocol(replies);
            FakeConsole console = new FakeConsole();
            PendingEvents events = new PendingEvents();
            Scene scene = new Scene(protocol, events, new Snapshots(null, "wire"), "wire", false);
            Dispatcher dispatcher = Main.commands(protocol, console, events, scene);
            CommandParser parser = new CommandParser(Vocabulary.byName());
            ByteArrayOutputStream errors = new ByteArrayOutputStream();
            PrintStream savedErr = System.err;
            System.setErr(new PrintStream(errors, true, StandardCharsets.ISO_8859_1));
            try {
                for (String row : commands) {
                    String answer = row.substring(0, row.indexOf(' '));
                    String line = row.substring(row.indexOf(' ') + 1);
                    Command command = parser.parse(line);
                    Check.equal(line, written(command), "the line as read back");
                    Check.equal(answer, command.signature.answer.name().toLowerCase(Locale.ROOT), "answer of " + line);

                    // What the waits wait for.
                    if (line.startsWith("GEvent.wait")) {
                        events.post(EventLines.mouse(EventLines.MOUSE_CLICKED, "0x9000", 1, 2, 3));
                    }
                    if (line.startsWith("QOBConsole.getLine")) console.lines.add("typed");
                    replies.reset();
                    dispatcher.dispatch(line);
                    List<String> results = new ArrayList<>();
                    for (String reply : replies.toString(StandardCharsets.ISO_8859_1).split("\n", -1)) {
                        if (reply.startsWith("result:")) results.add(reply.substring(7));
                        else if (!reply.isEmpty()) {
                            Check.that(reply.startsWith("event:") && line.startsWith("GEvent."), line + ": " + reply);
                        }
                    }
                    Check.equal(answer.equals("none") ? 0 : 1, results.size(), "results for " + line);
                    if (!results.isEmpty()) {
                        String form = ANSWERS.get(command.name());
                        Check.that(form != null && results.get(0).matches(form),
                                line + " answered \"" + results.get(0) + "\"");
                    }
                }
            } finally {
                System.setErr(savedErr);
            }
            Check.equal("", errors.toString(StandardCharsets.ISO_8859_1), "diagnostics");
        });

        check.test("every kind of reply line, as the program's test reads it", () -> {
            List<String> expected = lines(wire.resolve("replies.txt"));
            List<String> written = replies();
            for (int i = 0; i < Math.max(expected.size(), written.size()); i++) {
                Check.equal(i < expected.size() ? expected.get(i) : null, i < written.size() ? written.get(i) : null,
                        "replies.txt line " + (i + 1));
            }
        });

        System.exit(check.finish());
    }

    /** What we write, through the writer of the reply stream, for replies.txt. */
    private static List<String> replies() {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        Protocol protocol = new Protocol(out);
        String w = "0x8b30";
        long t = 1712345678901L;
        protocol.event(EventLines.mouse(EventLines.MOUSE_PRESSED, w, t, 0, 0));
        protocol.event(EventLines.mouse(EventLines.MOUSE_RELEASED, w, t + 1, 639, 479));
        protocol.event(EventLines.mouse(EventLines.MOUSE_CLICKED, w, t + 2, 10, 20));
        protocol.event(EventLines.mouse(EventLines.MOUSE_MOVED, w, Long.MAX_VALUE, Integer.MIN_VALUE,
                Integer.MAX_VALUE));
        protocol.event(EventLines.mouse(EventLines.MOUSE_DRAGGED, w, t + 3, -5, -12));
        char none = KeyEvent.CHAR_UNDEFINED;
        Object[][] presses = {
            {'\u001b', KeyEvent.VK_ESCAPE}, {'\b', KeyEvent.VK_BACK_SPACE}, {'\u007f', KeyEvent.VK_DELETE},
            {'\t', KeyEvent.VK_TAB}, {none, KeyEvent.VK_CLEAR}, {'\n', KeyEvent.VK_ENTER},
            {none, KeyEvent.VK_UP}, {none, KeyEvent.VK_DOWN}, {none, KeyEvent.VK_LEFT}, {none, KeyEvent.VK_RIGHT},
            {none, KeyEvent.VK_HELP}, {none, KeyEvent.VK_HOME}, {none, KeyEvent.VK_PAGE_UP},
            {none, KeyEvent.VK_PAGE_DOWN}, {none, KeyEvent.VK_END}, {none, KeyEvent.VK_F1}, {none, KeyEvent.VK_F12},
            // Modifier keys arrive as keys of their own.
            {none, KeyEvent.VK_SHIFT}, {none, KeyEvent.VK_CONTROL}, {none, KeyEvent.VK_ALT},
            {none, KeyEvent.VK_META}, {none, KeyEvent.VK_ALT_GRAPH}, {none, KeyEvent.VK_CAPS_LOCK},
        };
        for (Object[] key : presses) {
            protocol.event(EventLines.key(EventLines.KEY_PRESSED, w, t + 4, (Character) key[0], (Integer) key[1]));
        }
        protocol.event(EventLines.key(EventLines.KEY_RELEASED, w, t + 5, 'A', KeyEvent.VK_A));
        for (char typed : new char[] {'a', '\u0003', '\u00e9', '\u20ac'}) {
            protocol.event(EventLines.key(EventLines.KEY_TYPED, w, t + 6, typed, KeyEvent.VK_UNDEFINED));
        }
        protocol.event(EventLines.action("0x9c40", "say \"hi\", \\ (now)", t + 7));
        protocol.event(EventLines.action("0x9c40", Bytes.wireFromText("caf\u00e9"), t + 8));
        protocol.event(EventLines.timerTicked("0xa000", t + 9));
        protocol.event(EventLines.windowResized(w, t + 10));
        protocol.event(EventLines.windowClosed("0x7ff0", t + 11));
        protocol.event(EventLines.LAST_WINDOW_CLOSED);

        for (double n : new double[] {1280, 11.138671875, 1.0 / 3, -1.5e-7, 1e20}) protocol.result(Wire.number(n));
        protocol.result(Wire.rectangle(-5, -11.138671875, 57.5, 14.2734375));
        protocol.result(Wire.rectangle(0, -1.5e-7, 123456789.125, 0));
        protocol.result(Wire.dimension(64, 48));
        protocol.result("ok");
        protocol.result("");
        protocol.endOfInput();
        return List.of(out.toString(StandardCharsets.ISO_8859_1).split("\n"));
    }

    /** The line as the program writes it: the C stream format for reals, texts unescaped. */
    private static String written(Command command) {
        StringBuilder out = new StringBuilder(command.name()).append('(');
        List<Object> values = command.values();
        for (int i = 0; i < values.size(); i++) {
            if (i > 0) out.append(", ");
            switch (command.signature.kinds.get(i)) {
                case ID: case TEXT: out.append('"').append(values.get(i)).append('"'); break;
                case REAL: out.append(shortG((Double) values.get(i))); break;
                case FLAG: out.append(values.get(i)); break;
            }
        }
        return out.append(')').toString();
    }

    /** printf's "%g": six significant digits, no trailing zeros, an exponent of two digits or more. */
    private static String shortG(double v) {
        if (Double.isNaN(v)) return "nan";
        if (Double.isInfinite(v)) return v > 0 ? "inf" : "-inf";
        if (v == 0) return 1 / v < 0 ? "-0" : "0";
        BigDecimal rounded = new BigDecimal(v).round(new MathContext(6, RoundingMode.HALF_EVEN));
        int exponent = rounded.precision() - rounded.scale() - 1;
        if (exponent >= -4 && exponent < 6) return rounded.stripTrailingZeros().toPlainString();
        String mantissa = rounded.movePointLeft(exponent).stripTrailingZeros().toPlainString();
        return String.format("%se%c%02d", mantissa, exponent < 0 ? '-' : '+', Math.abs(exponent));
    }

    private static void sameNames(Set<String> listed, Set<String> other, String what) {
        Set<String> missing = new TreeSet<>(other);
        missing.removeAll(listed);
        Set<String> extra = new TreeSet<>(listed);
        extra.removeAll(other);
        Check.that(missing.isEmpty() && extra.isEmpty(),
                "commands " + what + " but not in commands.txt: " + missing + "; the other way round: " + extra);
    }

    private static String name(String line) {
        return line.substring(0, line.indexOf('('));
    }

    private static Set<String> matches(Path source, String regex) throws IOException {
        Set<String> found = new TreeSet<>();
        Matcher m = Pattern.compile(regex).matcher(Files.readString(source, StandardCharsets.ISO_8859_1));
        while (m.find()) found.add(m.group(1));
        return found;
    }

    /** The lines of a wire file, bytes as chars, without its comments. */
    private static List<String> lines(Path file) throws IOException {
        List<String> lines = new ArrayList<>();
        for (String line : Files.readAllLines(file, StandardCharsets.ISO_8859_1)) {
            if (!line.isEmpty() && !line.startsWith("#")) lines.add(line);
        }
        return lines;
    }
}
