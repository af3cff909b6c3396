package qob;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/** The console's hand-off of output between the command thread and the showing thread, without a window. */
public final class OutputHandOffTest {
    private static List<String> texts(List<OutputHandOff.Run> runs) {
        List<String> texts = new ArrayList<>();
        for (OutputHandOff.Run run : runs) texts.add(run.kind + " " + run.text);
        return texts;
    }

    public static void main(String[] args) {
        Check check = new Check();

        check.test("output is taken in order, in runs of one kind, a character cut between prints made whole", () -> {
            AtomicInteger wakes = new AtomicInteger();
            OutputHandOff output = new OutputHandOff(1000, wakes::incrementAndGet);
            output.print(Bytes.of("caf\u00c3"));
            output.print(Bytes.of("\u00a9"));
            output.print(new byte[] {'\n'});
            output.printError("boom");
            output.print(Bytes.of("after"));
            Check.equal(1, wakes.get(), "wakes before the take");
            Check.equal(List.of("OUTPUT caf\u00e9\n", "ERROR boom\n", "OUTPUT after"), texts(output.take()), "runs");
            Check.equal(List.of(), texts(output.take()), "runs of a second take");
            output.print(Bytes.of("x"));
            Check.equal(2, wakes.get(), "wakes after the take");
        });

        check.test("the program waits while too much is pending, until the output is taken", () -> {
            OutputHandOff output = new OutputHandOff(10, () -> { });
            CompletableFuture<Void> printing = CompletableFuture.runAsync(() -> {
                for (int i = 0; i < 3; i++) output.print(Bytes.of("123456"));
            });
            long end = System.nanoTime() + 10_000_000_000L;
            List<String> taken = new ArrayList<>();
            while (!printing.isDone() && System.nanoTime() < end) {
                taken.addAll(texts(output.take()));
                Thread.sleep(1);
            }
            printing.get(10, TimeUnit.SECONDS);
            taken.addAll(texts(output.take()));
            Check.equal("123456123456123456", String.join("", taken).replace("OUTPUT ", ""), "all the output");
        });

        check.test("a wait for the output to show ends once what was handed over before it is shown", () -> {
            OutputHandOff output = new OutputHandOff(1000, () -> { });
            Check.that(output.awaitShown(0), "nothing pending, yet the wait did not end");
            output.print(Bytes.of("prompt? "));
            Check.that(!output.awaitShown(50), "shown before it was taken");
            AtomicInteger ended = new AtomicInteger();
            Thread waiter = new Thread(() -> {
                try {
                    if (output.awaitShown(10_000)) ended.set(1);
                } catch (InterruptedException e) {
                    // Counted as not ended.
                }
            });
            waiter.start();
            long end = System.nanoTime() + 10_000_000_000L;
            while (waiter.getState() != Thread.State.TIMED_WAITING && System.nanoTime() < end) Thread.sleep(1);
            output.take();
            output.print(Bytes.of("later"));
            output.shown();
            waiter.join(10_000);
            Check.equal(1, ended.get(), "the wait ended once the prompt showed");
            Check.that(!output.allShown(), "what came after the take counted as shown");
        });

        System.exit(check.finish());
    }
}
