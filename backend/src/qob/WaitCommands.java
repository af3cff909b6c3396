package qob;

/** The commands on which the program waits for time to pass or for input events. */
final class WaitCommands implements Dispatcher.Handler {
    private final PendingEvents events;
    private final Protocol protocol;

    private WaitCommands(PendingEvents events, Protocol protocol) {
        this.events = events;
        this.protocol = protocol;
    }

    static void register(Dispatcher dispatcher, PendingEvents events, Protocol protocol) {
        dispatcher.on(new WaitCommands(events, protocol), "GTimer.pause", "GEvent.getNextEvent",
                "GEvent.waitForEvent", "GEvent.waitForClick");
    }

    @Override
    public String handle(Command c) throws InterruptedException {
        switch (c.name()) {
            case "GTimer.pause":
                double millis = c.real(0);
                if (millis > 0) Thread.sleep(Math.round(Math.min(millis, Long.MAX_VALUE)));
                return "ok";
            // The answers carry no text: the event lines sent before them are the answer.
            case "GEvent.getNextEvent":
                break;
            case "GEvent.waitForEvent":
                events.await(e -> true);
                break;
            case "GEvent.waitForClick":
                events.await(EventLines::isClick);
                break;
            default:
                throw Dispatcher.notMine(c);
        }
        events.sendAll(protocol);
        return "";
    }
}
