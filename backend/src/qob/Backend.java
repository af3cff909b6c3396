package qob;

import java.io.IOException;
import java.io.InputStream;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.ArrayBlockingQueue;

/**
 * Runs the command stream. A reader thread drains the command pipe ahead of this
 * thread, which carries the commands out in arrival order, so the program rarely
 * blocks on a full pipe while a command takes its time. The backlog between the two
 * is bounded: a program that sends faster than its commands are carried out waits.
 */
final class Backend {
    // Compared by identity: no line read from the pipe is this object.
    private static final String END_OF_INPUT = new String("end of input");
    static final int BACKLOG = 4096;

    private final Dispatcher dispatcher;
    private final Console console;
    private final Runnable programEnded;

    /** {@code programEnded} runs once the commands have ended, before the console hears of it. */
    Backend(Dispatcher dispatcher, Console console, Runnable programEnded) {
        this.dispatcher = dispatcher;
        this.console = console;
        this.programEnded = programEnded;
    }

    /** Returns once the program has closed its end of the command stream. */
    void run(InputStream commands) {
        BlockingQueue<String> queue = new ArrayBlockingQueue<>(BACKLOG);
        Thread dispatching = Thread.currentThread();
        // A class, not a lambda: the first lambda costs the start tens of milliseconds.
        Thread reader = new Thread(new Runnable() {
            @Override
            public void run() {
                read(commands, queue, dispatching);
            }
        }, "qob-commands");
        reader.setDaemon(true);
        reader.start();
        for (String line; (line = next(queue)) != END_OF_INPUT; ) {
            dispatcher.dispatch(line);
        }
        // The reader's interrupt came before the end of input and is spent.
        Thread.interrupted();
        programEnded.run();
        console.programEnded();
    }

    private static void read(InputStream commands, BlockingQueue<String> queue, Thread dispatching) {
        LineReader reader = new LineReader(commands);
        try {
            for (String line; (line = reader.readLine()) != null; ) queue.put(line);
        } catch (IOException e) {
            Log.warn("reading commands: " + e.getMessage());
        } catch (InterruptedException e) {
            // Nobody interrupts this thread; ending is all that is left.
        }
        // A request still waiting (a line, a pause, an event) has nobody left to answer.
        dispatching.interrupt();
        for (;;) {
            try {
                queue.put(END_OF_INPUT);
                return;
            } catch (InterruptedException e) {
                // Still the end.
            }
        }
    }

    private String next(BlockingQueue<String> queue) {
        if (queue.isEmpty()) console.flush();
        boolean interrupted = false;
        for (;;) {
            try {
                String line = queue.take();
                // The interrupt is meant for a request's wait: keep it for that.
                if (interrupted) Thread.currentThread().interrupt();
                return line;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
    }
}
