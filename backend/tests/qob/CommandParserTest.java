package qob;

import java.util.ArrayList;
import java.util.List;
import java.util.Random;

/** The command parser over command lines as the program writes them. */
public final class CommandParserTest {
    private static final CommandParser PARSER = new CommandParser(Vocabulary.byName());

    private static final Object[][] GOOD = {
        {"QOBConsole.print(\"abc\")", List.of("abc")},
        {"QOBConsole.print(\"\")", List.of("")},
        {"QOBConsole.print(\"say \"hi\", (twice)\")", List.of("say \"hi\", (twice)")},
        {"QOBConsole.print(\"\")\")", List.of("\")")},
        {"QOBConsole.print(\"\"\")", List.of("\"")},
        {"QOBConsole.print(\"a\\nb\\\\\")", List.of("a\\nb\\\\")},
        {"QOBConsole.print(\"\u00c3\u00a9\u00ff\")", List.of("\u00c3\u00a9\u00ff")},
        {"QOBConsole.println()", List.of()},
        {"QOBConsole.setFont(\"Courier New-bold-16\")", List.of("Courier New-bold-16")},
        {"QOBConsole.setSize(500, 0.5)", List.of(500.0, 0.5)},
        {"QOBConsole.setSize(1.23457e+06, -3)", List.of(1.23457e6, -3.0)},
        {"QOBConsole.setSize(inf, -inf)", List.of(Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY)},
        {"GTimer.pause(nan)", List.of(Double.NaN)},
        {"GTimer.pause(+.5)", List.of(0.5)},
        {"GTimer.pause(7.)", List.of(7.0)},
        {"GTimer.pause(-2E-3)", List.of(-0.002)},
        {"GRect.create(\"0x8b30\", 100, 50.5)", List.of("0x8b30", 100.0, 50.5)},
        {"G3DRect.create(\"0x8b30\", 100, 50.5, true)", List.of("0x8b30", 100.0, 50.5, true)},
        {"GObject.setFilled(\"0\" ,false )", List.of("0", false)},
        {"GWindow.create(\"0x9000\", 500, 300, \"0xa010\")", List.of("0x9000", 500.0, 300.0, "0xa010")},
        {"GLabel.create(\"0x1\", \"f(x, y) = \"x\"\")", List.of("0x1", "f(x, y) = \"x\"")},
        // A text holding the very separator of two texts is still one text.
        {"GWindow.setTitle(\"0x9000\", \"a\", \"b\")", List.of("0x9000", "a\", \"b")},
        {"File.openFileDialog(\"Open \"it\", now\", \"load\", \"/tmp/a, b\")",
            List.of("Open \"it\", now", "load", "/tmp/a, b")},
        {"File.openFileDialog(\"Pick\", \"a\", \"save\", \"x\")", List.of("Pick\", \"a", "save", "x")},
        {"File.openFileDialog(\"t\", \"other\", \"p\")", List.of("t", "other", "p")},
        {"GWindow.setVisible(\"0x9000\", false)", List.of("0x9000", false)},
        {"GButton.create(\"0x2\", \"Go \"now\", (fast)\")", List.of("0x2", "Go \"now\", (fast)")},
        {"GImage.create(\"0x3\", \"pics/a, \"b\" (1).png\")", List.of("0x3", "pics/a, \"b\" (1).png")},
        {"GLabel.setFont(\"0x4\", \"Serif-bold-20\")", List.of("0x4", "Serif-bold-20")},
        {"GArc.create(\"0x5\", 80, 40.5, -45, 1e+06)", List.of("0x5", 80.0, 40.5, -45.0, 1e6)},
        {"GCompound.add(\"0xa010\", \"0x8b30\")", List.of("0xa010", "0x8b30")},
        {"GEvent.waitForEvent()", List.of()},
        {"startSound(\"0x5\")", List.of("0x5")},
    };

