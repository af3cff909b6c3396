package qob;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;
import java.util.function.Consumer;
import java.util.function.Predicate;

/**
 * When the actions of an event script are played. Each action is played when the
 * program next waits for events, polls them, pauses or reads a line, and an action
 * that gives the program events is the last one played for that request, so the
 * program sees its answer before the next action looks at the windows. On the
 * script's clock, time moves only within a request, and a request that finds its
 * answer at a new time returns before what is due at that time is played: the
 * program has its turn first. With the same program and script, every run gets the
 * same events. {@link ScriptedUser} is the user who plays them.
 *
 * <p>It also knows whether any event can still come (a script action, a window on a
 * display, a running timer), so that a wait nothing can answer is answered at once.
 * Command thread only.
 */
final class ScriptPlayer {
    /** A wait's answer when only timer ticks can still come. */
    static final String NO_INPUT = "no input";
    /** A wait's answer when no event at all can come. */
    static final String NO_EVENTS = "no events";
    private static final Predicate<String> ANY = e -> true;

    /** Where the script stands once its actions are played. */
    private enum End { PLAYING, CLOSE_WINDOWS, DONE }

    private final EventScript script;
    private final List<EventScript.Action> actions;
    private final Scene scene;
    private final PendingEvents events;
    private final TimerCommands timers;
    private final ScriptedUser user;
    /** Ends the run with the message: the script cannot go on. */
    private final Consumer<String> failed;
    /** Null for the wall clock. */
    private final ScriptTime time;
    private final long started = System.nanoTime();
    /** Someone else posts input events: they can always come. */
    private final boolean inputFromCaller;

    private int next;
    /** When the wait under way ends, in microseconds on the script's clock; -1 for none. */
    private long waitEnd = -1;
    private End end;
    /** The window the actions go to, by title; null for the newest. */
    private String target;
    private final Deque<String> consoleLines = new ArrayDeque<>();
    /** The last request was a poll that found nothing. */
    private boolean idlePolling;
    /** Counts the program's requests; the one during which the last step was played. */
    private long requests;
    /**
     * The request during which the script closed the last window: the closing is that
     * request's answer, and the actions after it wait for the program's next one.
     */
    private long closedLastAt = -1;
    /** The request under way answers with the events waiting (a poll or a wait, not a pause). */
    private boolean handsEvents;
    private long lastStep = -1;

    /**
     * {@code script} is null when there is none; {@code time} null for the wall clock;
     * {@code failed} ends the run when an action cannot be played, and does not return.
     */
    ScriptPlayer(EventScript script, Scene scene, PendingEvents events, TimerCommands timers,
            ScriptTime time, boolean inputFromCaller, Consumer<String> failed) {
        this.inputFromCaller = inputFromCaller;
        this.failed = failed;
        this.user = new ScriptedUser(events, this::eventTime);
        this.script = script;
        this.actions = script != null ? script.actions : List.of();
        this.scene = scene;
        this.events = events;
        this.timers = timers;
        this.time = time;
        end = script != null ? End.PLAYING : End.DONE;
    }

    /** The console, with the script's console lines read before the user's. */
    Console console(Console user) {
        return script == null ? user : new ScriptConsole(user, this::consoleLine);
    }

    /** Plays the script until an event that passes the test is waiting, or none can come. */
    void await(Predicate<String> wanted, boolean clicksOnly) throws InterruptedException {
        requests++;
        handsEvents = true;
        idlePolling = false;
        for (;;) {
            boolean progressed = playDue(wanted);
            if (events.any(wanted) || closedLastAt == requests) return;
            boolean ticks = !clicksOnly && timers.anyRunning();
            if (!scriptLeft() && !userInputLeft() && !ticks) return;
            long when = nextDue();
            if (time != null && ticks) when = Math.min(when, time.nextTick());
            // Nothing due can be played now: only what comes by itself is left.
            if (when <= now() && !progressed) when = Long.MAX_VALUE;
            if (time != null && when != Long.MAX_VALUE) {
                time.advanceTo(when);
                // The program takes what the new time brought before anything due then is played.
                if (events.any(wanted)) return;
            } else if (when > now()) {
                events.await(wanted, when == Long.MAX_VALUE ? Long.MAX_VALUE : started + when * 1000);
            }
        }
    }

    /**
     * A poll: the actions due now are played. On the script's clock a poll between
     * pauses or waits takes no time, but a poll right after one that found nothing
     * lets a millisecond pass, so that a program that only polls still gets to the
     * script's next action.
     */
    void poll() {
        requests++;
        handsEvents = true;
        playDue(ANY);
        if (time != null && idlePolling && !events.any(ANY)) {
            time.advanceTo(time.nowMicros() + 1000);
            playDue(ANY);
        }
        idlePolling = !events.any(ANY);
    }

