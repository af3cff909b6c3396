package qob;

import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.ScheduledThreadPoolExecutor;
import java.util.concurrent.TimeUnit;

/**
 * Timers that tick every so many milliseconds while started; each tick waits as an
 * event. They run on the wall clock, or on the script's clock when a script keeps time.
 */
final class TimerCommands implements Dispatcher.Handler {
    private final PendingEvents events;
    /** Null for the wall clock. */
    private final ScriptTime scriptTime;
    // The command thread's own. The clock starts with the first timer that runs.
    private ScheduledThreadPoolExecutor clock;
    private final Map<String, Double> delays = new HashMap<>();
    private final Map<String, ScheduledFuture<?>> running = new HashMap<>();

    private TimerCommands(PendingEvents events, ScriptTime scriptTime) {
        this.events = events;
        this.scriptTime = scriptTime;
    }

    /** {@code scriptTime} is null for timers on the wall clock. */
    static TimerCommands register(Dispatcher dispatcher, PendingEvents events, ScriptTime scriptTime) {
        TimerCommands timers = new TimerCommands(events, scriptTime);
        dispatcher.on(timers, "GTimer.create", "GTimer.startTimer", "GTimer.stopTimer", "GTimer.deleteTimer");
        return timers;
    }

    @Override
    public String handle(Command c) {
        String id = c.id(0);
        switch (c.name()) {
            case "GTimer.create":
                // An id comes back only after its timer was deleted, but a lost deletion must not leave it ticking.
                stop(id);
                delays.put(id, c.real(1));
                break;
            case "GTimer.startTimer":
                start(id);
                break;
            case "GTimer.stopTimer":
                delay(id);
                stop(id);
                break;
            case "GTimer.deleteTimer":
                stop(id);
                delays.remove(id);
                events.dropTicks(id);
                break;
            default:
                throw Dispatcher.notMine(c);
        }
        return null;
    }

    /** Whether some timer is started: ticks can still come. Command thread. */
    boolean anyRunning() {
        return scriptTime != null ? scriptTime.anyRunning() : !running.isEmpty();
    }

    private double delay(String id) {
        Double delay = delays.get(id);
        if (delay == null) throw new IllegalArgumentException("no timer \"" + id + "\"");
        return delay;
    }

    /** Starting a running timer changes nothing. A delay under a millisecond ticks every millisecond. */
    private void start(String id) {
        double delay = delay(id);
        if (running.containsKey(id)) return;
        long micros = Double.isNaN(delay) ? 1000 : Math.round(Math.min(Math.max(delay, 1), 1e12) * 1000);
        if (scriptTime != null) {
            scriptTime.start(id, micros);
            return;
        }
        running.put(id, clock().scheduleAtFixedRate(
                () -> events.postTick(id, EventLines.timerTicked(id, System.currentTimeMillis())), micros, micros,
                TimeUnit.MICROSECONDS));
    }

    private void stop(String id) {
        if (scriptTime != null) scriptTime.stop(id);
        ScheduledFuture<?> tick = running.remove(id);
        if (tick != null) tick.cancel(false);
    }

    private ScheduledThreadPoolExecutor clock() {
        if (clock == null) {
            clock = new ScheduledThreadPoolExecutor(1, r -> {
                Thread thread = new Thread(r, "qob-timers");
                thread.setDaemon(true);
                return thread;
            });
            clock.setRemoveOnCancelPolicy(true);
        }
        return clock;
    }
}
