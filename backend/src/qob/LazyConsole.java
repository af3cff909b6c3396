package qob;

import java.util.concurrent.CountDownLatch;

/**
 * The console window, made ready out of sight from the back end's start and shown
 * when the program first writes to the console or reads from it, so that a program
 * that only draws shows its graphics windows alone. A window that cannot open after
 * all leaves the console on standard error.
 */
final class LazyConsole implements Console {
    /** A console window being made ready, hidden, on threads of its own. */
    interface Hidden extends Console {
        /** Returns once the window is ready to show; throws when there is none to be had. */
        void awaitReady() throws Exception;

        /** Puts the ready window on the screen; what is printed from now on shows in it. */
        void show();
    }

    /** Starts making the window ready; it runs {@code closedByUser} as the user closes it. */
    interface Opener {
        Hidden prepare(Runnable closedByUser);
    }

    private final Hidden window;
    private Console console;
    private boolean inWindow;
    private String font;
    private double width = -1;
    private double height = -1;
    private final CountDownLatch closed = new CountDownLatch(1);

    LazyConsole(Opener opener) {
        // A class, not a method reference: the first lambda costs the start tens of milliseconds.
        window = opener.prepare(new Runnable() {
            @Override
            public void run() {
                closed.countDown();
            }
        });
    }

    /** The end of the program's commands interrupts this thread, which must not cut the wait short. */
    private void awaitReadyUninterrupted() throws Exception {
        boolean interrupted = false;
        try {
            for (;;) {
                try {
                    window.awaitReady();
                    return;
                } catch (InterruptedException e) {
                    interrupted = true;
                }
            }
        } finally {
            if (interrupted) Thread.currentThread().interrupt();
        }
    }

    @Override
    public void print(String text) {
        opened().print(text);
    }

    @Override
    public void println() {
        opened().println();
    }

    @Override
    public void printError(String text) {
        opened().printError(text);
    }

    @Override
    public String readLine() throws InterruptedException {
        return opened().readLine();
    }

    @Override
    public void setFont(String font) {
        if (console != null) console.setFont(font);
        else this.font = font;
    }

    @Override
    public void setSize(double width, double height) {
        if (console != null) {
            console.setSize(width, height);
        } else {
            this.width = width;
            this.height = height;
        }
    }

    @Override
    public void flush() {
        if (console != null) console.flush();
    }

    @Override
    public void idle() {
        if (console != null) console.idle();
    }

    @Override
    public void programEnded(Ending ending) {
        if (console != null) console.programEnded(ending);
    }

    /** Whether the window has opened: it then stays until the user closes it. */
    boolean inWindow() {
        return inWindow;
    }

    /** Returns once the user has closed the window; at once when none opened. */
    void awaitClosed() throws InterruptedException {
        if (inWindow) closed.await();
    }

    private Console opened() {
        if (console != null) return console;
        try {
            awaitReadyUninterrupted();
            console = window;
            inWindow = true;
        } catch (Exception | Error e) {
            Log.warn("cannot open the console window (" + e.getClass().getSimpleName()
                    + "); the console is standard error, without input");
            console = TerminalConsole.open();
        }
        // Before the window shows, so that it shows as the program asked.
        if (font != null) console.setFont(font);
        if (width >= 0) console.setSize(width, height);
        if (inWindow) window.show();
        return console;
    }
}
