package qob;

import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.stream.Collectors;

/**
 * A script of user actions, one a line, read whole before anything is played so that
 * a mistake on line 40 is known before line 1 runs. Blank lines and lines whose first
 * character other than a blank is '#' are skipped. Texts (titles, labels, typed text,
 * console lines) are the rest of the line, blanks around them dropped.
 */
final class EventScript {
    enum Kind { PRESS, RELEASE, CLICK, DRAG, MOVE, KEY, TYPE, BUTTON, RESIZE, CLOSE, CONSOLE, WAIT, WINDOW }

    /**
     * One key as a keyboard with the common US layout sends it: a character (0 for
     * none), a key code, and whether Shift is held around it.
     */
    static final class Key {
        final char character;
        final int code;
        final boolean shifted;

        Key(char character, int code) {
            this(character, code, false);
        }

        Key(char character, int code, boolean shifted) {
            this.character = character;
            this.code = code;
            this.shifted = shifted;
        }

        /** Keys without a character (arrows, F1) give no typed event. */
        boolean types() {
            return character != 0;
        }
    }

    static final class Action {
        final Kind kind;
        /** Where it is in the file, for messages. */
        final int line;
        final int[] numbers;
        /** Text as a person wrote it; null for a window action that means the newest window. */
        final String text;
        final List<Key> keys;
        /** The run may end before it is played without that being a failure. */
        final boolean optional;

        Action(Kind kind, int line, int[] numbers, String text, List<Key> keys) {
            this(kind, line, numbers, text, keys, false);
        }

        private Action(Kind kind, int line, int[] numbers, String text, List<Key> keys, boolean optional) {
            this.kind = kind;
            this.line = line;
            this.numbers = numbers;
            this.text = text;
            this.keys = keys;
            this.optional = optional;
        }

        Action optional() {
            return new Action(kind, line, numbers, text, keys, true);
        }
    }

    /** The most times one line may repeat its action (`key Right x16`). */
    static final int MAX_REPEAT = 10_000;
    /** The most actions a script may come to, its counts included. */
    static final int MAX_ACTIONS = 1_000_000;

    /** Every bad line of a script, each with its number. */
    static final class Invalid extends Exception {
        private static final long serialVersionUID = 1L;

        Invalid(String message) {
            super(message);
        }
    }

    private static final Map<String, Key> NAMED_KEYS = Map.ofEntries(
            Map.entry("enter", new Key('\n', 10)), Map.entry("return", new Key('\n', 10)),
            Map.entry("escape", new Key('\u001b', 27)), Map.entry("esc", new Key('\u001b', 27)),
            Map.entry("tab", new Key('\t', 9)), Map.entry("backspace", new Key('\b', 8)),
            Map.entry("delete", new Key('\u007f', 127)), Map.entry("space", new Key(' ', 32)),
            Map.entry("left", new Key('\0', 37)), Map.entry("up", new Key('\0', 38)),
            Map.entry("right", new Key('\0', 39)), Map.entry("down", new Key('\0', 40)),
            Map.entry("pageup", new Key('\0', 33)), Map.entry("pagedown", new Key('\0', 34)),
            Map.entry("end", new Key('\0', 35)), Map.entry("home", new Key('\0', 36)),
            Map.entry("clear", new Key('\0', 12)), Map.entry("help", new Key('\0', 156)),
            Map.entry("shift", new Key('\0', 16)), Map.entry("control", new Key('\0', 17)),
            Map.entry("ctrl", new Key('\0', 17)), Map.entry("alt", new Key('\0', 18)));

    /** Where it came from, for messages: the file as it was named. */
    final String name;
    final List<Action> actions;
    /** The windows stay open at the end instead of being closed as a user would. */
    final boolean stay;
    /** Timers and waits run on the script's own clock instead of the wall clock. */
    final boolean scriptedTime;

    private EventScript(String name, List<Action> actions, boolean stay, boolean scriptedTime) {
        this.name = name;
        this.actions = Collections.unmodifiableList(actions);
        this.stay = stay;
        this.scriptedTime = scriptedTime;
    }

    /** The longest script read, whatever the file is: far more than a person writes. */
    static final int MAX_BYTES = 16 << 20;

    /**
     * The script that QOBEVENTS names, or null when it names none. A program reads its
     * script once, before its Main, and hands us the text on the descriptor that
     * QOBEVENTSFD names, so a pipe or a FIFO is read by one side only and both sides
     * see the same lines.
     */
    static EventScript fromEnvironment() throws Invalid {
        String file = System.getenv("QOBEVENTS");
        if (file == null || file.isEmpty()) return null;
        String handed = System.getenv("QOBEVENTSFD");
        if (handed != null && !handed.isEmpty()) return read(file, "/dev/fd/" + handed);
        return read(file, file);
    }

