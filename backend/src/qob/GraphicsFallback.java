package qob;

import java.awt.AWTError;
import java.awt.Dimension;
import java.awt.GraphicsEnvironment;
import java.awt.Toolkit;
import java.util.HashSet;
import java.util.Set;

/**
 * Answers for the graphics questions while this back end draws no graphics, so that
 * a program asking them goes on (or fails with a clear message) instead of waiting.
 * Graphics commands without an answer are ignored by the dispatcher.
 */
final class GraphicsFallback {
    private final Set<String> noted = new HashSet<>();

    private GraphicsFallback() {}

    static void register(Dispatcher dispatcher) {
        GraphicsFallback fallback = new GraphicsFallback();
        dispatcher.on("GWindow.getScreenWidth", c -> number(screenSize().width));
        dispatcher.on("GWindow.getScreenHeight", c -> number(screenSize().height));
        dispatcher.on("GLabel.getFontAscent", c -> fallback.noted(c, "0"));
        dispatcher.on("GLabel.getFontDescent", c -> fallback.noted(c, "0"));
        dispatcher.on("GLabel.getGLabelBounds", c -> fallback.noted(c, "GRectangle(0, 0, 0, 0)"));
        dispatcher.on("Sound.create", c -> fallback.noted(c, "ok"));
        dispatcher.on("File.openFileDialog", c -> fallback.noted(c, ""));
        dispatcher.on("GImage.create", c -> "GImage.create: cannot load \"" + c.text(1)
                + "\": this back end draws no images");
    }

    /** Without a display the screen is taken to be a common desktop size. */
    private static Dimension screenSize() {
        if (!GraphicsEnvironment.isHeadless()) {
            try {
                return Toolkit.getDefaultToolkit().getScreenSize();
            } catch (AWTError e) {
                // A display is named but cannot be reached.
            }
        }
        return new Dimension(1280, 1024);
    }

    private static String number(int value) {
        return Integer.toString(value);
    }

    private String noted(Command command, String answer) {
        if (noted.add(command.name())) {
            Log.warn(command.name() + ": answered \"" + answer + "\"; this back end draws no graphics");
        }
        return answer;
    }
}
