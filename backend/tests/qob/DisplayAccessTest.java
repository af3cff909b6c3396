package qob;

import java.net.InetAddress;
import java.net.ServerSocket;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;

/**
 * A display that takes our connection but refuses our authorization (run under
 * xvfb-run, whose server checks cookies): the back end must draw off-screen, not die.
 */
public final class DisplayAccessTest {
    private static final String QUIET = "exec " + BackEndProcess.LAUNCH + " 3</dev/null 4>/dev/null";

    public static void main(String[] args) throws Exception {
        String jar = args[0];
        String display = System.getenv("DISPLAY");
        String authority = System.getenv("XAUTHORITY");
        String number = display.substring(display.lastIndexOf(':') + 1);
        Path dir = Files.createTempDirectory("qob-access");
        Check check = new Check();

        check.test("without the cookie the back end runs headless and still draws", () -> {
            Path snapshots = dir.resolve("headless");
            // HOME too, so that no ~/.Xauthority stands in.
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("DISPLAY", display, "QOBCONSOLE", "terminal",
                    "XAUTHORITY", dir.resolve("none").toString(), "HOME", dir.toString(),
                    "QOBSNAPSHOTS", snapshots.toString()), QUIET);
            backEnd.send(new Script().window("w1", "drawn", 120, 80).rect("r1", "w1", 10, 10, 30, 20, "#FF0000").lines());
            backEnd.send("GWindow.close(\"w1\")", "GWindow.getScreenWidth()");
            Check.equal("result:1280", backEnd.reply(), "the off-screen width");
            Check.equal(0, backEnd.finish(), "exit status: " + backEnd.errors());
            Check.equal(List.of("kings-test-1-drawn.png"), names(snapshots), "snapshots");
            Check.that(backEnd.errors().matches("qob: the display \"" + display + "\" refused access \\(.*\\);"
                    + " the console is the terminal and windows are drawn off-screen\n"), "errors: " + backEnd.errors());
        });

        check.test("with the cookie the display is used", () -> {
            BackEndProcess backEnd = new BackEndProcess(jar, Map.of("DISPLAY", display, "QOBCONSOLE", "terminal",
                    "XAUTHORITY", authority), QUIET);
            backEnd.send(new Script().window("w1", "shown", 120, 80).lines());
            backEnd.send("GWindow.close(\"w1\")", "GWindow.getScreenWidth()");
            Check.equal("result:1024", backEnd.reply(), "the screen's width");
            Check.equal(0, backEnd.finish(), "exit status");
            Check.equal("", backEnd.errors(), "errors");
        });

        check.test("only a cookie for this display and this machine, with the server's secret, lets us in", () -> {
            XAuthority.Entry real = XAuthority.parse(Files.readAllBytes(Path.of(authority))).get(0);
            String host = XAuthority.hostName();
            byte[] wrong = real.data().clone();
            wrong[0] ^= 1;
            record Case(String what, XAuthority.Entry entry, boolean admitted) {}
            for (Case c : List.of(
                    new Case("the file's own entry", real, true),
                    new Case("any host", entry(XAuthority.FAMILY_WILD, "", number, real.data()), true),
                    new Case("any display", entry(XAuthority.FAMILY_LOCAL, host, "", real.data()), true),
                    new Case("a wrong secret", entry(XAuthority.FAMILY_LOCAL, host, number, wrong), false),
                    new Case("another display", entry(XAuthority.FAMILY_LOCAL, host, number + "7", real.data()), false),
                    new Case("another host", entry(XAuthority.FAMILY_LOCAL, host + "x", number, real.data()), false))) {
                String refusal = XServer.refusal(display, new XAuthority(List.of(c.entry()), host));
                Check.equal(c.admitted, refusal == null, c.what + ": " + refusal);
            }
        });

        check.test("a server that takes the connection but never answers is given up in time", () -> {
            try (ServerSocket silent = new ServerSocket(0, 1, InetAddress.getLoopbackAddress())) {
                String port = Integer.toString(silent.getLocalPort() - 6000);
                long start = System.nanoTime();
                Check.equal("cannot be reached", XServer.refusal("127.0.0.1:" + port, new XAuthority(List.of(), "")),
                        "refusal");
                Check.that(System.nanoTime() - start < 5_000_000_000L, "took too long");
            }
        });

        System.exit(check.finish());
    }

    private static XAuthority.Entry entry(int family, String address, String number, byte[] data) {
        return new XAuthority.Entry(family, address.getBytes(StandardCharsets.ISO_8859_1), number,
                XAuthority.MIT_COOKIE, data);
    }

    private static List<String> names(Path folder) throws Exception {
        try (var files = Files.list(folder)) {
            return files.map(f -> f.getFileName().toString()).sorted().toList();
        }
    }
}
