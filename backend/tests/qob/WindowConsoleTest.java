package qob;

import java.awt.Color;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.Toolkit;
import java.awt.datatransfer.DataFlavor;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;
import javax.swing.JMenu;
import javax.swing.SwingUtilities;
import javax.swing.text.Document;

/** The console window on a real display (Xvfb in the test suite). */
public final class WindowConsoleTest {
    /** A console window with its back end, its replies and its exits recorded. */
    private static final class Rig {
        final ByteArrayOutputStream replies = new ByteArrayOutputStream();
        final Protocol protocol = new Protocol(replies);
        final AtomicInteger exits = new AtomicInteger();
        final WindowConsole console;
        final Dispatcher dispatcher;

        Rig() throws Exception {
            console = WindowConsole.prepare("kings-test", protocol, exits::incrementAndGet);
            console.awaitReady();
            console.show();
            settle();
            PendingEvents events = new PendingEvents();
            dispatcher = Main.commands(protocol, console, events,
                    new Scene(protocol, events, new Snapshots(null, "kings-test"), "kings-test", false));
        }

        void send(String... lines) throws Exception {
            for (String line : lines) dispatcher.dispatch(line);
            settle();
        }

        /** Dispatches a command that waits, on a thread of its own. */
        CompletableFuture<Void> sendLater(String line) {
            return CompletableFuture.runAsync(() -> dispatcher.dispatch(line));
        }

        String replies() {
            synchronized (protocol) {
                return replies.toString(StandardCharsets.ISO_8859_1);
            }
        }

        Document doc() {
            return console.pane.getDocument();
        }

        String text() throws Exception {
            return onEdt(() -> doc().getText(0, doc().getLength()));
        }

        Color colorAt(int offset) throws Exception {
            return onEdt(() -> console.pane.colourAt(offset));
        }

        Font font() throws Exception {
            return onEdt(() -> console.pane.getFont());
        }

        /** Whether the line holding {@code offset} shows a reddish pixel. Event thread. */
        boolean paintsRed(int offset) throws Exception {
            ConsoleText pane = console.pane;
            BufferedImage image = new BufferedImage(pane.getWidth(), pane.getHeight(), BufferedImage.TYPE_INT_RGB);
            Graphics2D g = image.createGraphics();
            pane.paint(g);
            g.dispose();
            Rectangle line = pane.modelToView2D(offset).getBounds();
            for (int y = line.y; y < line.y + line.height; y++) {
                for (int x = 0; x < image.getWidth(); x++) {
                    Color c = new Color(image.getRGB(x, y));
                    if (c.getRed() > 150 && c.getGreen() < 100 && c.getBlue() < 100) return true;
                }
            }
            return false;
        }

        void type(String text) throws Exception {
            onEdt(() -> {
                console.pane.replaceSelection(text);
                return null;
            });
        }

        void pressCtrlD() throws Exception {
            onEdt(() -> {
                console.pane.dispatchEvent(new KeyEvent(console.pane, KeyEvent.KEY_PRESSED, System.currentTimeMillis(),
                        InputEvent.CTRL_DOWN_MASK, KeyEvent.VK_D, KeyEvent.CHAR_UNDEFINED));
                return null;
            });
        }

        void closeWindow() throws Exception {
            onEdt(() -> {
                console.frame.dispatchEvent(new WindowEvent(console.frame, WindowEvent.WINDOW_CLOSING));
                return null;
            });
        }
    }

