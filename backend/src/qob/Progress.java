package qob;

/**
 * Whether our work moves on while the program waits for it. The program's end
 * waits for ours within a bound; a backlog of heavy commands or large pictures on a
 * loaded machine take longer than that, so while they move on we say so, and only a
 * back end that has stopped moving is taken for lost. We say it only when the
 * program may be waiting: after its last command, or while it is held by our
 * backlog.
 */
final class Progress {
    private Progress() {}

    /** Well inside the program's bound, which counts from our last word. */
    static final long BEAT_MILLIS = 1000;

    // Written by one thread at a time in practice; a step lost to a race still leaves the count changed.
    private static volatile long steps;
    private static volatile boolean inputEnded;
    private static volatile boolean backlogFull;

    /** Some part of a piece of work is done. */
    static void step() {
        steps++;
    }

    static long steps() {
        return steps;
    }

    /** The program has sent its last command. */
    static void inputEnded() {
        inputEnded = true;
    }

    /** The reader waits for room in the backlog, and the program for the reader. */
    static void backlogFull(boolean full) {
        backlogFull = full;
    }

    /** Until the reply stream ends, a beat for each interval in which work moved on while the program may wait. */
    static void beatWhileWaitedFor(Protocol protocol) {
        // A class, not a lambda: the first lambda costs the start tens of milliseconds.
        Thread beats = new Thread(new Runnable() {
            @Override
            public void run() {
                long seen = steps;
                boolean wasFull = false;
                while (!protocol.closed()) {
                    try {
                        Thread.sleep(BEAT_MILLIS);
                    } catch (InterruptedException e) {
                        return;
                    }
                    long now = steps;
                    boolean full = backlogFull;
                    // Full at both ends of the interval: a moment's wait for room is no backlog.
                    if (now != seen && (inputEnded || (full && wasFull))) protocol.busy();
                    seen = now;
                    wasFull = full;
                }
            }
        }, "qob-progress");
        beats.setDaemon(true);
        beats.start();
    }
}
