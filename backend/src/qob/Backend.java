package qob;

import java.io.IOException;
import java.io.InputStream;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;

/**
 * Runs the command stream. A reader thread drains the command pipe continuously, so
 * the program never blocks on a full pipe while a command takes its time; this thread
 * carries the commands out in arrival order.
 */
final class Backend {
    // Compared by identity: no line read from the pipe is this object.
    private static final String END_OF_INPUT = new String("end of input");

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
        BlockingQueue<String> queue = new LinkedBlockingQueue<>();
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
            for (String line; (line = reader.readLine()) != null; ) queue.add(line);
        } catch (IOException e) {
            Log.warn("reading commands: " + e.getMessage());
        }
        // A request still waiting (a line, a pause, an event) has nobody left to answer.
        dispatching.interrupt();
        queue.add(END_OF_INPUT);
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