    static EventScript read(String file) throws Invalid {
        return read(file, file);
    }

    /** The script named {@code name}, read from {@code path}. */
    private static EventScript read(String name, String path) throws Invalid {
        byte[] bytes;
        try (InputStream in = Files.newInputStream(Path.of(path))) {
            bytes = in.readNBytes(MAX_BYTES + 1);
        } catch (IOException | RuntimeException e) {
            throw new Invalid("cannot read the event script " + name + ": " + reason(e));
        }
        if (bytes.length > MAX_BYTES) {
            throw new Invalid("cannot read the event script " + name + ": it is larger than " + (MAX_BYTES >> 20)
                    + " MiB");
        }
        String text;
        try {
            text = StandardCharsets.UTF_8.newDecoder().onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT).decode(ByteBuffer.wrap(bytes)).toString();
        } catch (CharacterCodingException e) {
            throw new Invalid("cannot read the event script " + name + ": " + reason(e));
        }
        // A line ends at a newline, a carriage return or both, as in a file from any system.
        return parse(name, text.lines().collect(Collectors.toList()));
    }

    /** Whether a console line is typed: the program then reads its input from us. */
    boolean typesConsoleLines() {
        for (Action action : actions) {
            if (action.kind == Kind.CONSOLE) return true;
        }
        return false;
    }

    /** The program's question, before its Main runs, whether its input comes from the script. */
    static void register(Dispatcher dispatcher, EventScript script) {
        dispatcher.on(c -> Boolean.toString(script != null && script.typesConsoleLines()),
                "EventScript.hasConsoleLines");
    }

    /** Why a file could not be read, in words; Java's own messages are mostly the file's name again. */
    private static String reason(Exception e) {
        if (e instanceof NoSuchFileException) return "no such file";
        if (e instanceof AccessDeniedException) return "permission denied";
        if (e instanceof CharacterCodingException) return "it is not UTF-8 text";
        if (e instanceof FileSystemException && ((FileSystemException) e).getReason() != null) {
            return ((FileSystemException) e).getReason();
        }
        return e.getMessage();
    }

    static EventScript parse(String name, List<String> lines) throws Invalid {
        List<Action> actions = new ArrayList<>();
        List<String> problems = new ArrayList<>();
        boolean stay = false;
        boolean scriptedTime = false;
        for (int i = 0; i < lines.size(); i++) {
            String line = lines.get(i).strip();
            if (line.isEmpty() || line.startsWith("#")) continue;
            int blank = line.indexOf(' ');
            String word = (blank < 0 ? line : line.substring(0, blank)).toLowerCase(Locale.ROOT);
            String rest = blank < 0 ? "" : line.substring(blank + 1).strip();
            try {
                switch (word) {
                    case "stay":
                        none(rest);
                        stay = true;
                        break;
                    case "clock":
                        if (!rest.equals("scripted") && !rest.equals("real")) {
                            throw new IllegalArgumentException("clock is \"scripted\" or \"real\"");
                        }
                        scriptedTime = rest.equals("scripted");
                        break;
                    default:
                        boolean optional = word.equals("optional");
                        if (optional) {
                            int gap = rest.indexOf(' ');
                            word = (gap < 0 ? rest : rest.substring(0, gap)).toLowerCase(Locale.ROOT);
                            rest = gap < 0 ? "" : rest.substring(gap + 1).strip();
                        }
                        int times = 1;
                        if (REPEATABLE.contains(word)) {
                            int gap = rest.lastIndexOf(' ');
                            String last = rest.substring(gap + 1);
                            if (gap > 0 && last.matches("x[0-9]+")) {
                                times = repeat(last.substring(1));
                                rest = rest.substring(0, gap).strip();
                            }
                        }
                        Action action = action(word, rest, i + 1);
                        if (optional) action = action.optional();
                        if (times > MAX_ACTIONS - actions.size()) {
                            problems.add(name + ", line " + (i + 1) + ": the script comes to more than "
                                    + MAX_ACTIONS + " actions");
                            throw new Invalid(String.join("\n", problems));
                        }
                        for (int t = 0; t < times; t++) actions.add(action);
                }
            } catch (IllegalArgumentException e) {
                problems.add(name + ", line " + (i + 1) + ": " + e.getMessage() + ": " + line);
            }
        }
        if (!problems.isEmpty()) throw new Invalid(String.join("\n", problems));
        return new EventScript(name, actions, stay, scriptedTime);
    }

    private static Action action(String word, String rest, int line) {
        switch (word) {
            case "press": return numbers(Kind.PRESS, line, rest, 2);
            case "release": return numbers(Kind.RELEASE, line, rest, 2);
            case "click": return numbers(Kind.CLICK, line, rest, 2);
            case "move": return numbers(Kind.MOVE, line, rest, 2);
            case "drag": return numbers(Kind.DRAG, line, rest, 4);
            case "resize": {
                Action a = numbers(Kind.RESIZE, line, rest, 2);
                if (a.numbers[0] < 1 || a.numbers[1] < 1) throw new IllegalArgumentException("a size is at least 1");
                return a;
            }
            case "wait": {
                Action a = numbers(Kind.WAIT, line, rest, 1);
                if (a.numbers[0] < 0) throw new IllegalArgumentException("a wait is not negative");
                return a;
            }
            case "key": return new Action(Kind.KEY, line, null, rest, List.of(key(rest)));
            case "type": {
                if (rest.isEmpty()) throw new IllegalArgumentException("nothing to type");
                List<Key> keys = new ArrayList<>();
                for (char c : rest.toCharArray()) keys.add(character(c));
                return new Action(Kind.TYPE, line, null, rest, keys);
            }
            case "button":
                if (rest.isEmpty()) throw new IllegalArgumentException("which button? give its label");
                return new Action(Kind.BUTTON, line, null, rest, null);
            case "close":
                none(rest);
                return new Action(Kind.CLOSE, line, null, null, null);
            case "console": return new Action(Kind.CONSOLE, line, null, rest, null);
            case "window": return new Action(Kind.WINDOW, line, null, rest.isEmpty() ? null : rest, null);
            default: throw new IllegalArgumentException("no such action \"" + word + "\"");
        }
    }

    /**
     * The actions a count may follow. A text action (type, button, console, window)
     * takes the whole rest of its line, so a count there would be part of the text.
     */
    private static final Set<String> REPEATABLE =
            Set.of("press", "release", "click", "move", "drag", "key", "wait", "resize");

    private static int repeat(String digits) {
        int times = digits.length() > 6 ? Integer.MAX_VALUE : Integer.parseInt(digits);
        if (times < 1 || times > MAX_REPEAT) {
            throw new IllegalArgumentException("a count is from x1 to x" + MAX_REPEAT);
        }
        return times;
    }

    private static void none(String rest) {
        if (!rest.isEmpty()) throw new IllegalArgumentException("nothing may follow");
    }

    private static Action numbers(Kind kind, int line, String rest, int count) {
        String[] words = rest.isEmpty() ? new String[0] : rest.split("\\s+");
        if (words.length != count) {
            throw new IllegalArgumentException("needs " + count + (count == 1 ? " whole number" : " whole numbers"));
        }
        int[] numbers = new int[count];
        for (int i = 0; i < count; i++) {
            try {
                numbers[i] = Integer.parseInt(words[i]);
            } catch (NumberFormatException e) {
                throw new IllegalArgumentException("\"" + words[i] + "\" is not a whole number");
            }
        }
        return new Action(kind, line, numbers, null, null);
    }

    /** A key by name (Left, Enter, F5 ...) or a single character. */
    static Key key(String text) {
        if (text.isEmpty()) throw new IllegalArgumentException("which key? give a name or a character");
        if (text.length() == 1) return character(text.charAt(0));
        String name = text.toLowerCase(Locale.ROOT);
        Key named = NAMED_KEYS.get(name);
        if (named != null) return named;
        if (name.matches("f([1-9]|1[0-2])")) return new Key('\0', 111 + Integer.parseInt(name.substring(1)));
        throw new IllegalArgumentException("no key \"" + text + "\"");
    }

    // The symbols of the US layout, each above the unshifted one of its key, and that key's code.
    private static final String SHIFTED_SYMBOLS = "~!@#$%^&*()_+{}|:\"<>?";
    private static final String UNSHIFTED_SYMBOLS = "`1234567890-=[]\\;',./";
    private static final int[] SYMBOL_CODES = {
        192, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 45, 61, 91, 93, 92, 59, 222, 44, 46, 47};

    /** The key that types the character, as a keyboard sends it; code 0 for a character no key has. */
    private static Key character(char c) {
        if (c >= 'a' && c <= 'z') return new Key(c, c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return new Key(c, c, true);
        if (c == ' ') return new Key(c, c);
        int plain = UNSHIFTED_SYMBOLS.indexOf(c);
        if (plain >= 0) return new Key(c, SYMBOL_CODES[plain]);
        int shifted = SHIFTED_SYMBOLS.indexOf(c);
        if (shifted >= 0) return new Key(c, SYMBOL_CODES[shifted], true);
        return new Key(c, 0);
    }
}
