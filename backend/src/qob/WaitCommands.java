package qob;

/**
 * The commands on which the program waits for time to pass or for input events. The
 * answer to a wait for events tells what can still come (see {@link ScriptPlayer#sourcesLeft}).
 */
final class WaitCommands implements Dispatcher.Handler {
    private final PendingEvents events;
    private final Protocol protocol;
    private final ScriptPlayer player;

    private WaitCommands(PendingEvents events, Protocol protocol, ScriptPlayer player) {
        this.events = events;
        this.protocol = protocol;
        this.player = player;
    }

    static void register(Dispatcher dispatcher, PendingEvents events, Protocol protocol, ScriptPlayer player) {
        dispatcher.on(new WaitCommands(events, protocol, player), "GTimer.pause", "GEvent.getNextEvent",
                "GEvent.waitForEvent", "GEvent.waitForClick");
    }

    @Override
    public String handle(Command c) throws InterruptedException {
        switch (c.name()) {
            case "GTimer.pause":
                player.pause(c.real(0));
                return "ok";
            // The event lines sent before the answer are the answer's events.
            case "GEvent.getNextEvent":
                player.poll();
                break;
            case "GEvent.waitForEvent":
                player.await(e -> true, false);
                break;
            case "GEvent.waitForClick":
                player.await(EventLines::isClick, true);
                break;
            default:
                throw Dispatcher.notMine(c);
        }
        events.sendAll(protocol);
        return player.sourcesLeft();
    }
}
