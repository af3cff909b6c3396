package qob;

import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.Toolkit;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.KeyEvent;
import java.awt.event.KeyListener;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;
import javax.swing.JComponent;
import javax.swing.JFileChooser;
import javax.swing.JFrame;
import javax.swing.JMenu;
import javax.swing.JMenuBar;
import javax.swing.JMenuItem;
import javax.swing.JOptionPane;
import javax.swing.KeyStroke;
import javax.swing.WindowConstants;

/** A window on the screen: its frame, the canvas that paints it, and the input it turns into events. Event thread only. */
final class WindowFrame {
    final GraphicsWindow window;
    private final Scene scene;
    private final JFrame frame;
    private final Canvas canvas;
    private final PaintList paintList = new PaintList();
    private boolean shownOnce;

    WindowFrame(Scene scene, GraphicsWindow window) {
        this.scene = scene;
        this.window = window;
        canvas = new Canvas();
        frame = new JFrame();
        frame.setDefaultCloseOperation(WindowConstants.DO_NOTHING_ON_CLOSE);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                scene.closedByUser(window, System.currentTimeMillis());
            }
        });
        frame.setJMenuBar(menuBar());
        frame.add(canvas);
        frame.pack();
        frame.setLocationByPlatform(true);
    }

    void show(String title, boolean showing) {
        frame.setTitle(title);
        if (showing && !frame.isVisible()) {
            frame.setVisible(true);
            if (!shownOnce) canvas.requestFocusInWindow();
            shownOnce = true;
        } else if (!showing && frame.isVisible()) {
            frame.setVisible(false);
        }
    }

    void toFront() {
        frame.toFront();
        canvas.requestFocusInWindow();
    }

    boolean isFocused() {
        return frame.isFocused();
    }

    JFrame frame() {
        return frame;
    }

    /** Paints what has changed since the last time onto the window's picture, and shows it. */
    void repaint() {
        Rectangle damage = window.repaint(scene, paintList);
        if (damage != null) canvas.repaint(damage);
    }

    void dispose() {
        frame.dispose();
        synchronized (scene) {
            window.dropShownPicture();
        }
    }

    private JMenuBar menuBar() {
        int shortcut = Toolkit.getDefaultToolkit().getMenuShortcutKeyMaskEx();
        JMenuItem save = new JMenuItem("Save as PNG...");
        save.setAccelerator(KeyStroke.getKeyStroke(KeyEvent.VK_S, shortcut));
        save.addActionListener(e -> saveAsPng());
        JMenuItem close = new JMenuItem("Close");
        close.setAccelerator(KeyStroke.getKeyStroke(KeyEvent.VK_W, shortcut));
        close.addActionListener(e -> scene.closedByUser(window, System.currentTimeMillis()));
        JMenu file = new JMenu("File");
        file.setMnemonic(KeyEvent.VK_F);
        file.add(save);
        file.addSeparator();
        file.add(close);
        JMenuBar bar = new JMenuBar();
        bar.add(file);
        return bar;
    }

    private void saveAsPng() {
        JFileChooser chooser = new JFileChooser();
        BufferedImage image;
        synchronized (scene) {
            chooser.setSelectedFile(new File(Snapshots.name(window) + ".png"));
            image = window.snapshot();
        }
        if (chooser.showSaveDialog(frame) != JFileChooser.APPROVE_OPTION) return;
        File file = chooser.getSelectedFile();
        try {
            if (!ImageIO.write(image, "png", file)) throw new IOException("no PNG writer");
        } catch (IOException e) {
            JOptionPane.showMessageDialog(frame, "Cannot save " + file + ": " + e.getMessage(), "Save as PNG",
                    JOptionPane.ERROR_MESSAGE);
        }
    }

    /** Paints the window and turns the mouse, the keys and resizing into event lines. */
    final class Canvas extends JComponent {
        private static final long serialVersionUID = 1L;
        private final transient Pointer pointer = new Pointer(scene, window);

        Canvas() {
            setFocusable(true);
            // Tab and Shift+Tab are the program's keys, not a move to another component.
            setFocusTraversalKeysEnabled(false);
            synchronized (scene) {
                setPreferredSize(new Dimension(window.width, window.height));
            }
            Mouse mouse = new Mouse();
            addMouseListener(mouse);
            addMouseMotionListener(mouse);
            addKeyListener(new Keys());
            addComponentListener(new ComponentAdapter() {
                @Override
                public void componentResized(ComponentEvent e) {
                    resized();
                }
            });
        }

        @Override
        protected void paintComponent(Graphics g) {
            BufferedImage picture;
            synchronized (scene) {
                picture = window.shownPicture();
                if (picture == null) {
                    window.render((Graphics2D) g);
                    return;
                }
            }
            // Only this thread paints the picture.
            g.drawImage(picture, 0, 0, null);
        }

        private void resized() {
            int w = getWidth();
            int h = getHeight();
            if (w <= 0 || h <= 0) return;
            synchronized (scene) {
                if (w == window.width && h == window.height) return;
                window.width = w;
                window.height = h;
                window.changed();
            }
            scene.events.post(EventLines.windowResized(window.id, System.currentTimeMillis()));
        }

        private final class Mouse extends MouseAdapter {
            @Override
            public void mousePressed(MouseEvent e) {
                requestFocusInWindow();
                pointer.pressed(e.getX(), e.getY(), e.getWhen());
            }

            @Override
            public void mouseReleased(MouseEvent e) {
                pointer.released(e.getX(), e.getY(), e.getWhen());
            }

            @Override
            public void mouseClicked(MouseEvent e) {
                pointer.clicked(e.getX(), e.getY(), e.getWhen());
            }

            @Override
            public void mouseMoved(MouseEvent e) {
                pointer.moved(e.getX(), e.getY(), e.getWhen());
            }

            @Override
            public void mouseDragged(MouseEvent e) {
                pointer.dragged(e.getX(), e.getY(), e.getWhen());
            }
        }

        private final class Keys implements KeyListener {
            @Override
            public void keyPressed(KeyEvent e) {
                key(EventLines.KEY_PRESSED, e);
            }

            @Override
            public void keyReleased(KeyEvent e) {
                key(EventLines.KEY_RELEASED, e);
            }

            @Override
            public void keyTyped(KeyEvent e) {
                key(EventLines.KEY_TYPED, e);
            }

            private void key(String name, KeyEvent e) {
                scene.events.post(EventLines.key(name, window.id, e.getWhen(), e.getKeyChar(), e.getKeyCode()));
            }
        }
    }
}
