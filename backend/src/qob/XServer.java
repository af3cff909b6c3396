package qob;

import java.io.IOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.SocketAddress;
import java.net.StandardProtocolFamily;
import java.net.UnixDomainSocketAddress;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.channels.SelectionKey;
import java.nio.channels.Selector;
import java.nio.channels.SocketChannel;
import java.nio.charset.StandardCharsets;

/**
 * Whether an X server lets us in. A socket that merely accepts is not enough: a server
 * that refuses our authorization makes the toolkit fail at the first window, and by then
 * the JVM can no longer fall back to drawing off-screen. So the connection set-up is
 * done here, with the cookie the authority file holds, and the server's answer read.
 */
final class XServer {
    private XServer() {}

    private static final long TIMEOUT_MILLIS = 2000;

    /** Null when the display "host:N.S" lets us in, else why not. Never throws. */
    static String refusal(String display) {
        return refusal(display, XAuthority.fromEnvironment());
    }

    static String refusal(String display, XAuthority authority) {
        int colon = display.lastIndexOf(':');
        if (colon < 0) return "is not of the form host:number";
        String host = display.substring(0, colon);
        String number = display.substring(colon + 1);
        int dot = number.indexOf('.');
        if (dot >= 0) number = number.substring(0, dot);
        int n;
        try {
            n = Integer.parseInt(number);
        } catch (NumberFormatException e) {
            return "is not of the form host:number";
        }
        boolean local = host.isEmpty() || host.equals("unix");
        try {
            SocketAddress address;
            byte[][] cookie;
            if (local) {
                address = UnixDomainSocketAddress.of("/tmp/.X11-unix/X" + n);
                cookie = authority.localCookie(number);
            } else {
                InetAddress ip = InetAddress.getByName(host);
                address = new InetSocketAddress(ip, 6000 + n);
                cookie = authority.cookie(ip, number);
            }
            return setUp(address, local, cookie);
        } catch (IOException | RuntimeException e) {
            return "cannot be reached";
        }
    }

    /** Sends the connection request and reads the answer; {@code cookie} is {name, data} or null. */
    private static String setUp(SocketAddress address, boolean local, byte[][] cookie) throws IOException {
        long deadline = System.nanoTime() + TIMEOUT_MILLIS * 1_000_000;
        try (SocketChannel channel = local ? SocketChannel.open(StandardProtocolFamily.UNIX) : SocketChannel.open();
                Selector selector = Selector.open()) {
            channel.configureBlocking(false);
            if (!channel.connect(address)) {
                await(channel, selector, SelectionKey.OP_CONNECT, deadline);
                channel.finishConnect();
            }
            ByteBuffer request = request(cookie);
            while (request.hasRemaining()) {
                if (channel.write(request) == 0) await(channel, selector, SelectionKey.OP_WRITE, deadline);
            }
            // The answer's first byte says which; on failure a reason follows the 8-byte header.
            ByteBuffer header = ByteBuffer.allocate(8);
            read(channel, selector, header, deadline);
            int status = header.get(0);
            if (status == 1) return null;
            if (status == 2) return "asks for more authentication than a cookie";
            if (status != 0) return "gave an answer that is not X11";
            ByteBuffer reason = ByteBuffer.allocate(header.get(1) & 0xff);
            try {
                read(channel, selector, reason, deadline);
            } catch (IOException e) {
                return "refused access";
            }
            String why = new String(reason.array(), StandardCharsets.ISO_8859_1).strip();
            return why.isEmpty() ? "refused access" : "refused access (" + why + ")";
        }
    }

    static ByteBuffer request(byte[][] cookie) {
        byte[] name = cookie == null ? new byte[0] : cookie[0];
        byte[] data = cookie == null ? new byte[0] : cookie[1];
        ByteBuffer b = ByteBuffer.allocate(12 + padded(name.length) + padded(data.length)).order(ByteOrder.LITTLE_ENDIAN);
        b.put((byte) 'l').put((byte) 0).putShort((short) 11).putShort((short) 0);
        b.putShort((short) name.length).putShort((short) data.length).putShort((short) 0);
        b.put(name).position(12 + padded(name.length));
        b.put(data).position(b.capacity());
        return b.flip();
    }

    private static int padded(int length) {
        return (length + 3) & ~3;
    }

    private static void read(SocketChannel channel, Selector selector, ByteBuffer into, long deadline) throws IOException {
        while (into.hasRemaining()) {
            int n = channel.read(into);
            if (n < 0) throw new IOException("closed");
            if (n == 0) await(channel, selector, SelectionKey.OP_READ, deadline);
        }
    }

    private static void await(SocketChannel channel, Selector selector, int op, long deadline) throws IOException {
        SelectionKey key = channel.register(selector, op);
        long left = (deadline - System.nanoTime()) / 1_000_000;
        if (left <= 0 || selector.select(left) == 0) throw new IOException("timed out");
        selector.selectedKeys().clear();
        key.interestOps(0);
    }
}
