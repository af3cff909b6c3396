package qob;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/** The console window made ready from the start and shown at the first console use, without a display. */
public final class LazyConsoleTest {
    /** A window that records what it is told and gets ready when the test says so. */
    private static final class FakeWindow extends FakeConsole implements LazyConsole.Hidden {
        final CountDownLatch ready = new CountDownLatch(1);
        Error failure;

        @Override
        public void awaitReady() throws Exception {
            ready.await();
            if (failure != null) throw failure;
        }

        @Override
        public synchronized void show() {
            calls.add("show");
        }
    }

    public static void main(String[] args) {
        Check check = new Check();

        check.test("the window is made ready at once and shows at the first output, as the program set it up", () -> {
            FakeWindow window = new FakeWindow();
            List<String> prepared = new ArrayList<>();
            LazyConsole console = new LazyConsole(closedByUser -> {
                prepared.add("prepare");
                return window;
            });
            Check.equal(List.of("prepare"), prepared, "made ready by the constructor");
            console.setFont("Serif-bold-20");
            console.setSize(640, 400);
            console.flush();
            console.idle();
            Check.equal(List.of(), window.calls(), "before any output");
            Check.that(!console.inWindow(), "in the window before any output");

            // The first output waits for the window to be ready, even when interrupted meanwhile.
            Thread printing = new Thread(() -> {
                Thread.currentThread().interrupt();
                console.print("hi");
                console.println();
                if (!Thread.currentThread().isInterrupted()) window.calls.add("interrupt lost");
            });
            printing.start();
            printing.join(200);
            Check.that(printing.isAlive(), "printed before the window was ready");
            window.ready.countDown();
            printing.join(TimeUnit.SECONDS.toMillis(10));
            Check.equal(List.of("font Serif-bold-20", "size 640.0 400.0", "show", "print hi", "println"),
                    window.calls(), "calls");
            Check.that(console.inWindow(), "not in the window");
        });

        check.test("a window that cannot be had leaves the console on standard error, never shown", () -> {
            FakeWindow window = new FakeWindow();
            window.failure = new java.awt.AWTError("Can't connect to X11 window server");
            window.ready.countDown();
            LazyConsole console = new LazyConsole(closedByUser -> window);
            console.print("");
            Check.that(!console.inWindow(), "in a window");
            Check.equal(null, console.readLine(), "input without a window");
            console.awaitClosed();
            Check.equal(List.of(), window.calls(), "calls to the window");
        });

        System.exit(check.finish());
    }
}
