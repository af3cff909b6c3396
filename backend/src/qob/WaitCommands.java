package qob;

/** The commands on which the program waits for time to pass or for input events. */
final class WaitCommands {
    private WaitCommands() {}

    static void register(Dispatcher dispatcher, PendingEvents events, Protocol protocol) {
        dispatcher.on("GTimer.pause", c -> {
            double millis = c.real(0);
            if (millis > 0) Thread.sleep(Math.round(Math.min(millis, Long.MAX_VALUE)));
            return "ok";
        });
        // The answers carry no text: the event lines sent before them are the answer.
        dispatcher.on("GEvent.getNextEvent", c -> {
            events.sendAll(protocol);
            return "";
        });
        dispatcher.on("GEvent.waitForEvent", c -> {
            events.await(e -> true);
            events.sendAll(protocol);
            return "";
        });
        dispatcher.on("GEvent.waitForClick", c -> {
            events.await(EventLines::isClick);
            events.sendAll(protocol);
            return "";
        });
    }
}
