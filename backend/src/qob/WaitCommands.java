package qob;

/**
 * The commands on which the program waits for time to pass or for input events. The
 * answer to a wait for events tells what can still come (see {@link ScriptPlayer#sourcesLeft}).
 */
final class WaitCommands {
    private WaitCommands() {}

    static void register(Dispatcher dispatcher, PendingEvents events, Protocol protocol, ScriptPlayer player) {
        dispatcher.on("GTimer.pause", c -> {
            player.pause(c.real(0));
            return "ok";
        });
        // The event lines sent before the answer are the answer's events.
        dispatcher.on("GEvent.getNextEvent", c -> {
            player.poll();
            events.sendAll(protocol);
            return player.sourcesLeft();
        });
        dispatcher.on("GEvent.waitForEvent", c -> {
            player.await(e -> true, false);
            events.sendAll(protocol);
            return player.sourcesLeft();
        });
        dispatcher.on("GEvent.waitForClick", c -> {
            player.await(EventLines::isClick, true);
            events.sendAll(protocol);
            return player.sourcesLeft();
        });
    }
}
