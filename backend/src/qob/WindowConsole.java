package qob;

import java.awt.Color;
import java.awt.Font;
import java.awt.Toolkit;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.font.FontRenderContext;
import java.io.File;
import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.FutureTask;
import java.util.concurrent.LinkedBlockingQueue;
import javax.swing.AbstractAction;
import javax.swing.JFileChooser;
import javax.swing.JFrame;
import javax.swing.JMenu;
import javax.swing.JMenuBar;
import javax.swing.JMenuItem;
import javax.swing.JOptionPane;
import javax.swing.JPopupMenu;
import javax.swing.JScrollPane;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;
import javax.swing.UIManager;
import javax.swing.WindowConstants;
import javax.swing.text.AbstractDocument;
import javax.swing.text.AttributeSet;
import javax.swing.text.BadLocationException;
import javax.swing.text.Document;
import javax.swing.text.DocumentFilter;
import javax.swing.text.Element;

/**
 * The console as a window: the program's output followed by the line being typed.
 * Output is inserted just before that line, so typing is never cut up by it; a
 * finished line (Enter) is kept, in its own colour, and queued for the program.
 * Ctrl-D at the start of a line ends the input, as on a terminal.
 */
final class WindowConsole implements LazyConsole.Hidden {
    /**
     * The window's colours and fonts, apart: making them loads the toolkit's native
     * libraries, which the back end's start must not wait for.
     */
    static final class Look {
        private Look() {}

        static final Color INPUT_COLOR = new Color(0x1A5FB4);
        static final Color ERROR_COLOR = new Color(0xC01C28);
        static final Font DEFAULT_FONT = new Font(Font.MONOSPACED, Font.PLAIN, 14);

        /** Loads the look and the menus' font, which the frame's building needs first; thread-safe. */
        static void loadLook() {
            Font menus = UIManager.getFont("Menu.font");
            if (menus != null) menus.getStringBounds("File", new FontRenderContext(null, true, true));
        }

        /** Loads the console's font, which the look does not need; thread-safe. */
        static void loadFont() {
            DEFAULT_FONT.getStringBounds("0", new FontRenderContext(null, true, true));
        }
    }

    /** The lines kept at least; the oldest go once there are {@code SCROLLBACK_SLACK} more. */
    static final int SCROLLBACK_LINES = 100_000;
    static final int SCROLLBACK_SLACK = SCROLLBACK_LINES / 8;
    private static final byte[] NEWLINE = {'\n'};
    /**
     * Output not yet in the window, in chars: a program that prints faster than it is shown
     * waits. Kept small, since the window takes no input while it lays out a batch.
     */
    static final int PENDING_LIMIT = 1 << 18;
    /** How long a command the program waits on waits for the output before it to show. */
    static final long SHOW_BOUND_MILLIS = 5000;
    static final int DEFAULT_WIDTH = 760;
    static final int DEFAULT_HEIGHT = 480;
    // Compared by identity: no typed line is this object.
    private static final String END_OF_INPUT = new String("end of input");

    private final String programName;
    private final Protocol protocol;
    private final Runnable exit;
    private final BlockingQueue<String> typedLines = new LinkedBlockingQueue<>();
    private volatile boolean ended;
    // Used by the requesting thread only.
    private boolean inputEnded;

    // Whatever collects while the event thread is busy goes into the window in one insertion.
    private final OutputHandOff output = new OutputHandOff(PENDING_LIMIT, () -> SwingUtilities.invokeLater(this::drain));

    // The rest belongs to the event thread.
    JFrame frame;
    ConsoleText pane;
    private Document doc;
    /** Set on the event thread once Ctrl-D has ended the input. */
    private boolean typingEnded;

    /** Set while the console itself changes the text, which the typing rules do not limit. */
    private boolean writing;

    private WindowConsole(String programName, Protocol protocol, Runnable exit) {
        this.programName = programName;
        this.protocol = protocol;
        this.exit = exit;
    }

    /**
     * Starts making the window ready, hidden: the toolkit's start and the frame's
     * building take longer than the program's start, and so run beside it.
     */
    static WindowConsole prepare(String programName, Protocol protocol, Runnable exit) {
        WindowConsole console = new WindowConsole(programName, protocol, exit);
        start(console.ready, "qob-console-window");
        // Beside the toolkit's start and each other, as the event thread would load them one by one.
        // Only a head start: a failure here is the building's to meet and report.
        start(new Runnable() {
            @Override
            public void run() {
                try {
                    Look.loadLook();
                } catch (RuntimeException | Error e) {
                    // The building reports it.
                }
            }
        }, "qob-console-look");
        start(new Runnable() {
            @Override
            public void run() {
                try {
                    Look.loadFont();
                } catch (RuntimeException | Error e) {
                    // The building reports it.
                }
            }
        }, "qob-console-font");
        return console;
    }

    private static void start(Runnable work, String name) {
        Thread thread = new Thread(work, name);
        thread.setDaemon(true);
        thread.start();
    }

