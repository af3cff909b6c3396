package qob;

import java.awt.AWTError;
import java.awt.Dimension;
import java.awt.Toolkit;
import java.io.File;
import java.util.concurrent.atomic.AtomicReference;
import javax.swing.JFileChooser;
import javax.swing.SwingUtilities;

/** The commands on graphics windows, the screen and the file dialog. */
final class WindowCommands {
    /** Off the screen, the screen is taken to be a common desktop size. */
    static final Dimension OFF_SCREEN = new Dimension(1280, 1024);

    private WindowCommands() {}

    private interface Change {
        void apply(Command c, GraphicsWindow window);
    }

    static void register(Dispatcher dispatcher, Scene scene) {
        dispatcher.on("GWindow.create", c -> {
            scene.createWindow(c.id(0), c.real(1), c.real(2), c.id(3));
            return null;
        });
        dispatcher.on("GWindow.delete", c -> {
            scene.deleteWindow(c.id(0));
            return null;
        });
        on(dispatcher, scene, "GWindow.close", (c, w) -> scene.close(w));
        on(dispatcher, scene, "GWindow.requestFocus", (c, w) -> scene.toFront(w));
        on(dispatcher, scene, "GWindow.clear", (c, w) -> w.clear());
        on(dispatcher, scene, "GWindow.repaint", (c, w) -> w.changed());
        on(dispatcher, scene, "GWindow.setTitle", (c, w) -> {
            w.title = c.text(1);
            scene.update(w);
        });
        on(dispatcher, scene, "GWindow.draw", (c, w) -> w.drawOnce(scene.item(c.id(1))));
        on(dispatcher, scene, "GWindow.setVisible", (c, w) -> scene.setVisible(w, c.flag(1)));
        dispatcher.on("GWindow.getScreenWidth", c -> Integer.toString(screenSize(scene).width));
        dispatcher.on("GWindow.getScreenHeight", c -> Integer.toString(screenSize(scene).height));
        dispatcher.on("GWindow.exitGraphics", c -> {
            scene.closeAll();
            return null;
        });
        dispatcher.on("File.openFileDialog", c -> scene.onScreen ? chooseFile(scene, c) : "");
    }

    private static void on(Dispatcher dispatcher, Scene scene, String name, Change change) {
        dispatcher.on(name, c -> {
            synchronized (scene) {
                change.apply(c, scene.window(c.id(0)));
            }
            return null;
        });
    }

    private static Dimension screenSize(Scene scene) {
        if (scene.onScreen) {
            try {
                return Toolkit.getDefaultToolkit().getScreenSize();
            } catch (AWTError e) {
                // The display has gone since the start.
            }
        }
        return OFF_SCREEN;
    }

    /** Title, mode ("load" or "save") and a starting folder or file; the chosen path, or "" for none. */
    private static String chooseFile(Scene scene, Command c) throws Exception {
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
