package qob;

import java.io.BufferedOutputStream;
import java.io.FileDescriptor;
import java.io.FileOutputStream;

/**
 * The display back end. Standard input carries the program's commands, standard
 * output our replies; the argument is the program's name.
 */
public final class Main {
    private Main() {}

    public static void main(String[] args) throws InterruptedException {
        String programName = args.length > 0 ? args[0] : "qob";
        ProgramWatch.start();
        EventScript script = readScript();
        Protocol protocol = new Protocol(new BufferedOutputStream(new FileOutputStream(FileDescriptor.out), 1 << 16));
        // Whatever else prints (a library, a stack trace) must not reach the program as a reply.
        System.setOut(System.err);

        boolean display = Display.usable();
        ConsoleMode mode = ConsoleMode.choose(System.getenv("QOBCONSOLE"), display);
        Console console = null;
        if (mode == ConsoleMode.WINDOW) {
            try {
                console = WindowConsole.open(programName, protocol, () -> System.exit(0));
            } catch (Exception | Error e) {
                Log.warn("cannot open the console window (" + e.getClass().getSimpleName()
                        + "); the console is standard error, without input");
                mode = ConsoleMode.TERMINAL;
            }
        }
        if (console == null) console = TerminalConsole.open();

        PendingEvents events = new PendingEvents();
        Scene scene = new Scene(protocol, events, Snapshots.fromEnvironment(programName, protocol), programName, display);
        // Interrupted (Ctrl-C, a kill of the program's process group) the program has ended too.
        // A class, not a lambda: the first lambda costs the start tens of milliseconds.
        Runnable programEnded = new Runnable() {
            @Override
            public void run() {
                scene.programEnded();
            }
        };
        Runtime.getRuntime().addShutdownHook(new Thread(programEnded, "qob-snapshots"));
        Progress.beatWhileWaitedFor(protocol);
        new Backend(commands(protocol, console, events, scene, script, false), console, programEnded).run(System.in);
        // The commands are carried out and the console text is out: the program waits for this
        // end before it ends itself, so nothing of its output comes after it.
        protocol.close();
        ProgramWatch.done();
        // A console window stays open for reading until the user closes it; without one, the
        // program's windows stay until the user has closed them.
        if (mode == ConsoleMode.TERMINAL) {
            scene.awaitNoWindowShowing();
            System.exit(0);
        }
    }

    /** The script QOBEVENTS names, or null; a script with a bad line ends us before anything is played. */
    private static EventScript readScript() {
        try {
            return EventScript.fromEnvironment();
        } catch (EventScript.Invalid e) {
            for (String problem : e.getMessage().split("\n")) Log.warn(problem);
            System.exit(2);
            return null;
        }
    }

    /**
     * Every command's handler, for a caller that posts the input events itself: as
     * input can always come, no wait is ever given up.
     */
    static Dispatcher commands(Protocol protocol, Console console, PendingEvents events, Scene scene) {
        return commands(protocol, console, events, scene, null, true);
    }

    /**
     * Every command's handler; {@code script} is null when there is none. Unless
     * {@code inputFromCaller}, input comes from the script and from windows on a display only.
     */
    static Dispatcher commands(Protocol protocol, Console console, PendingEvents events, Scene scene,
            EventScript script, boolean inputFromCaller) {
        Dispatcher dispatcher = new Dispatcher(protocol);
        dispatcher.flushBeforeEveryWait(console);
        ScriptTime time = script != null && script.scriptedTime ? new ScriptTime(events) : null;
        TimerCommands timers = TimerCommands.register(dispatcher, events, time);
        ScriptPlayer player = new ScriptPlayer(script, scene, events, protocol, timers, time, inputFromCaller);
        ConsoleCommands.register(dispatcher, player.console(console), protocol);
        WaitCommands.register(dispatcher, events, protocol, player);
        ObjectCommands.register(dispatcher, scene);
        WindowCommands.register(dispatcher, scene);
        Snapshots.registerSaveImage(dispatcher, scene);
        EventScript.register(dispatcher, script);
        SoundCommands.register(dispatcher);
        return dispatcher;
    }
}
