package qob;

import java.io.IOException;
import java.io.InputStream;
import java.util.Arrays;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.ArrayBlockingQueue;

/**
 * Runs the command stream. A reader thread drains the command pipe and parses the
 * lines ahead of this thread, which carries the commands out in arrival order, so the
 * program rarely blocks on a full pipe while a command takes its time, and reading
 * and carrying out share the work of an animation's hundred thousand lines a frame.
 * The backlog between the two is bounded: a program that sends faster than its
 * commands are carried out waits.
 */
final class Backend {
    // Compared by identity: no batch read from the pipe is this array.
    private static final Object[] END_OF_INPUT = new Object[0];
    static final int BACKLOG = 4096;
    // Lines go over in batches: a lock and a wake-up per line cost more than most commands.
    private static final int BATCH = 256;

    private final Dispatcher dispatcher;
    private final Console console;
    private final Runnable programEnded;
    private final Ending ending;

    Backend(Dispatcher dispatcher, Console console, Runnable programEnded) {
        this(dispatcher, console, programEnded, new Ending());
    }

    /** {@code programEnded} runs once the commands have ended, before the console hears of it. */
    Backend(Dispatcher dispatcher, Console console, Runnable programEnded, Ending ending) {
        this.dispatcher = dispatcher;
        this.console = console;
        this.programEnded = programEnded;
        this.ending = ending;
    }

    /** Returns once the program has closed its end of the command stream. */
    void run(InputStream commands) {
        BlockingQueue<Object[]> queue = new ArrayBlockingQueue<>(BACKLOG / BATCH);
        Thread dispatching = Thread.currentThread();
        CommandParser parser = dispatcher.readAhead();
        // A class, not a lambda: the first lambda costs the start tens of milliseconds.
        Thread reader = new Thread(new Runnable() {
            @Override
            public void run() {
                new Reading(queue, parser).read(commands, dispatching);
            }
        }, "qob-commands");
        reader.setDaemon(true);
        reader.start();
        for (Object[] batch; (batch = next(queue)) != END_OF_INPUT; ) dispatcher.dispatchAll(batch);
        // The reader's interrupt came before the end of input and is spent.
        Thread.interrupted();
        programEnded.run();
        console.programEnded(ending);
    }

    /**
     * The reader's side: parses lines and queues them before the pipe can make it
     * wait. A line it cannot parse goes as it is, to be reported in its turn.
     */
    private static final class Reading implements Runnable {
        private final BlockingQueue<Object[]> queue;
        private final CommandParser parser;
        private final Object[] batch = new Object[BATCH];
        private int count;
        private boolean interrupted;

        Reading(BlockingQueue<Object[]> queue, CommandParser parser) {
            this.queue = queue;
            this.parser = parser;
        }

        void read(InputStream commands, Thread dispatching) {
            LineReader reader = new LineReader(commands, this);
            try {
                for (String line; (line = reader.readLine()) != null && !interrupted; ) {
                    batch[count++] = parsed(line);
                    if (count == BATCH) run();
                }
                run();
            } catch (IOException e) {
                run();
                Log.warn("reading commands: " + e.getMessage());
            }
            Progress.inputEnded();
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

        private Object parsed(String line) {
            try {
                return parser.parse(line);
            } catch (CommandException e) {
                return line;
            }
        }

        /** Queues the lines collected so far; the reader runs it before each read of the pipe. */
        @Override
        public void run() {
            if (count == 0 || interrupted) return;
            try {
                Object[] lines = Arrays.copyOf(batch, count);
                if (!queue.offer(lines)) {
                    Progress.backlogFull(true);
                    queue.put(lines);
                    Progress.backlogFull(false);
                }
            } catch (InterruptedException e) {
                // Nobody interrupts this thread; ending is all that is left.
                interrupted = true;
            }
            count = 0;
        }
    }

    private Object[] next(BlockingQueue<Object[]> queue) {
        if (queue.isEmpty()) console.idle();
        boolean interrupted = false;
        for (;;) {
            try {
                Object[] batch = queue.take();
                // The interrupt is meant for a request's wait: keep it for that.
                if (interrupted) Thread.currentThread().interrupt();
                return batch;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
    }
}
