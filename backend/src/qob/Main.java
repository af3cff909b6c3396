package qob;

import java.io.BufferedOutputStream;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.util.function.Consumer;

/**
 * The display back end. Standard input carries the program's commands, standard
 * output our replies; the argument is the program's name.
 */
public final class Main {
    private Main() {}

    public static void main(String[] args) throws InterruptedException {
        // Before anything paints. The renderer otherwise cuts each path to the area being
        // painted, which shifts antialiased edges by a shade: a window repainted in parts,
        // on the screen or in the page, would differ from its snapshot, painted whole.
        System.setProperty("sun.java2d.renderer.clip", "false");
        String programName = args.length > 0 ? args[0] : "qob";
        ProgramWatch.start();
        EventScript script = readScript();
        Protocol protocol = new Protocol(new BufferedOutputStream(new FileOutputStream(FileDescriptor.out), 1 << 16));
        // Whatever else prints (a library, a stack trace) must not reach the program as a reply.
        System.setOut(System.err);

        boolean display = Display.usable();
        DisplayMode where = DisplayMode.choose(System.getenv("QOBDISPLAY"), display,
                "1".equals(System.getenv("QOBINTERACTIVE")), script != null);
        ConsoleMode mode = ConsoleMode.choose(System.getenv("QOBCONSOLE"), display);
        PendingEvents events = new PendingEvents();
        Scene scene = new Scene(protocol, events, Snapshots.fromEnvironment(programName, protocol), programName,
                where == DisplayMode.SCREEN);
        Ending ending = new Ending();
        // With the windows in the page, the console window is there too.
        WebConsole inPage = mode == ConsoleMode.WINDOW && where == DisplayMode.WEB
                ? new WebConsole(() -> System.exit(0)) : null;
        LazyConsole window = mode == ConsoleMode.WINDOW && inPage == null ? new LazyConsole(new LazyConsole.Opener() {
            @Override
            public LazyConsole.Hidden prepare(Runnable closedByUser) {
                return WindowConsole.prepare(programName, protocol, () -> {
                    // Closed while the program runs, the console ends it (it has sent lastWindowClosed).
                    if (!scene.hasProgramEnded()) System.exit(0);
                    closedByUser.run();
                });
            }
        }) : null;
        Console console = inPage != null ? inPage : window != null ? window : TerminalConsole.open();
        WebDisplay web = where == DisplayMode.WEB ? WebDisplay.attach(scene, inPage) : null;
        // Interrupted (Ctrl-C, a kill of the program's process group) the program has ended too.
        // A class, not a lambda: the first lambda costs the start tens of milliseconds.
        Runnable programEnded = new Runnable() {
            @Override
            public void run() {
                scene.programEnded(ending.title());
            }
        };
        Runtime.getRuntime().addShutdownHook(new Thread(programEnded, "qob-snapshots"));
        Commands commands = commands(protocol, console, events, scene, script, false, ending, new Consumer<String>() {
            @Override
            public void accept(String why) {
                Log.warn(why);
                scriptFailed();
            }
        });
        Progress.beatWhileWaitedFor(protocol);
        new Backend(commands.dispatcher, console, programEnded, ending).run(System.in);
        String unplayed = commands.player.unplayed();
        if (unplayed != null) {
            Log.warn(unplayed);
            scriptFailed();
        }
        // The commands are carried out and the console text is out: the program waits for this
        // end before it ends itself, so nothing of its output comes after it.
        protocol.done();
        protocol.close();
        ProgramWatch.done();
        // The windows stay until the user has closed them, the console window too once it opened;
        // in the page, until closed there or until no page has been open for a while.
        if (web != null) {
            web.programEnded();
            web.awaitEnd();
        }
        scene.awaitNoWindowShowing();
        if (window != null) window.awaitClosed();
        System.exit(0);
    }

    /**
     * The script could not be played as written: the run ends, its pictures written by
     * the shutdown hook, with the status the program reports as a script that cannot be
     * played. The reply pipe closes as this process ends, so the program sees it at once.
     */
    private static void scriptFailed() {
        System.exit(SCRIPT_FAILED);
    }

    /** The status the program reads as a script that cannot be played. */
    static final int SCRIPT_FAILED = 2;

    /** The script QOBEVENTS names, or null; a script with a bad line ends us before anything is played. */
    private static EventScript readScript() {
        try {
            return EventScript.fromEnvironment();
        } catch (EventScript.Invalid e) {
            for (String problem : e.getMessage().split("\n")) Log.warn(problem);
            System.exit(SCRIPT_FAILED);
            return null;
        }
    }

    /**
     * Every command's handler, for a caller that posts the input events itself: as
     * input can always come, no wait is ever given up.
     */
    static Dispatcher commands(Protocol protocol, Console console, PendingEvents events, Scene scene) {
        return commands(protocol, console, events, scene, null, true, new Ending(), why -> {}).dispatcher;
    }

    /** The handlers of every command, and the player of the script among them. */
    static final class Commands {
        final Dispatcher dispatcher;
        final ScriptPlayer player;

        Commands(Dispatcher dispatcher, ScriptPlayer player) {
            this.dispatcher = dispatcher;
            this.player = player;
        }
    }

    /**
     * Every command's handler; {@code script} is null when there is none. Unless
     * {@code inputFromCaller}, input comes from the script and from windows on a display only.
     * {@code ending} hears how the program ends; {@code failed} ends the run when the script
     * cannot go on.
     */
    static Commands commands(Protocol protocol, Console console, PendingEvents events, Scene scene,
            EventScript script, boolean inputFromCaller, Ending ending, Consumer<String> failed) {
        Dispatcher dispatcher = new Dispatcher(protocol);
        dispatcher.watch(scene);
        dispatcher.flushBeforeEveryWait(console);
        ScriptTime time = script != null && script.scriptedTime ? new ScriptTime(events) : null;
        TimerCommands timers = TimerCommands.register(dispatcher, events, time);
        ScriptPlayer player = new ScriptPlayer(script, scene, events, timers, time, inputFromCaller, failed);
        ConsoleCommands.register(dispatcher, player.console(console), protocol, ending);
        WaitCommands.register(dispatcher, events, protocol, player);
        ObjectCommands.register(dispatcher, scene);
        WindowCommands.register(dispatcher, scene);
        Snapshots.registerSaveImage(dispatcher, scene);
        EventScript.register(dispatcher, script);
        SoundCommands.register(dispatcher, scene);
        return new Commands(dispatcher, player);
    }
}