    void pause(double millis) throws InterruptedException {
        requests++;
        handsEvents = false;
        idlePolling = false;
        long micros = Double.isNaN(millis) || millis <= 0 ? 0 : Math.round(Math.min(millis, 1e12) * 1000);
        if (time == null) {
            playAllDue();
            if (micros > 0) Thread.sleep(micros / 1000, (int) (micros % 1000) * 1000);
            playAllDue();
            return;
        }
        long until = time.nowMicros() + micros;
        for (;;) {
            playAllDue();
            // Ticks on the way wait as they come, one per timer: only the actions mark steps.
            // What is due at the very end is the next request's: the program has its turn first.
            long due = nextDue();
            if (due <= time.nowMicros() || due >= until) break;
            time.advanceTo(due);
        }
        time.advanceTo(until);
    }

    /** What a wait answers: "" while input can still come, else what has gone. */
    String sourcesLeft() {
        if (scriptLeft() || userInputLeft()) return "";
        return timers.anyRunning() ? NO_INPUT : NO_EVENTS;
    }

    /** The script's next console line, playing the actions before it; null when it has none left. */
    private String consoleLine() throws InterruptedException {
        requests++;
        handsEvents = false;
        idlePolling = false;
        for (;;) {
            if (!consoleLines.isEmpty()) return consoleLines.poll();
            if (!consoleLineAhead()) return null;
            if (playDue(ANY)) continue;
            long due = nextDue();
            if (time != null) time.advanceTo(due);
            else sleepUntil(due);
        }
    }

    private boolean consoleLineAhead() {
        for (int i = next; i < actions.size(); i++) {
            if (actions.get(i).kind == EventScript.Kind.CONSOLE) return true;
        }
        return false;
    }

    private boolean playAllDue() {
        boolean any = false;
        while (closedLastAt != requests && playDue(ANY)) any = true;
        return any;
    }

    /**
     * Plays what is due, up to and including the first action that gives the program
     * events; whether anything was played. Each closing step at the end waits until the
     * program has taken every event it wants, or has made a request since the step
     * before: a program that only pauses never takes its events, and must end all the same.
     */
    private boolean playDue(Predicate<String> wanted) {
        boolean played = false;
        while (next < actions.size()) {
            EventScript.Action action = actions.get(next);
            if (action.kind == EventScript.Kind.WAIT) {
                if (waitEnd < 0) waitEnd = now() + action.numbers[0] * 1000L;
                if (now() < waitEnd) return played;
                waitEnd = -1;
                next++;
                played = true;
                lastStep = requests;
                continue;
            }
            next++;
            played = true;
            lastStep = requests;
            if (play(action)) return true;
        }
        if (end == End.PLAYING) end = script.stay ? End.DONE : End.CLOSE_WINDOWS;
        if (end == End.DONE) return played;
        // On the wall clock a tick may always be waiting, so ticks do not hold the end back there.
        boolean taken = !events.any(e -> wanted.test(e) && (time != null || !EventLines.isTick(e)));
        if (!taken && requests == lastStep) return played;
        // Events played during a pause reach the program with this answer: it takes them
        // before the windows close.
        if (!taken && handsEvents) {
            lastStep = requests;
            return played;
        }
        lastStep = requests;
        closeAll();
        end = End.DONE;
        return true;
    }

    /** Closes every open window as its user would. */
    private void closeAll() {
        for (GraphicsWindow window : scene.openWindows()) scene.closedByUser(window, eventTime());
    }

    /** Plays one action; whether it gave the program events or a console line. */
    private boolean play(EventScript.Action action) {
        switch (action.kind) {
            case CONSOLE:
                consoleLines.add(Bytes.wireFromText(action.text));
                return true;
            case WINDOW:
                target = action.text;
                return false;
            default:
                break;
        }
        try {
            synchronized (scene) {
                GraphicsWindow window = targetWindow();
                if (window == null) fail(action, noWindow());
                try {
                    return play(action, window);
                } catch (Failed e) {
                    throw e;
                } catch (RuntimeException | OutOfMemoryError e) {
                    fail(action, "cannot be played (" + e + ")");
                    return false;
                }
            }
        } catch (Failed e) {
            // Outside the scene's lock: ending the run takes the pictures, which need it.
            failed.accept(e.getMessage());
            throw e;
        }
    }

