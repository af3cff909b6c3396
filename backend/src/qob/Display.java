package qob;

import java.awt.GraphicsEnvironment;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;

/**
 * Whether windows can go on a screen. Once the toolkit has failed to reach a display
 * the JVM can no longer draw even off-screen, so an X display is probed first and,
 * when it cannot be reached or refuses us, the JVM is made headless before anything draws.
 */
final class Display {
    private Display() {}

    /** Call before any other use of AWT. */
    static boolean usable() {
        if (!System.getProperty("os.name", "").toLowerCase(Locale.ROOT).contains("mac")) {
            String display = System.getenv("DISPLAY");
            if (display == null || display.isEmpty() || !hasX11Toolkit()) {
                System.setProperty("java.awt.headless", "true");
            } else {
                String refusal = XServer.refusal(display);
                if (refusal != null) {
                    Log.warn("the display \"" + display + "\" " + refusal + "; the console is the terminal and"
                            + " windows are drawn off-screen");
                    System.setProperty("java.awt.headless", "true");
                }
            }
        }
        return !GraphicsEnvironment.isHeadless();
    }

    /** A headless runtime lacks the X11 toolkit even where a display is named. */
    private static boolean hasX11Toolkit() {
        Path lib = Path.of(System.getProperty("java.home"), "lib");
        return !Files.isDirectory(lib) || Files.exists(lib.resolve("libawt_xawt.so"));
    }
}
