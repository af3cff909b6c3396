package qob;

import java.util.ArrayDeque;
import java.util.HashSet;
import java.util.Set;
import java.util.function.Predicate;

/**
 * Input events wait here until the program asks for events, so the reply pipe never
 * fills while the program computes. Each event is kept as its wire text, such as
 * mouseClicked("0x8b30", 1000, 10, 20). Bursts that only say "still moving" or
 * "still ticking" are kept short: a mouse move replaces the move just before it,
 * and a timer has at most one tick waiting.
 */
final class PendingEvents {
    private final ArrayDeque<String> events = new ArrayDeque<>();
    private final Set<String> ticking = new HashSet<>();
    /** Counts the wake-ups of a wait that has something to look at again besides the events. */
    private long wakes;

    synchronized void post(String event) {
        events.add(event);
        notifyAll();
    }

    /** A mouse move or drag: it replaces the last event when that is the same motion in the same window. */
    synchronized void postMove(String event) {
        String last = events.peekLast();
        if (last != null && sameSource(last, event)) events.pollLast();
        post(event);
    }

    /** A timer's tick, unless one of the timer's ticks is still waiting. */
    synchronized void postTick(String timerId, String event) {
        if (ticking.add(timerId)) post(event);
    }

    /** Forgets the waiting ticks of a timer that is gone. */
    synchronized void dropTicks(String timerId) {
        String tick = EventLines.tickPrefix(timerId);
        if (ticking.remove(timerId)) events.removeIf(e -> e.startsWith(tick));
    }

    synchronized boolean any(Predicate<String> test) {
        return events.stream().anyMatch(test);
    }

    /**
     * Waits until some pending event passes the test, until {@link #wake} or, when
     * {@code deadline} (a System.nanoTime) is not Long.MAX_VALUE, until then.
     */
    synchronized void await(Predicate<String> wanted, long deadline) throws InterruptedException {
        long seen = wakes;
        while (events.stream().noneMatch(wanted) && wakes == seen) {
            if (deadline == Long.MAX_VALUE) {
                wait();
                continue;
            }
            long left = deadline - System.nanoTime();
            if (left <= 0) return;
            wait(left / 1_000_000, (int) (left % 1_000_000));
        }
    }

    /** Ends a wait under way, which then looks again at what can still come. */
    synchronized void wake() {
        wakes++;
        notifyAll();
    }

    /** Sends every pending event, oldest first. */
    synchronized void sendAll(Protocol protocol) {
        for (String event; (event = events.poll()) != null; ) protocol.event(event);
        ticking.clear();
    }

    /** Same name and same id: everything up to the first comma. */
    private static boolean sameSource(String a, String b) {
        int comma = b.indexOf(',');
        return comma > 0 && a.length() > comma && a.regionMatches(0, b, 0, comma + 1);
    }
}
