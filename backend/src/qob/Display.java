package qob;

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
 * when it cannot be reached, the JVM is made headless before anything draws. Nothing
 * here loads the toolkit: a run that never opens a window never pays for it.
 */
final class Display {
    private Display() {}

    /** Call before any other use of AWT. */
    static boolean usable() {
        if (!System.getProperty("os.name", "").toLowerCase(Locale.ROOT).contains("mac")) {
            String display = System.getenv("DISPLAY");
            if (display == null || display.isEmpty() || !hasX11Toolkit()) {
                System.setProperty("java.awt.headless", "true");
            } else if (!reachable(display, Path.of("/tmp"), Path.of("/proc"))) {
                Log.warn("the display \"" + display + "\" cannot be reached; the console is the terminal and"
                        + " windows are drawn off-screen");
                System.setProperty("java.awt.headless", "true");
            }
        }
        // As the toolkit decides it, once DISPLAY has been looked at above.
        return !Boolean.parseBoolean(System.getProperty("java.awt.headless"));
    }

    /** A headless runtime lacks the X11 toolkit even where a display is named. */
    private static boolean hasX11Toolkit() {
        Path lib = Path.of(System.getProperty("java.home"), "lib");
        return !Files.isDirectory(lib) || Files.exists(lib.resolve("libawt_xawt.so"));
    }

    /**
     * "host:N.S": the server takes connections ("" and "unix" name the local one). A
     * local server that holds its lock file while alive and has its socket in place is
     * taken at its word; only otherwise is a connection tried, which costs the first
     * use of the socket classes, tens of milliseconds.
     */
    static boolean reachable(String display, Path tmp, Path proc) {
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
            Path socket = tmp.resolve(".X11-unix/X" + n);
            if (serverAlive(tmp.resolve(".X" + n + "-lock"), proc) && Files.exists(socket)) return true;
            try (SocketChannel channel = SocketChannel.open(StandardProtocolFamily.UNIX)) {
                return channel.connect(UnixDomainSocketAddress.of(socket));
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

    /** The lock file names a process that is running here (one of another namespace is not seen). */
    private static boolean serverAlive(Path lock, Path proc) {
        try {
            // Read only a plain file of a lock's size: a FIFO put there would hang the start.
            if (!Files.isRegularFile(lock) || Files.size(lock) > 64) return false;
            long pid = Long.parseLong(Files.readString(lock).trim());
            return pid > 0 && Files.isDirectory(proc.resolve(Long.toString(pid)));
        } catch (IOException | RuntimeException e) {
            return false;
        }
    }
}
