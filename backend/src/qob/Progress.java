package qob;

/**
 * Whether work moves on once the program has sent its last command. The program
 * waits for our end within a bound; large pictures on a loaded machine take longer
 * than that, so while they move on we say so, and only a back end that has stopped
 * moving is taken for lost.
 */
final class Progress {
    private Progress() {}

    /** Well inside the program's bound, which counts from our last word. */
    static final long BEAT_MILLIS = 1000;

    // One writer at a time in practice; a step lost to a race still leaves the count changed.
    private static volatile long steps;
    private static boolean beating;

    /** Some part of a piece of work is done. */
    static void step() {
        steps++;
    }

    static long steps() {
        return steps;
    }

    /** From now until the reply stream ends, a beat for each interval in which work moved on. */
    static synchronized void beatUntilClosed(Protocol protocol) {
        if (beating) return;
        beating = true;
        // A class, not a lambda: the first lambda costs the start tens of milliseconds.
        Thread beats = new Thread(new Runnable() {
            @Override
            public void run() {
                long seen = steps;
                while (!protocol.closed()) {
                    try {
                        Thread.sleep(BEAT_MILLIS);
                    } catch (InterruptedException e) {
                        return;
                    }
                    long now = steps;
                    if (now != seen) protocol.busy();
                    seen = now;
                }
            }
        }, "qob-progress");
        beats.setDaemon(true);
        beats.start();
    }
}
