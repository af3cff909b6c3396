package qob;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;
import java.util.function.Predicate;

/**
 * Plays an event script into the program's windows as a user would. Each action is
 * played when the program next waits for events, polls them, pauses or reads a line,
 * and an action that gives the program events is the last one played for that
 * request, so the program sees its answer before the next action looks at the
 * windows. With the same program and script, every run gets the same events.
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
    private enum End { PLAYING, CLOSE_WINDOWS, TELL_LAST_CLOSED, DONE }

    private final EventScript script;
    private final List<EventScript.Action> actions;
    private final Scene scene;
    private final PendingEvents events;
    private final Protocol protocol;
    private final TimerCommands timers;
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
    private long lastStep = -1;
    /** The mouse button is down; on a button when {@code armed} is set. */
    private boolean buttonDown;
    private Button armed;
    private GraphicsWindow armedIn;

    /** {@code script} is null when there is none; {@code time} null for the wall clock. */
    ScriptPlayer(EventScript script, Scene scene, PendingEvents events, Protocol protocol, TimerCommands timers,
            ScriptTime time, boolean inputFromCaller) {
        this.inputFromCaller = inputFromCaller;
        this.script = script;
        this.actions = script != null ? script.actions : List.of();
        this.scene = scene;
        this.events = events;
        this.protocol = protocol;
        this.timers = timers;
        this.time = time;
        end = script != null ? End.PLAYING : End.DONE;
    }

    /** The console, with the script's console lines read before the user's. */
    Console console(Console user) {
        if (script == null) return user;
        return new Console() {
            @Override
            public void print(String text) {
                user.print(text);
            }

            @Override
            public void println() {
                user.println();
            }

            @Override
            public void printError(String text) {
                user.printError(text);
            }

            @Override
            public String readLine() throws InterruptedException {
                String line = consoleLine();
                return line != null ? line : user.readLine();
            }

            @Override
            public void setFont(String font) {
                user.setFont(font);
            }

            @Override
            public void setSize(double width, double height) {
                user.setSize(width, height);
            }

            @Override
            public void flush() {
                user.flush();
            }

            @Override
            public void programEnded() {
                user.programEnded();
            }
        };
    }

    /** Plays the script until an event that passes the test is waiting, or none can come. */
    void await(Predicate<String> wanted, boolean clicksOnly) throws InterruptedException {
        requests++;
        idlePolling = false;
        for (;;) {
            boolean progressed = playDue(wanted);
            if (events.any(wanted)) return;
            boolean ticks = !clicksOnly && timers.anyRunning();
            if (!scriptLeft() && !userInputLeft() && !ticks) return;
            long when = nextDue();
            if (time != null && ticks) when = Math.min(when, time.nextTick());
            // Nothing due can be played now: only what comes by itself is left.
            if (when <= now() && !progressed) when = Long.MAX_VALUE;
            if (time != null && when != Long.MAX_VALUE) {
                time.advanceTo(when);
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
        playDue(ANY);
        if (time != null && idlePolling && !events.any(ANY)) {
            time.advanceTo(time.nowMicros() + 1000);
            playDue(ANY);
        }
        idlePolling = !events.any(ANY);
    }

    void pause(double millis) throws InterruptedException {
        requests++;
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
            long due = nextDue();
            if (due <= time.nowMicros() || due > until) break;
            time.advanceTo(due);
        }
        time.advanceTo(until);
        playAllDue();
    }

    /** What a wait answers: "" while input can still come, else what has gone. */
    String sourcesLeft() {
        if (scriptLeft() || userInputLeft()) return "";
        return timers.anyRunning() ? NO_INPUT : NO_EVENTS;
    }

    /** The script's next console line, playing the actions before it; null when it has none left. */
    private String consoleLine() throws InterruptedException {
        requests++;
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
        while (playDue(ANY)) any = true;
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
        lastStep = requests;
        if (end == End.CLOSE_WINDOWS) {
            end = closeAll() ? End.TELL_LAST_CLOSED : End.DONE;
        } else {
            protocol.event(EventLines.LAST_WINDOW_CLOSED);
            end = End.DONE;
        }
        return true;
    }

    /** Closes every open window as its user would; whether there was one. */
    private boolean closeAll() {
        List<GraphicsWindow> open = scene.openWindows();
        for (GraphicsWindow window : open) closeByUser(window);
        return !open.isEmpty();
    }

    private void closeByUser(GraphicsWindow window) {
        scene.close(window);
        events.post(EventLines.windowClosed(window.id, eventTime()));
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
        synchronized (scene) {
            GraphicsWindow window = targetWindow();
            if (window == null) {
                skip(action, target == null ? "no window is open" : "no window \"" + target + "\" is open");
                return false;
            }
            int[] n = action.numbers;
            switch (action.kind) {
                case PRESS: return press(window, n[0], n[1]);
                case RELEASE: return release(window, n[0], n[1]);
                case CLICK: {
                    boolean onButton = !press(window, n[0], n[1]);
                    boolean fired = release(window, n[0], n[1]);
                    if (!onButton) mouse(window, EventLines.MOUSE_CLICKED, n[0], n[1]);
                    return fired || !onButton;
                }
                case MOVE: return move(window, n[0], n[1]);
                case DRAG: return drag(window, n);
                case KEY:
                case TYPE:
                    for (EventScript.Key key : action.keys) type(window, key);
                    return true;
                case BUTTON: {
                    Button button = buttonLabelled(window.top, action.text);
                    if (button == null) {
                        skip(action, "no button \"" + action.text + "\" in the window");
                        return false;
                    }
                    events.post(EventLines.action(button.id, button.label, eventTime()));
                    return true;
                }
                case RESIZE:
                    window.width = GraphicsWindow.pixels(n[0]);
                    window.height = GraphicsWindow.pixels(n[1]);
                    window.changed();
                    events.post(EventLines.windowResized(window.id, eventTime()));
                    return true;
                case CLOSE:
                    closeByUser(window);
                    if (scene.openWindows().isEmpty()) {
                        // The rest of the script has no window to go to: the program ends next.
                        next = actions.size();
                        end = End.TELL_LAST_CLOSED;
                        lastStep = requests;
                    }
                    return true;
                default:
                    throw new IllegalStateException("not an action to play: " + action.kind);
            }
        }
    }

    /** Whether the press gave an event: a press on a button is the button's. */
    private boolean press(GraphicsWindow window, int x, int y) {
        buttonDown = true;
        armed = window.top.visible ? window.top.buttonAt(x, y) : null;
        if (armed == null) {
            mouse(window, EventLines.MOUSE_PRESSED, x, y);
            return true;
        }
        armedIn = window;
        armed.pressed = true;
        window.changed();
        return false;
    }

    /** Whether the release gave an event: on the button pressed, it fires. */
    private boolean release(GraphicsWindow window, int x, int y) {
        buttonDown = false;
        if (armed == null) {
            mouse(window, EventLines.MOUSE_RELEASED, x, y);
            return true;
        }
        Button button = armed;
        armed = null;
        button.pressed = false;
        armedIn.changed();
        if (armedIn != window || window.top.buttonAt(x, y) != button) return false;
        events.post(EventLines.action(button.id, button.label, eventTime()));
        return true;
    }

    private boolean move(GraphicsWindow window, int x, int y) {
        if (armed != null) {
            boolean over = armedIn == window && window.top.buttonAt(x, y) == armed;
            if (armed.pressed != over) {
                armed.pressed = over;
                armedIn.changed();
            }
            return false;
        }
        mouse(window, buttonDown ? EventLines.MOUSE_DRAGGED : EventLines.MOUSE_MOVED, x, y);
        return true;
    }

    /** Press, a drag event every few pixels along the straight way, release. */
    private boolean drag(GraphicsWindow window, int[] n) {
        boolean given = press(window, n[0], n[1]);
        int steps = Math.max(1, (int) Math.ceil(Math.hypot(n[2] - n[0], n[3] - n[1]) / 8));
        for (int i = 1; i <= steps; i++) {
            given |= move(window, (int) Math.round(n[0] + (n[2] - n[0]) * (double) i / steps),
                    (int) Math.round(n[1] + (n[3] - n[1]) * (double) i / steps));
        }
        return release(window, n[2], n[3]) || given;
    }

    private void mouse(GraphicsWindow window, String name, int x, int y) {
        events.post(EventLines.mouse(name, window.id, eventTime(), x, y));
    }

    private void type(GraphicsWindow window, EventScript.Key key) {
        long when = eventTime();
        events.post(EventLines.key(EventLines.KEY_PRESSED, window.id, when, key.character, key.code));
        if (key.types()) events.post(EventLines.key(EventLines.KEY_TYPED, window.id, when, key.character, 0));
        events.post(EventLines.key(EventLines.KEY_RELEASED, window.id, when, key.character, key.code));
    }

    /** The front-most visible button with the label, as a person reads it. */
    private static Button buttonLabelled(Compound top, String label) {
        Deque<Compound> left = new ArrayDeque<>();
        if (top.visible) left.push(top);
        while (!left.isEmpty()) {
            List<Item> elements = new ArrayList<>(left.pop().elements);
            for (int i = elements.size() - 1; i >= 0; i--) {
                Item item = elements.get(i);
                if (!item.visible) continue;
                if (item instanceof Button && Bytes.text(((Button) item).label).equals(label)) return (Button) item;
                if (item instanceof Compound) left.push((Compound) item);
            }
        }
        return null;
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

    private void skip(EventScript.Action action, String why) {
        Log.warn(script.name + ", line " + action.line + ": " + why + "; the action is skipped");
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
