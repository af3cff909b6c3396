package qob;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The script's own clock. It moves only when the program waits for events or pauses,
 * and timers tick on it instead of the wall clock, so a run ticks the same way on
 * every machine however loaded. Command thread only.
 */
final class ScriptTime {
    private final PendingEvents events;
    private long now;
    /** Running timers, in the order they were started: period and next tick, in microseconds. */
    private final Map<String, long[]> timers = new LinkedHashMap<>();

    ScriptTime(PendingEvents events) {
        this.events = events;
    }

    long nowMicros() {
        return now;
    }

    long nowMillis() {
        return now / 1000;
    }

    /** Starting a running timer changes nothing. */
    void start(String id, long periodMicros) {
        timers.putIfAbsent(id, new long[] {periodMicros, now + periodMicros});
    }

    void stop(String id) {
        timers.remove(id);
    }

    boolean anyRunning() {
        return !timers.isEmpty();
    }

    /** When the next tick is due; Long.MAX_VALUE while no timer runs. */
    long nextTick() {
        long next = Long.MAX_VALUE;
        for (long[] timer : timers.values()) next = Math.min(next, timer[1]);
        return next;
    }

    /**
     * Moves the clock on to {@code time}, posting the ticks due by then in time order.
     * A timer has one tick waiting at most, so a long step posts its last tick only.
     */
    void advanceTo(long time) {
        if (time <= now) return;
        List<Object[]> due = new ArrayList<>();
        for (Map.Entry<String, long[]> entry : timers.entrySet()) {
            long[] timer = entry.getValue();
            if (timer[1] > time) continue;
            long last = timer[1] + (time - timer[1]) / timer[0] * timer[0];
            timer[1] = last + timer[0];
            due.add(new Object[] {entry.getKey(), last});
        }
        // Stable: timers due at the same moment tick in the order they were started.
        due.sort((a, b) -> Long.compare((Long) a[1], (Long) b[1]));
        for (Object[] tick : due) {
            String id = (String) tick[0];
            events.postTick(id, EventLines.timerTicked(id, (Long) tick[1] / 1000));
        }
        now = time;
    }
}