    // Classes, not lambdas: these run at the back end's start, where the first lambda costs tens of milliseconds.
    private final FutureTask<Void> ready = new FutureTask<>(new Callable<Void>() {
        @Override
        public Void call() throws Exception {
            // The toolkit starts on this thread, not on the event thread's first caller.
            Toolkit.getDefaultToolkit();
            SwingUtilities.invokeAndWait(new Runnable() {
                @Override
                public void run() {
                    build();
                }
            });
            return null;
        }
    });

    @Override
    public void awaitReady() throws Exception {
        try {
            ready.get();
        } catch (ExecutionException e) {
            Throwable cause = e.getCause();
            if (cause instanceof InvocationTargetException) cause = cause.getCause();
            if (cause instanceof Exception) throw (Exception) cause;
            if (cause instanceof Error) throw (Error) cause;
            throw e;
        }
    }

    @Override
    public void show() {
        SwingUtilities.invokeLater(new Runnable() {
            @Override
            public void run() {
                frame.setVisible(true);
                pane.requestFocusInWindow();
            }
        });
    }

    /** Builds the window, ready to show. Event thread. */
    private void build() {
        frame = new JFrame(programName);
        pane = new ConsoleText(Look.INPUT_COLOR);
        pane.setFont(Look.DEFAULT_FONT);
        doc = pane.getDocument();
        pane.getInputMap().put(KeyStroke.getKeyStroke(KeyEvent.VK_D, InputEvent.CTRL_DOWN_MASK), "end-of-input");
        pane.getActionMap().put("end-of-input", new AbstractAction() {
            @Override
            public void actionPerformed(ActionEvent e) {
                endInput();
            }
        });
        ((AbstractDocument) doc).setDocumentFilter(new TypingRules());
        pane.setComponentPopupMenu(popupMenu());

        frame.setJMenuBar(menuBar());
        frame.add(new JScrollPane(pane));
        frame.setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
        frame.setLocationByPlatform(true);
        frame.setDefaultCloseOperation(WindowConstants.DO_NOTHING_ON_CLOSE);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                close();
            }
        });
        // Its resources on the display made now, so that showing it later only maps it.
        frame.addNotify();
        frame.validate();
    }

    @Override
    public void print(String text) {
        output.print(Bytes.of(text));
    }

    @Override
    public void println() {
        output.print(NEWLINE);
    }

    @Override
    public void printError(String text) {
        output.printError(text);
    }

    @Override
    public String readLine() throws InterruptedException {
        if (inputEnded) return null;
        String line = typedLines.take();
        if (line != END_OF_INPUT) return line;
        inputEnded = true;
        return null;
    }

    /** Ctrl-D: on an empty line the input ends; with text typed it does nothing. */
    private void endInput() {
        if (ended || typingEnded) return;
        if (doc.getLength() > pane.inputStart) {
            Toolkit.getDefaultToolkit().beep();
            return;
        }
        typingEnded = true;
        typedLines.add(END_OF_INPUT);
    }

    @Override
    public void setFont(String font) {
        SwingUtilities.invokeLater(() -> pane.setFont(Font.decode(font)));
    }

    @Override
    public void setSize(double width, double height) {
        if (!(width >= 1 && height >= 1 && width < Integer.MAX_VALUE && height < Integer.MAX_VALUE)) {
            Log.warn("QOBConsole.setSize: no window is " + width + " by " + height);
            return;
        }
        SwingUtilities.invokeLater(() -> frame.setSize((int) Math.round(width), (int) Math.round(height)));
    }

    /** The event thread has been asked to show the output as it was handed over. */
    @Override
    public void idle() {}

    /** Once the program waits, what it printed before is in the window. */
    @Override
    public void flush() {
        if (output.allShown()) return;
        if (SwingUtilities.isEventDispatchThread()) {
            drain();
            return;
        }
        SwingUtilities.invokeLater(this::drain);
        boolean interrupted = false;
        for (;;) {
            try {
                if (!output.awaitShown(SHOW_BOUND_MILLIS)) Log.warn("the console window is slow to show the output");
                break;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
    }

    @Override
    public void programEnded(Ending ending) {
        String crash = ending.crashLine();
        if (crash != null) printError(Bytes.wireFromText(crash));
        ended = true;
        SwingUtilities.invokeLater(() -> {
            frame.setTitle(programName + " (" + ending.title() + ")");
            pane.setEditable(false);
        });
    }

    /** Puts what the program printed into the window, all at once. Event thread. */
    private void drain() {
        for (OutputHandOff.Run run : output.take()) {
            int at = pane.inputStart;
            write(() -> doc.insertString(at, run.text, null));
            if (run.kind == OutputHandOff.Kind.ERROR) pane.colours.add(at, at + run.text.length(), Look.ERROR_COLOR);
            pane.inputStart += run.text.length();
        }

        Element lines = doc.getDefaultRootElement();
        // Cut seldom and much: each cut costs about as much as all the text it leaves.
        int excess = lines.getElementCount() - SCROLLBACK_LINES;
        if (excess > SCROLLBACK_SLACK) {
            int cut = lines.getElement(excess).getStartOffset();
            write(() -> doc.remove(0, cut));
            pane.colours.cutFront(cut);
            pane.inputStart -= cut;
        }
        output.shown();
    }

    private void close() {
        if (!ended) protocol.event(EventLines.LAST_WINDOW_CLOSED);
        frame.dispose();
        exit.run();
    }

    void saveTo(File file) throws IOException, BadLocationException {
        Files.writeString(file.toPath(), doc.getText(0, doc.getLength()), StandardCharsets.UTF_8);
    }

    private void saveAs() {
        JFileChooser chooser = new JFileChooser();
        chooser.setSelectedFile(new File(programName + ".txt"));
        if (chooser.showSaveDialog(frame) != JFileChooser.APPROVE_OPTION) return;
        try {
            saveTo(chooser.getSelectedFile());
        } catch (IOException | BadLocationException e) {
            JOptionPane.showMessageDialog(frame, "Cannot save " + chooser.getSelectedFile() + ": " + e.getMessage(),
                    "Save Text", JOptionPane.ERROR_MESSAGE);
        }
    }

    private JMenuBar menuBar() {
        JMenu file = new JMenu("File");
        file.setMnemonic(KeyEvent.VK_F);
        file.add(item("Save Text As...", KeyEvent.VK_S, e -> saveAs()));
        file.addSeparator();
        file.add(item("Close", KeyEvent.VK_W, e -> close()));
        JMenu edit = new JMenu("Edit");
        edit.setMnemonic(KeyEvent.VK_E);
        edit.add(item("Copy", KeyEvent.VK_C, e -> pane.copy()));
        edit.add(item("Select All", KeyEvent.VK_A, e -> pane.selectAll()));
        JMenuBar bar = new JMenuBar();
        bar.add(file);
        bar.add(edit);
        return bar;
    }

    private JPopupMenu popupMenu() {
        JPopupMenu menu = new JPopupMenu();
        menu.add(item("Copy", KeyEvent.VK_C, e -> pane.copy()));
        menu.add(item("Select All", KeyEvent.VK_A, e -> pane.selectAll()));
        return menu;
    }

    private static JMenuItem item(String label, int key, ActionListener action) {
        JMenuItem item = new JMenuItem(label);
        item.setAccelerator(KeyStroke.getKeyStroke(key, Toolkit.getDefaultToolkit().getMenuShortcutKeyMaskEx()));
        item.addActionListener(action);
        return item;
    }

    private interface Edit {
        void run() throws BadLocationException;
    }

    private void write(Edit edit) {
        writing = true;
        try {
            edit.run();
        } catch (BadLocationException e) {
            throw new IllegalStateException(e);
        } finally {
            writing = false;
        }
    }

    /** The user may change only the line being typed; typing elsewhere goes to its end. */
    private final class TypingRules extends DocumentFilter {
        @Override
        public void insertString(FilterBypass fb, int offset, String text, AttributeSet attrs)
                throws BadLocationException {
            if (writing) fb.insertString(offset, text, attrs);
            else type(fb, offset, 0, text);
        }

        @Override
        public void replace(FilterBypass fb, int offset, int length, String text, AttributeSet attrs)
                throws BadLocationException {
            if (writing) fb.replace(offset, length, text, attrs);
            else type(fb, offset, length, text);
        }

        @Override
        public void remove(FilterBypass fb, int offset, int length) throws BadLocationException {
            if (writing) fb.remove(offset, length);
            else type(fb, offset, length, "");
        }

        private void type(FilterBypass fb, int offset, int length, String text) throws BadLocationException {
            if (ended || typingEnded) return;
            int from = Math.max(offset, pane.inputStart);
            int to = Math.max(offset + length, pane.inputStart);
            if (to > from) fb.remove(from, to - from);
            if (text == null || text.isEmpty()) return;
            boolean atEnd = offset < pane.inputStart;
            Document d = fb.getDocument();
            fb.insertString(atEnd ? d.getLength() : from, text, null);
            if (atEnd) SwingUtilities.invokeLater(() -> pane.setCaretPosition(doc.getLength()));
            takeFinishedLines(d);
        }

        private void takeFinishedLines(Document d) throws BadLocationException {
            String input = d.getText(pane.inputStart, d.getLength() - pane.inputStart);
            for (int newline; (newline = input.indexOf('\n')) >= 0; input = input.substring(newline + 1)) {
                typedLines.add(Bytes.wireFromText(input.substring(0, newline)));
                pane.colours.add(pane.inputStart, pane.inputStart + newline + 1, Look.INPUT_COLOR);
                pane.inputStart += newline + 1;
            }
        }
    }
}
