package qob;

import java.util.ArrayDeque;
import java.util.function.Predicate;

/**
 * Input events wait here until the program asks for events, so the reply pipe never
 * fills while the program computes. Each event is kept as its wire text, such as
 * mouseClicked("0x8b30", 1000, 10, 20).
 */
final class PendingEvents {
    private final ArrayDeque<String> events = new ArrayDeque<>();

    synchronized void post(String event) {
        events.add(event);
        notifyAll();
    }

    /** Waits until some pending event passes the test. */
    synchronized void await(Predicate<String> wanted) throws InterruptedException {
        while (events.stream().noneMatch(wanted)) wait();
    }

    /** Sends every pending event, oldest first. */
    synchronized void sendAll(Protocol protocol) {
        for (String event; (event = events.poll()) != null; ) protocol.event(event);
    }

    static boolean isClick(String event) {
        return event.startsWith("mouseClicked(") || event.startsWith("actionPerformed(");
    }
}
