package qob;

import java.awt.GraphicsEnvironment;
import java.io.IOException;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.StandardProtocolFamily;
import java.net.UnixDomainSocketAddress;
import java.nio.channels.SocketChannel;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;

/**
 * Whether windows can go on a screen. Once the toolkit has failed to reach a display
 * the JVM can no longer draw even off-screen, so an X display is probed first and,
 * when it cannot be reached, the JVM is made headless before anything draws.
 */
final class Display {
    private Display() {}

    /** Call before any other use of AWT. */
    static boolean usable() {
        if (!System.getProperty("os.name", "").toLowerCase(Locale.ROOT).contains("mac")) {
            String display = System.getenv("DISPLAY");
            if (display == null || display.isEmpty() || !hasX11Toolkit()) {
                System.setProperty("java.awt.headless", "true");
            } else if (!reachable(display)) {
                Log.warn("the display \"" + display + "\" cannot be reached; the console is the terminal and"
                        + " windows are drawn off-screen");
                System.setProperty("java.awt.headless", "true");
            }
        }
        return !GraphicsEnvironment.isHeadless();
    }

    /** A headless runtime lacks the X11 toolkit even where a display is named. */
    private static boolean hasX11Toolkit() {
        Path lib = Path.of(System.getProperty("java.home"), "lib");
        return !Files.isDirectory(lib) || Files.exists(lib.resolve("libawt_xawt.so"));
    }

    /** "host:N.S": the server's socket takes a connection ("" and "unix" name the local one). */
    static boolean reachable(String display) {
        int colon = display.lastIndexOf(':');
        if (colon < 0) return false;
        String host = display.substring(0, colon);
        String number = display.substring(colon + 1);
        int dot = number.indexOf('.');
        if (dot >= 0) number = number.substring(0, dot);
        int n;
        try {
            n = Integer.parseInt(number);
        } catch (NumberFormatException e) {
            return false;
        }
        if (host.isEmpty() || host.equals("unix")) {
            try (SocketChannel channel = SocketChannel.open(StandardProtocolFamily.UNIX)) {
                return channel.connect(UnixDomainSocketAddress.of("/tmp/.X11-unix/X" + n));
            } catch (IOException | RuntimeException e) {
                return false;
            }
        }
        try (Socket socket = new Socket()) {
            socket.connect(new InetSocketAddress(host, 6000 + n), 2000);
            return true;
        } catch (IOException | RuntimeException e) {
            return false;
        }
    }
}