    private static final String[][] BAD = {
        {"Nonsense.command()", "unknown command"},
        {"QOBConsole.print", "unknown command"},
        {"qobconsole.println()", "unknown command"},
        {"QOBConsole.print(\"abc\"", "no closing parenthesis"},
        {"QOBConsole.print(abc)", "argument 1: expected a quoted text"},
        {"QOBConsole.print(\")", "argument 1: expected a quoted text"},
        {"QOBConsole.println(x)", "takes no arguments"},
        {"GRect.create(\"0x1\", 100)", "expected ',' before argument 3"},
        {"GRect.create(\"0x1\", 100, 50, 7)", "too many arguments"},
        {"GRect.create(0x1, 100, 50)", "argument 1: expected a quoted id"},
        {"GRect.create(\"0x1, 100, 50)", "argument 1: expected a quoted id"},
        {"GRect.create(\"0x1\", 100, abc)", "argument 3: expected a number, found \"abc\""},
        {"GTimer.pause(1e)", "argument 1: expected a number, found \"1e\""},
        {"GTimer.pause(0x10)", "argument 1: expected a number, found \"0x10\""},
        {"GTimer.pause(1d)", "argument 1: expected a number, found \"1d\""},
        {"GTimer.pause(.)", "argument 1: expected a number, found \".\""},
        {"GTimer.pause(-)", "argument 1: expected a number, found \"-\""},
        {"GTimer.pause(1.2.3)", "argument 1: expected a number, found \"1.2.3\""},
        {"GTimer.pause(1e+)", "argument 1: expected a number, found \"1e+\""},
        {"GTimer.pause(e5)", "argument 1: expected a number, found \"e5\""},
        {"GTimer.pause(Infinity)", "argument 1: expected a number, found \"Infinity\""},
        {"GObject.setFilled(\"0x1\", yes)", "argument 2: expected true or false, found \"yes\""},
        {"File.openFileDialog(\"only one\")", "expected 3 quoted texts"},
    };

    public static void main(String[] args) {
        Check check = new Check();
        for (Object[] row : GOOD) {
            String line = (String) row[0];
            check.test(line, () -> Check.equal(row[1], PARSER.parse(line).values(), "values"));
        }
        for (String[] row : BAD) {
            check.test(row[0], () -> {
                CommandException e = Check.raises(CommandException.class, () -> PARSER.parse(row[0]));
                Check.equal(row[1], e.getMessage(), "message");
                Check.equal(row[1].equals("unknown command"), e.isUnknownCommand(), "unknown");
            });
        }
        check.test("numbers read in place are the nearest doubles, as Java reads them", () -> {
            List<String> spellings = new ArrayList<>(List.of("0", "-0", "+0", "007", "0.1", "0.3", "-.5e-3", "5.",
                    "1e22", "1e23", "9007199254740992", "9007199254740993", "123456789012345", "1234567890123456",
                    "123456789012345678901", "0.000000000000000000000001", "1.7976931348623157e308", "1e309",
                    "4.9e-324", "1e-400", "2.2250738585072014E-308", "1e0000000000000000003"));
            Random random = new Random(15);
            for (int i = 0; i < 20_000; i++) {
                double d = i % 2 == 0 ? random.nextGaussian() * Math.pow(10, random.nextInt(30) - 15)
                        : Double.longBitsToDouble(random.nextLong());
                spellings.add(i % 3 == 0 ? Double.toString(d) : String.format("%." + (1 + i % 17) + "g", d));
            }
            for (String n : spellings) {
                if (n.contains("N") || n.contains("I")) continue;
                Check.equal(Double.doubleToRawLongBits(Double.parseDouble(n)),
                        Double.doubleToRawLongBits(CommandParser.parseReal(n)), n);
            }
        });
        check.test("texts come last in every signature", () -> Check.raises(IllegalArgumentException.class,
                () -> Signature.of("X.y", Answer.NONE, Kind.TEXT, Kind.ID)));
        check.test("every command the program waits on has a handler", () -> Check.equal(
                List.of(), List.copyOf(Main.commands(new Protocol(System.out), new FakeConsole(), new PendingEvents(),
                        new Scene(new Protocol(System.out), new PendingEvents(), new Snapshots(null, "t"), "t", false))
                        .unansweredCommands()), "unanswered"));
        System.exit(check.finish());
    }
}