    /** Runs on the event thread; pending output drains first, since it was queued earlier. */
    static <T> T onEdt(Callable<T> body) throws Exception {
        AtomicReference<T> result = new AtomicReference<>();
        AtomicReference<Exception> failure = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            try {
                result.set(body.call());
            } catch (Exception e) {
                failure.set(e);
            }
        });
        if (failure.get() != null) throw failure.get();
        return result.get();
    }

    static void settle() throws Exception {
        onEdt(() -> null);
        onEdt(() -> null);
    }

    public static void main(String[] args) throws Exception {
        String jar = args[0];
        Check check = new Check();

        check.test("the window shows the program's output, in a monospaced font, following it", () -> {
            Rig rig = new Rig();
            Check.that(onEdt(() -> rig.console.frame.isShowing()), "the window is not showing");
            Check.equal("kings-test", onEdt(() -> rig.console.frame.getTitle()), "title");
            // "é" as the program's UTF-8, split between two prints.
            rig.send("QOBConsole.print(\"Tournament graph of size 2: PASSED\")", "QOBConsole.println()",
                    "QOBConsole.print(\"caf\u00c3\")", "QOBConsole.print(\"\u00a9 \"quoted\", (x)\")",
                    "QOBConsole.println()");
            String text = rig.text();
            Check.equal("Tournament graph of size 2: PASSED\ncaf\u00e9 \"quoted\", (x)\n", text, "text");
            Check.equal(Font.MONOSPACED, rig.font().getFamily(), "font");
            Check.that(!WindowConsole.Look.INPUT_COLOR.equals(rig.colorAt(0)), "output drawn in the input colour");
            Check.equal(text.length(), onEdt(() -> rig.console.pane.getCaretPosition()), "caret");
            rig.closeWindow();
        });

        check.test("made ready, the window waits out of sight, whole, until it is shown", () -> {
            WindowConsole console = WindowConsole.prepare("kings-test", new Protocol(new ByteArrayOutputStream()),
                    () -> { });
            console.awaitReady();
            Check.that(onEdt(() -> console.frame.isDisplayable() && !console.frame.isVisible()),
                    "not ready out of sight");
            console.show();
            settle();
            Check.that(onEdt(() -> console.frame.isShowing()), "not shown");
            onEdt(() -> {
                console.frame.dispose();
                return null;
            });
        });

        check.test("typed lines answer line requests, echoed in their own colour", () -> {
            Rig rig = new Rig();
            rig.send("QOBConsole.print(\"Name? \")");
            CompletableFuture<Void> request = rig.sendLater("QOBConsole.getLine()");
            // Typing with the caret in the output still goes to the end.
            onEdt(() -> {
                rig.console.pane.setCaretPosition(0);
                return null;
            });
            rig.type("caf\u00e9\n");
            request.get(10, TimeUnit.SECONDS);
            Check.equal("result:caf\u00c3\u00a9\n", rig.replies(), "reply (UTF-8 bytes)");
            Check.equal("Name? caf\u00e9\n", rig.text(), "text");
            Check.equal(WindowConsole.Look.INPUT_COLOR, rig.colorAt(6), "typed text colour");

            // Output arriving while a line is being typed goes before it.
            rig.type("par");
            rig.send("QOBConsole.print(\"more\")", "QOBConsole.println()");
            rig.type("tial\n");
            Check.equal("Name? caf\u00e9\nmore\npartial\n", rig.text(), "text");
            rig.send("QOBConsole.getLine()");
            Check.that(rig.replies().endsWith("result:partial\n"), "typed ahead: " + rig.replies());

            // What the program wrote cannot be edited.
            onEdt(() -> {
                rig.doc().remove(0, 5);
                return null;
            });
            Check.equal("Name? caf\u00e9\nmore\npartial\n", rig.text(), "after an attempt to delete");
            rig.closeWindow();
        });

        check.test("Ctrl-D on an empty line ends the input; with text typed it does nothing", () -> {
            Rig rig = new Rig();
            CompletableFuture<Void> request = rig.sendLater("QOBConsole.getLine()");
            rig.type("abc");
            rig.pressCtrlD();
            rig.type("\n");
            request.get(10, TimeUnit.SECONDS);
            request = rig.sendLater("QOBConsole.getLine()");
            rig.pressCtrlD();
            request.get(10, TimeUnit.SECONDS);
            rig.send("QOBConsole.getLine()");
            Check.equal("result:abc\nendOfInput\nendOfInput\n", rig.replies(), "replies");
            rig.type("more\n");
            Check.equal("abc\n", rig.text(), "typing after the end");
            rig.closeWindow();
        });

        check.test("an error report shows in red, after the output, before the window says finished", () -> {
            Rig rig = new Rig();
            byte[] commands = ("QOBConsole.print(\"3 lines\")\nQOBConsole.println()\n"
                    + "QOBConsole.printError(\"Error: caf\u00c3\u00a9 \"x\"\")\n").getBytes(StandardCharsets.ISO_8859_1);
            new Backend(rig.dispatcher, rig.console, () -> { }).run(new ByteArrayInputStream(commands));
            settle();
            Check.equal("3 lines\nError: caf\u00e9 \"x\"\n", rig.text(), "text");
            Check.that(!WindowConsole.Look.ERROR_COLOR.equals(rig.colorAt(0)), "output drawn in the error colour");
            Check.equal(WindowConsole.Look.ERROR_COLOR, rig.colorAt(8), "error colour");
            // And so it is painted: red on the error's line only.
            Check.equal(List.of(false, true), onEdt(() -> List.of(rig.paintsRed(0), rig.paintsRed(8))), "red painted");
            Check.equal("kings-test (finished)", onEdt(() -> rig.console.frame.getTitle()), "title");
            rig.closeWindow();
        });

        check.test("output waits while the window is behind, instead of piling up", () -> {
            Rig rig = new Rig();
            CompletableFuture<Void> busy = new CompletableFuture<>();
            SwingUtilities.invokeLater(() -> busy.join());
            CompletableFuture<Void> printing = CompletableFuture.runAsync(() -> {
                for (int i = 0; i < 3; i++) rig.console.print("x".repeat(WindowConsole.PENDING_LIMIT / 2 + 1));
            });
            Thread.sleep(500);
            Check.that(!printing.isDone(), "all the output was taken in while the window was busy");
            busy.complete(null);
            printing.get(20, TimeUnit.SECONDS);
            settle();
            Check.equal(3 * (WindowConsole.PENDING_LIMIT / 2 + 1), rig.text().length(), "text length");
            rig.closeWindow();
        });

        check.test("a command stream gone idle does not wait for a busy window to show the output", () -> {
            Rig rig = new Rig();
            CompletableFuture<Void> busy = new CompletableFuture<>();
            SwingUtilities.invokeLater(() -> busy.join());
            rig.console.print("waiting");
            long start = System.nanoTime();
            rig.console.idle();
            long waitedMillis = (System.nanoTime() - start) / 1_000_000;
            Check.that(waitedMillis < WindowConsole.SHOW_BOUND_MILLIS, "waited " + waitedMillis + " ms");
            busy.complete(null);
            rig.console.flush();
            Check.equal("waiting", rig.text(), "text");
            rig.closeWindow();
        });

        check.test("setFont and setSize change the window", () -> {
            Rig rig = new Rig();
            rig.send("QOBConsole.print(\"abc\")", "QOBConsole.setFont(\"Serif-bold-20\")",
                    "QOBConsole.setSize(640, 400)");
            Font font = rig.font();
            Check.equal("Serif", font.getFamily(), "family");
            Check.that(font.isBold(), "not bold");
            Check.equal(20, font.getSize(), "size");
            Check.equal(new Dimension(640, 400), onEdt(() -> rig.console.frame.getSize()), "window size");
            rig.closeWindow();
        });

        check.test("select all, copy and save the text", () -> {
            Rig rig = new Rig();
            rig.send("QOBConsole.print(\"line one\")", "QOBConsole.println()", "QOBConsole.print(\"\u00c3\u00a9\")");
            onEdt(() -> {
                JMenu edit = rig.console.frame.getJMenuBar().getMenu(1);
                edit.getItem(1).doClick();
                edit.getItem(0).doClick();
                return null;
            });
            Object copied = Toolkit.getDefaultToolkit().getSystemClipboard().getData(DataFlavor.stringFlavor);
            Check.equal("line one\n\u00e9", copied, "clipboard");
            Path saved = Files.createTempFile("qob-console", ".txt");
            onEdt(() -> {
                rig.console.saveTo(saved.toFile());
                return null;
            });
            Check.equal("line one\n\u00e9", Files.readString(saved, StandardCharsets.UTF_8), "saved text");
            Files.delete(saved);
            rig.closeWindow();
        });

        check.test("after the program has ended the window stays, says so, and closes quietly", () -> {
            Rig rig = new Rig();
            byte[] commands = "QOBConsole.print(\"bye\")\nQOBConsole.println()\n".getBytes(StandardCharsets.ISO_8859_1);
            new Backend(rig.dispatcher, rig.console, () -> { }).run(new ByteArrayInputStream(commands));
            settle();
            Check.equal("bye\n", rig.text(), "text");
            Check.equal("kings-test (finished)", onEdt(() -> rig.console.frame.getTitle()), "title");
            Check.that(onEdt(() -> rig.console.frame.isShowing()), "the window closed");
            Check.that(!onEdt(() -> rig.console.pane.isEditable()), "still takes input");
            rig.closeWindow();
            Check.equal(1, rig.exits.get(), "exits");
            Check.equal("", rig.replies(), "replies");
        });

        check.test("closing the window while the program runs ends the program first", () -> {
            Rig rig = new Rig();
            rig.closeWindow();
            Check.equal("event:lastWindowClosed\n", rig.replies(), "replies");
            Check.equal(1, rig.exits.get(), "exits");
            Check.that(!onEdt(() -> rig.console.frame.isDisplayable()), "the window is still there");
        });

        check.test("the scrollback keeps the latest lines", () -> {
            Rig rig = new Rig();
            StringBuilder many = new StringBuilder();
            int lines = WindowConsole.SCROLLBACK_LINES + WindowConsole.SCROLLBACK_SLACK - 1;
            for (int i = 1; i <= lines; i++) many.append("line ").append(i).append('\n');
            rig.console.print(Bytes.wireFromText(many.toString()));
            rig.console.flush();
            // Up to the slack over, nothing goes; one more line and the text is back to the lines kept.
            Check.that(rig.text().startsWith("line 1\n"), "cut before the slack was used up");
            rig.console.print(Bytes.wireFromText("line " + (lines + 1) + "\n"));
            rig.console.flush();
            String text = rig.text();
            // The line being typed, empty, is one of them.
            Check.equal(WindowConsole.SCROLLBACK_LINES,
                    onEdt(() -> rig.doc().getDefaultRootElement().getElementCount()), "lines");
            String first = "line " + (WindowConsole.SCROLLBACK_SLACK + 2) + "\n";
            Check.that(text.startsWith(first) && text.endsWith("line " + (lines + 1) + "\n"),
                    "kept " + text.substring(0, 20) + " ... " + text.substring(text.length() - 20));
            rig.closeWindow();
        });

        check.test("with a display the back end's console is a window", () -> {
            Path out = Files.createTempFile("qob-window", ".txt");
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("DISPLAY", System.getenv("DISPLAY")),
                    "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>>\"$2\"", out.toString());
            backEnd.send("QOBConsole.print(\"to the window\")", "QOBConsole.println()", "GWindow.getScreenWidth()");
            Check.equal("result:" + Toolkit.getDefaultToolkit().getScreenSize().width, backEnd.reply(), "screen width");
            backEnd.endCommands();
            // The program waits for the end of the replies, which must not wait for the window.
            Check.equal(Protocol.DONE, backEnd.reply(), "after the last command");
            Check.equal(null, backEnd.reply(), "after its last word");
            Check.that(!backEnd.process.waitFor(1, TimeUnit.SECONDS), "the window did not stay open");
            backEnd.process.destroy();
            Check.equal("", Files.readString(out), "terminal output");
            Files.delete(out);
        });

        check.test("with the console on the terminal the replies end while a window stays", () -> {
            Path out = Files.createTempFile("qob-window", ".txt");
            BackEndProcess backEnd = new BackEndProcess(jar,
                    Map.of("DISPLAY", System.getenv("DISPLAY"), "QOBCONSOLE", "terminal"),
                    "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>>\"$2\"", out.toString());
            backEnd.send("GWindow.create(\"0x9000\", 200, 100, \"0xa010\")", "GWindow.setVisible(\"0x9000\", true)");
            backEnd.endCommands();
            Check.equal(Protocol.DONE, backEnd.reply(), "after the last command");
            Check.equal(null, backEnd.reply(), "after its last word");
            Check.equal("", Files.readString(out), "terminal output");
            Check.that(!backEnd.process.waitFor(1, TimeUnit.SECONDS), "the window did not stay open");
            backEnd.process.destroy();
            Files.delete(out);
        });

        System.exit(check.finish());
    }
}
