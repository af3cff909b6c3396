package qob;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.FutureTask;

/**
 * The console window, opened when the program first writes to the console or reads
 * from it, so that a program that only draws shows its graphics windows alone. A
 * window that cannot open after all leaves the console on standard error.
 */
final class LazyConsole implements Console {
    /** Opens the window, which runs {@code closedByUser} as the user closes it; fails when there is none to be had. */
    interface Opener {
        Console open(Runnable closedByUser) throws Exception;
    }

    private final Opener opener;
    private Console console;
    private boolean inWindow;
    private String font;
    private double width = -1;
    private double height = -1;
    private final CountDownLatch closed = new CountDownLatch(1);

    LazyConsole(Opener opener) {
        this.opener = opener;
    }

    /**
     * Opens the window on a thread of its own: the end of the program's commands
     * interrupts this one, which must not cut the opening short.
     */
    private Console openUninterrupted() throws Exception {
        FutureTask<Console> task = new FutureTask<>(() -> opener.open(closed::countDown));
        new Thread(task, "qob-console-open").start();
        boolean interrupted = false;
        try {
            for (;;) {
                try {
                    return task.get();
                } catch (InterruptedException e) {
                    interrupted = true;
                } catch (ExecutionException e) {
                    if (e.getCause() instanceof Exception) throw (Exception) e.getCause();
                    if (e.getCause() instanceof Error) throw (Error) e.getCause();
                    throw e;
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
            console = openUninterrupted();
            inWindow = true;
        } catch (Exception | Error e) {
            Log.warn("cannot open the console window (" + e.getClass().getSimpleName()
                    + "); the console is standard error, without input");
            console = TerminalConsole.open();
        }
        if (font != null) console.setFont(font);
        if (width >= 0) console.setSize(width, height);
        return console;
    }
}
