package qob;

import java.io.ByteArrayInputStream;
import java.io.DataInputStream;
import java.io.IOException;
import java.net.InetAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** The X authority file ($XAUTHORITY, else ~/.Xauthority): which cookie a display takes. */
final class XAuthority {
    static final int FAMILY_INTERNET = 0;
    static final int FAMILY_INTERNET6 = 6;
    static final int FAMILY_LOCAL = 256;
    static final int FAMILY_WILD = 65535;
    static final String MIT_COOKIE = "MIT-MAGIC-COOKIE-1";

    record Entry(int family, byte[] address, String number, String name, byte[] data) {}

    private final List<Entry> entries;
    private final String hostName;

    XAuthority(List<Entry> entries, String hostName) {
        this.entries = entries;
        this.hostName = hostName;
    }

    /** An unreadable or missing file holds no cookie. */
    static XAuthority fromEnvironment() {
        String file = System.getenv("XAUTHORITY");
        if (file == null || file.isEmpty()) {
            String home = System.getProperty("user.home", "");
            file = Path.of(home, ".Xauthority").toString();
        }
        List<Entry> entries;
        try {
            entries = parse(Files.readAllBytes(Path.of(file)));
        } catch (IOException | RuntimeException e) {
            entries = List.of();
        }
        return new XAuthority(entries, hostName());
    }

    /** Records up to the first one that is cut short. */
    static List<Entry> parse(byte[] bytes) {
        List<Entry> entries = new ArrayList<>();
        DataInputStream in = new DataInputStream(new ByteArrayInputStream(bytes));
        try {
            while (in.available() > 0) {
                int family = in.readUnsignedShort();
                byte[] address = field(in);
                String number = new String(field(in), StandardCharsets.ISO_8859_1);
                String name = new String(field(in), StandardCharsets.ISO_8859_1);
                entries.add(new Entry(family, address, number, name, field(in)));
            }
        } catch (IOException e) {
            // A truncated record ends the file.
        }
        return entries;
    }

    private static byte[] field(DataInputStream in) throws IOException {
        byte[] b = new byte[in.readUnsignedShort()];
        in.readFully(b);
        return b;
    }

    /** {name, data} for a display on this machine's Unix socket, or null. */
    byte[][] localCookie(String number) {
        return find(FAMILY_LOCAL, hostName.getBytes(StandardCharsets.ISO_8859_1), number);
    }

    /** {name, data} for a display over TCP; a loopback address is this machine, as for X clients. */
    byte[][] cookie(InetAddress ip, String number) {
        if (ip.isLoopbackAddress()) return localCookie(number);
        return find(ip.getAddress().length == 4 ? FAMILY_INTERNET : FAMILY_INTERNET6, ip.getAddress(), number);
    }

    private byte[][] find(int family, byte[] address, String number) {
        for (Entry e : entries) {
            boolean host = e.family() == FAMILY_WILD || (e.family() == family && Arrays.equals(e.address(), address));
            boolean display = e.number().isEmpty() || e.number().equals(number);
            if (host && display && e.name().equals(MIT_COOKIE)) {
                return new byte[][] {e.name().getBytes(StandardCharsets.ISO_8859_1), e.data()};
            }
        }
        return null;
    }

    /** The kernel's name for this machine, as the authority file records it; no DNS look-up. */
    static String hostName() {
        try {
            return Files.readString(Path.of("/proc/sys/kernel/hostname")).strip();
        } catch (IOException | RuntimeException e) {
            try {
                return InetAddress.getLocalHost().getHostName();
            } catch (IOException | RuntimeException e2) {
                return "";
            }
        }
    }
}
