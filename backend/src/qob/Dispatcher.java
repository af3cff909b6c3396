package qob;

import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;

/** Parses each command line and runs the handler registered for its name. */
final class Dispatcher {
    /**
     * Carries out the commands of one group, choosing by name; returns the answer, or
     * null for none. One object serves a whole group, so starting up costs no class
     * per command.
     */
    interface Handler {
        String handle(Command command) throws Exception;

        /**
         * Runs {@code commands}, which hands this handler a run of its commands that
         * need no answer, one by one; a handler may set up once what each of them needs.
         */
        default void together(Runnable commands) {
            commands.run();
        }
    }

    private final Map<String, Signature> vocabulary = Vocabulary.byName();
    private final CommandParser parser = new CommandParser(vocabulary);
    private final Map<String, Handler> handlers = new HashMap<>();
    private final Set<String> ignored = new HashSet<>();
    private final Protocol protocol;
    private Console console;
    private Watcher watcher;

    /** Told the name of each command before it is carried out. */
    interface Watcher {
        void before(String command);
    }

    Dispatcher(Protocol protocol) {
        this.protocol = protocol;
    }

    /**
     * Flushes the console before every command the program waits on: once it waits,
     * whatever it printed before must be visible (a prompt before a pause or a click).
     */
    void flushBeforeEveryWait(Console console) {
        this.console = console;
    }

    void watch(Watcher watcher) {
        this.watcher = watcher;
    }

    /** Registers (or replaces) the handler of commands of the vocabulary. */
    void on(Handler handler, String... names) {
        for (String name : names) {
            if (!parser.knows(name)) throw new IllegalArgumentException("no such command: " + name);
            handlers.put(name, handler);
        }
    }

    /** What a handler throws for a command it was not registered for. */
    static IllegalStateException notMine(Command command) {
        return new IllegalStateException("no handler for " + command.name());
    }

    /** Commands the program waits on that have no handler. */
    Set<String> unansweredCommands() {
        Set<String> names = new TreeSet<>();
        for (Signature s : vocabulary.values()) {
            if (s.answer != Answer.NONE && !handlers.containsKey(s.name)) names.add(s.name);
        }
        return names;
    }

    /**
     * A parser of the command lines for another thread, which reads them ahead: what
     * it parses is carried out by {@link #dispatchAll} here, in the same order.
     */
    CommandParser readAhead() {
        return new CommandParser(vocabulary);
    }

    /**
     * Carries out one command line. A command the program waits on always gets an
     * answer, an error text if need be, unless its wait was cut short because the
     * program has gone.
     */
    void dispatch(String line) {
        Command command = parse(line, parser);
        if (command != null) carryOut(command);
    }

    /**
     * Carries out lines read ahead: each element is the command a {@link #readAhead}
     * parser made of its line, or the line itself when it could not be read, which
     * is then reported here as {@link #dispatch} reports it. A run of commands for
     * one handler, none of them answered, goes to the handler as one.
     */
    void dispatchAll(Object[] batch) {
        for (int i = 0; i < batch.length; ) {
            if (!(batch[i] instanceof Command)) {
                dispatch((String) batch[i++]);
                Progress.step();
                continue;
            }
            Command first = (Command) batch[i];
            Handler handler = handlers.get(first.name());
            int end = i + 1;
            if (handler != null && first.signature.answer == Answer.NONE) {
                while (end < batch.length && batch[end] instanceof Command
                        && ((Command) batch[end]).signature.answer == Answer.NONE
                        && handlers.get(((Command) batch[end]).name()) == handler) {
                    end++;
                }
            }
            if (end - i == 1) {
                carryOut(first);
                Progress.step();
            } else {
                int from = i;
                int to = end;
                handler.together(() -> {
                    for (int k = from; k < to; k++) {
                        carryOut((Command) batch[k]);
                        Progress.step();
                    }
                });
            }
            i = end;
        }
    }

    /** The command the line holds; null when it holds none, which has then been reported. */
    private Command parse(String line, CommandParser parser) {
        try {
            return parser.parse(line);
        } catch (CommandException e) {
            if (e.isUnknownCommand()) {
                Log.warn("unknown command: " + line);
                return null;
            }
            Log.warn("cannot read \"" + line + "\": " + e.getMessage());
            if (e.signature.answer != Answer.NONE) protocol.result(failure(e.signature, e.getMessage()));
            return null;
        }
    }

    private void carryOut(Command command) {
        boolean answered = command.signature.answer != Answer.NONE;
        Handler handler = handlers.get(command.name());
        if (handler == null) {
            if (answered) {
                protocol.result(failure(command.signature, "not supported by this back end"));
            } else if (ignored.add(command.name())) {
                Log.warn("ignoring " + command.name() + ": not carried out by this back end");
            }
            return;
        }
        if (answered && console != null) console.flush();
        if (watcher != null) watcher.before(command.name());
        String answer;
        try {
            answer = handler.handle(command);
        } catch (InterruptedException e) {
            return;
        } catch (Exception | Error e) {
            // Whatever goes wrong in one command (running out of stack or memory
            // included), the back end answers and carries on with the next.
            String message = e.getMessage() != null ? e.getMessage() : e.toString();
            Log.warn(command.name() + ": " + message);
            answer = failure(command.signature, message);
        }
        if (answered && answer != null) protocol.result(answer);
    }

    private static String failure(Signature signature, String message) {
        return signature.failureAnswer != null ? signature.failureAnswer : signature.name + ": " + message;
    }
}
