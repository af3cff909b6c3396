package qob;

import java.awt.AWTError;
import java.awt.Dimension;
import java.awt.Toolkit;
import java.io.File;
import java.util.concurrent.atomic.AtomicReference;
import javax.swing.JFileChooser;
import javax.swing.SwingUtilities;

/** The commands on graphics windows, the screen and the file dialog. */
final class WindowCommands implements Dispatcher.Handler {
    /** Off the screen, the screen is taken to be a common desktop size. */
    static final int OFF_SCREEN_WIDTH = 1280;
    static final int OFF_SCREEN_HEIGHT = 1024;

    private final Scene scene;

    private WindowCommands(Scene scene) {
        this.scene = scene;
    }

    static void register(Dispatcher dispatcher, Scene scene) {
        dispatcher.on(new WindowCommands(scene), "GWindow.create", "GWindow.delete", "GWindow.close",
                "GWindow.requestFocus", "GWindow.clear", "GWindow.repaint", "GWindow.setTitle", "GWindow.draw",
                "GWindow.setVisible", "GWindow.getScreenWidth", "GWindow.getScreenHeight", "GWindow.exitGraphics",
                "File.openFileDialog");
    }

    @Override
    public String handle(Command c) throws Exception {
        switch (c.name()) {
            case "GWindow.create":
                scene.createWindow(c.id(0), c.real(1), c.real(2), c.id(3));
                return null;
            case "GWindow.delete":
                scene.deleteWindow(c.id(0));
                return null;
            case "GWindow.getScreenWidth":
                return Integer.toString(scene.onScreen ? Toolkits.screenSize().width : OFF_SCREEN_WIDTH);
            case "GWindow.getScreenHeight":
                return Integer.toString(scene.onScreen ? Toolkits.screenSize().height : OFF_SCREEN_HEIGHT);
            case "GWindow.exitGraphics":
                scene.closeAll();
                return null;
            case "File.openFileDialog":
                if (scene.onScreen) return Toolkits.chooseFile(scene, c);
                if (scene.files == null) return "";
                return Bytes.wireFromText(scene.files.choose(Bytes.text(c.text(0)), c.text(1).equals("save"),
                        Bytes.text(c.text(2))));
            default:
                synchronized (scene) {
                    change(c, scene.window(c.id(0)));
                }
                return null;
        }
    }

    private void change(Command c, GraphicsWindow w) {
        switch (c.name()) {
            case "GWindow.close": scene.close(w); break;
            case "GWindow.requestFocus": scene.toFront(w); break;
            case "GWindow.clear": w.clear(); break;
            case "GWindow.repaint": w.changed(); break;
            case "GWindow.setTitle":
                w.title = c.text(1);
                scene.update(w);
                break;
            case "GWindow.draw": w.drawOnce(scene.item(c.id(1))); break;
            case "GWindow.setVisible": scene.setVisible(w, c.flag(1)); break;
            default: throw Dispatcher.notMine(c);
        }
    }

    /**
     * What touches the toolkit, kept out of this class so that loading it loads none of
     * the toolkit's classes.
     */
    private static final class Toolkits {
        private Toolkits() {}

        static Dimension screenSize() {
            try {
                return Toolkit.getDefaultToolkit().getScreenSize();
            } catch (AWTError e) {
                // The display has gone since the start.
                return new Dimension(OFF_SCREEN_WIDTH, OFF_SCREEN_HEIGHT);
            }
        }

        /** Title, mode ("load" or "save") and a starting folder or file; the chosen path, or "" for none. */
        static String chooseFile(Scene scene, Command c) throws Exception {
            String title = Bytes.text(c.text(0));
            boolean save = c.text(1).equals("save");
            String start = Bytes.text(c.text(2));
            AtomicReference<String> chosen = new AtomicReference<>("");
            SwingUtilities.invokeAndWait(() -> {
                JFileChooser chooser = new JFileChooser();
                chooser.setDialogTitle(title);
                File path = new File(start.isEmpty() ? "." : start).getAbsoluteFile();
                if (path.isDirectory()) chooser.setCurrentDirectory(path);
                else chooser.setSelectedFile(path);
                WindowFrame owner = scene.focusedFrame();
                var parent = owner != null ? owner.frame() : null;
                int answer = save ? chooser.showSaveDialog(parent) : chooser.showOpenDialog(parent);
                if (answer == JFileChooser.APPROVE_OPTION) {
                    chosen.set(Bytes.wireFromText(chooser.getSelectedFile().getAbsolutePath()));
                }
            });
            return chosen.get();
        }
    }
}
