package qob;

/**
 * A back end whose program has gone ends if its work then stops moving before it is
 * done: stuck on a display that stopped answering, it would otherwise wait forever,
 * owned by nobody, and show its windows whenever the display woke up. Once the
 * commands are carried out and the pictures written, what is left (windows the
 * user closes) is the user's to end.
 */
final class ProgramWatch {
    private ProgramWatch() {}

    /** How long work may stand still once the program has gone. */
    static final long BOUND_MILLIS = 5000;

    private static volatile boolean done;

    /** Watches the process that started us, from a thread of its own. */
    static void start() {
        // A class, not a lambda: the first lambda costs the start tens of milliseconds.
        Thread watch = new Thread(new Runnable() {
            @Override
            public void run() {
                ProcessHandle program = ProcessHandle.current().parent().orElse(null);
                if (program == null) return;
                program.onExit().join();
                long seen = -1;
                while (!done) {
                    long now = Progress.steps();
                    if (now == seen) {
                        Log.warn("the program has gone and nothing moved for " + BOUND_MILLIS + " ms; ending");
                        Runtime.getRuntime().halt(1);
                    }
                    seen = now;
                    try {
                        Thread.sleep(BOUND_MILLIS);
                    } catch (InterruptedException e) {
                        return;
                    }
                }
            }
        }, "qob-program-watch");
        watch.setDaemon(true);
        watch.start();
    }

    /** The program's commands are carried out and its pictures written. */
    static void done() {
        done = true;
    }
}