    private boolean play(EventScript.Action action, GraphicsWindow window) {
        int[] n = action.numbers;
        switch (action.kind) {
            case PRESS: return user.press(window, n[0], n[1]);
            case RELEASE: return user.release(window, n[0], n[1]);
            case CLICK: return user.click(window, n[0], n[1]);
            case MOVE: return user.move(window, n[0], n[1]);
            case DRAG: return user.drag(window, n[0], n[1], n[2], n[3]);
            case KEY:
            case TYPE:
                for (EventScript.Key key : action.keys) user.type(window, key);
                return true;
            case BUTTON: {
                List<Button> buttons = buttons(window.top);
                for (Button button : buttons) {
                    if (Bytes.text(button.label).equals(action.text)) return user.clickButton(window, button);
                }
                List<String> labels = new ArrayList<>();
                for (Button button : buttons) labels.add(quoted(Bytes.text(button.label)));
                fail(action, "no button \"" + action.text + "\" in the window " + quoted(title(window))
                        + (labels.isEmpty() ? ", which has none" : "; its buttons are " + String.join(", ", labels)));
                return false;
            }
            case RESIZE:
                window.width = GraphicsWindow.pixels(n[0]);
                window.height = GraphicsWindow.pixels(n[1]);
                window.changed();
                events.post(EventLines.windowResized(window.id, eventTime()));
                return true;
            case CLOSE:
                scene.closedByUser(window, eventTime());
                if (scene.openWindows().stream().noneMatch(GraphicsWindow::showing)) closedLastAt = requests;
                return true;
            default:
                throw new IllegalStateException("not an action to play: " + action.kind);
        }
    }

    /** The visible buttons, front-most first, as a person reads them. */
    private static List<Button> buttons(Compound top) {
        List<Button> found = new ArrayList<>();
        Deque<Compound> left = new ArrayDeque<>();
        if (top.visible) left.push(top);
        while (!left.isEmpty()) {
            List<Item> elements = new ArrayList<>(left.pop().elements);
            for (int i = elements.size() - 1; i >= 0; i--) {
                Item item = elements.get(i);
                if (!item.visible) continue;
                if (item instanceof Button) found.add((Button) item);
                if (item instanceof Compound) left.push((Compound) item);
            }
        }
        return found;
    }

    /** Why no window takes the action, with the titles of those that are open. */
    private String noWindow() {
        List<String> titles = new ArrayList<>();
        for (GraphicsWindow window : scene.openWindows()) titles.add(quoted(title(window)));
        String wanted = target == null ? "no window is open" : "no window " + quoted(target) + " is open";
        return titles.isEmpty() ? wanted : wanted + "; the open windows are " + String.join(", ", titles);
    }

    private static String title(GraphicsWindow window) {
        return Bytes.text(window.title);
    }

    private static String quoted(String text) {
        return "\"" + text + "\"";
    }

    /** The action cannot be played: the run is to end, naming its line. */
    private void fail(EventScript.Action action, String why) {
        throw new Failed(script.name + ", line " + action.line + ": " + why);
    }

    /** The script cannot go on; the run is ended with the message, and the rest of the request is given up. */
    static final class Failed extends RuntimeException {
        private static final long serialVersionUID = 1L;

        Failed(String message) {
            super(message);
        }
    }

    /**
     * What was left unplayed when the program ended, as a message naming the first
     * such line; null when everything was played, the script says stay, or what is
     * left is optional.
     */
    String unplayed() {
        if (script == null || script.stay) return null;
        int count = 0;
        EventScript.Action first = null;
        for (int i = next; i < actions.size(); i++) {
            EventScript.Action action = actions.get(i);
            // A wait begun and not over is the program's end, not a step it missed.
            if (action.optional || (i == next && action.kind == EventScript.Kind.WAIT && waitEnd >= 0)) continue;
            if (first == null) first = action;
            count++;
        }
        if (first == null) return null;
        return script.name + ", line " + first.line + ": the program ended before this action was played"
                + (count > 1 ? " (and " + (count - 1) + " more after it)" : "")
                + "; mark actions that may be left with \"optional\", or end the script with \"stay\"";
    }

    /** The newest open window with the title the script chose, or the newest of all. */
    private GraphicsWindow targetWindow() {
        List<GraphicsWindow> open = scene.openWindows();
        for (int i = open.size() - 1; i >= 0; i--) {
            GraphicsWindow window = open.get(i);
            if (target == null || Bytes.text(window.title).equals(target)) return window;
        }
        return null;
    }

    private boolean scriptLeft() {
        return end != End.DONE;
    }

    private boolean userInputLeft() {
        if (inputFromCaller) return true;
        if (!scene.onScreen && !scene.inPage) return false;
        for (GraphicsWindow window : scene.openWindows()) {
            if (window.visible) return true;
        }
        return false;
    }

    /** When the next action is due, in microseconds on the script's clock; Long.MAX_VALUE for never. */
    private long nextDue() {
        if (next < actions.size()) {
            return actions.get(next).kind == EventScript.Kind.WAIT && waitEnd >= 0 ? waitEnd : now();
        }
        return end == End.DONE ? Long.MAX_VALUE : now();
    }

    /** Microseconds on the script's clock. */
    private long now() {
        return time != null ? time.nowMicros() : (System.nanoTime() - started) / 1000;
    }

    private long eventTime() {
        return time != null ? time.nowMillis() : System.currentTimeMillis();
    }

    private void sleepUntil(long micros) throws InterruptedException {
        long left = micros - now();
        if (left > 0) Thread.sleep(left / 1000, (int) (left % 1000) * 1000);
    }
}
