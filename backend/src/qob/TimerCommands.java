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
final class TimerCommands {
    private final PendingEvents events;
    /** Null for the wall clock. */
    private final ScriptTime scriptTime;
    private final ScheduledThreadPoolExecutor clock = new ScheduledThreadPoolExecutor(1, r -> {
        Thread thread = new Thread(r, "qob-timers");
        thread.setDaemon(true);
        return thread;
    });
    // The command thread's own.
    private final Map<String, Double> delays = new HashMap<>();
    private final Map<String, ScheduledFuture<?>> running = new HashMap<>();

    private TimerCommands(PendingEvents events, ScriptTime scriptTime) {
        this.events = events;
        this.scriptTime = scriptTime;
        clock.setRemoveOnCancelPolicy(true);
    }

    /** {@code scriptTime} is null for timers on the wall clock. */
    static TimerCommands register(Dispatcher dispatcher, PendingEvents events, ScriptTime scriptTime) {
        TimerCommands timers = new TimerCommands(events, scriptTime);
        dispatcher.on("GTimer.create", c -> {
            // An id comes back only after its timer was deleted, but a lost deletion must not leave it ticking.
            timers.stop(c.id(0));
            timers.delays.put(c.id(0), c.real(1));
            return null;
        });
        dispatcher.on("GTimer.startTimer", c -> {
            timers.start(c.id(0));
            return null;
        });
        dispatcher.on("GTimer.stopTimer", c -> {
            timers.delay(c.id(0));
            timers.stop(c.id(0));
            return null;
        });
        dispatcher.on("GTimer.deleteTimer", c -> {
            timers.stop(c.id(0));
            timers.delays.remove(c.id(0));
            events.dropTicks(c.id(0));
            return null;
        });
        return timers;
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
        running.put(id, clock.scheduleAtFixedRate(
                () -> events.postTick(id, EventLines.timerTicked(id, System.currentTimeMillis())), micros, micros,
                TimeUnit.MICROSECONDS));
    }

    private void stop(String id) {
        if (scriptTime != null) scriptTime.stop(id);
        ScheduledFuture<?> tick = running.remove(id);
        if (tick != null) tick.cancel(false);
    }
}
