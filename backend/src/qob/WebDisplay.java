package qob;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.BindException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.URI;
import java.net.URLDecoder;
import java.nio.charset.StandardCharsets;
import java.security.MessageDigest;
import java.security.SecureRandom;
import java.util.HexFormat;
import java.util.Locale;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The program's windows as one page served on the loopback address, for a run where
 * no screen can be reached. Every request must carry the run's random token, name a
 * loopback host, and come from the page's own origin when it says where it comes from:
 * another user of the machine, or another site open in the browser, can neither watch
 * nor drive the program. The server starts with the first window.
 */
final class WebDisplay {
    /** A page's wait for news is answered after this long at most, so that it sees a back end that has hung. */
    private static final long POLL_NANOS = 20_000_000_000L;
    /** Beyond this many waiting at once, they are all answered: most are of pages gone. */
    private static final int MAX_POLLS = 16;
    private static final long REFRESH_MILLIS = 4;
    /** After the program has ended, this long with no page open ends the back end; QOBPAGEWAIT, in seconds. */
    static final int DEFAULT_PAGE_WAIT_SECONDS = 120;
    private static final int TOKEN_BYTES = 16;

    private final Scene scene;
    private final WebPictures pictures;
    private final WebInput input;
    /** Null unless the console is in the page too. */
    private final WebConsole console;
    private final WebFileDialog files;
    private final WebSounds sounds;
    private final String token;
    private final long pageWaitNanos;
    private HttpServer server;
    private String page;

    // Guarded by this.
    private int polls;
    private long lastContact;
    private boolean programEnded;

    WebDisplay(Scene scene, WebConsole console) {
        this.scene = scene;
        this.console = console;
        pictures = new WebPictures(scene);
        input = new WebInput(scene);
        files = new WebFileDialog(pictures::touch);
        sounds = new WebSounds(pictures::touch);
        byte[] secret = new byte[TOKEN_BYTES];
        new SecureRandom().nextBytes(secret);
        token = HexFormat.of().formatHex(secret);
        pageWaitNanos = pageWait(System.getenv("QOBPAGEWAIT")) * 1_000_000_000L;
    }

    /**
     * The page shows the scene's windows from the first one on, and the console, when it
     * is given, from the start: it is the first window then.
     */
    static WebDisplay attach(Scene scene, WebConsole console) {
        WebDisplay web = new WebDisplay(scene, console);
        scene.inPage = true;
        scene.sounds = web.sounds;
        // A dialog is shown in the page, which it opens if no window has yet.
        scene.files = (title, save, start) -> {
            web.start();
            return web.files.choose(title, save, start);
        };
        scene.onWindowCreated(web::start);
        if (console != null) {
            console.onChange(web.pictures::touch);
            web.start();
        }
        return web;
    }

    static long pageWait(String setting) {
        if (setting != null && !setting.isEmpty()) {
            try {
                long seconds = Long.parseLong(setting.trim());
                if (seconds > 0) return seconds;
            } catch (NumberFormatException e) {
                // Said below.
            }
            Log.warn("QOBPAGEWAIT is \"" + setting + "\", not a number of seconds; " + DEFAULT_PAGE_WAIT_SECONDS
                    + " it is");
        }
        return DEFAULT_PAGE_WAIT_SECONDS;
    }

    private synchronized void start() {
        if (server != null) return;
        // A small answer written in two parts would otherwise wait for the browser's
        // delayed acknowledgement, some 40 ms, before its second part goes.
        System.setProperty("sun.net.httpserver.nodelay", "true");
        try {
            server = bind(System.getenv("QOBPORT"));
        } catch (IOException e) {
            Log.warn("cannot serve the windows' page (" + e.getMessage() + "); they are drawn off-screen");
            scene.inPage = false;
            return;
        }
        ExecutorService threads = Executors.newCachedThreadPool(r -> {
            Thread t = new Thread(r, "qob-web");
            t.setDaemon(true);
            return t;
        });
        server.setExecutor(threads);
        server.createContext("/", this::serve);
        server.start();
        Thread refresh = new Thread(this::refreshForever, "qob-web-refresh");
        refresh.setDaemon(true);
        refresh.start();
        String url = "http://127.0.0.1:" + server.getAddress().getPort() + "/?token=" + token;
        System.err.println("Windows of " + scene.programName + ": " + url);
        System.err.flush();
        Browser.open(url);
    }

    private static HttpServer bind(String port) throws IOException {
        InetAddress loopback = InetAddress.getByAddress(new byte[] {127, 0, 0, 1});
        if (port != null && !port.isEmpty()) {
            try {
                int number = Integer.parseInt(port.trim());
                return HttpServer.create(new InetSocketAddress(loopback, number), 0);
            } catch (NumberFormatException | BindException e) {
                Log.warn("QOBPORT is \"" + port + "\", which cannot be had (" + e.getMessage()
                        + "); a free port is taken");
            } catch (IllegalArgumentException e) {
                Log.warn("QOBPORT is \"" + port + "\", not a port number; a free port is taken");
            }
        }
        return HttpServer.create(new InetSocketAddress(loopback, 0), 0);
    }

    private void refreshForever() {
        boolean told = false;
        for (;;) {
            try {
                pictures.refresh();
            } catch (RuntimeException | OutOfMemoryError e) {
                // Said once: the same failure would come every few milliseconds.
                if (!told) Log.warn("painting the page: " + e);
                told = true;
            }
            try {
                Thread.sleep(REFRESH_MILLIS);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    /** The program has gone: the page says so and keeps the last pictures. */
    void programEnded() {
        synchronized (this) {
            programEnded = true;
            lastContact = Math.max(lastContact, System.nanoTime());
        }
        pictures.finish();
    }

    /**
     * After the program's end: returns when no window is left open in the page, or when
     * no page has been open for the page wait.
     */
    void awaitEnd() throws InterruptedException {
        synchronized (scene) {
            while (windowShowing() && !pageGone()) scene.wait(1000);
        }
        // The answer to the page's last request (closing the last window, say) still goes out.
        HttpServer serving;
        synchronized (this) {
            serving = server;
        }
        if (serving != null) serving.stop(1);
    }

    private boolean windowShowing() {
        if (!scene.inPage) return false;
        // Closed in the page, the console ends the back end there and then.
        if (console != null) return true;
        for (GraphicsWindow window : scene.openWindows()) {
            if (window.showing()) return true;
        }
        return false;
    }

    /**
     * A wait held open does not count as a page: one of a page closed goes on until its
     * time is up. A live page asks at least twice in the page wait.
     */
    private synchronized boolean pageGone() {
        return programEnded && System.nanoTime() - lastContact > pageWaitNanos;
    }

    private void serve(HttpExchange exchange) throws IOException {
        try (exchange) {
            if (!allowed(exchange)) {
                exchange.sendResponseHeaders(403, -1);
                return;
            }
            exchange.getResponseHeaders().set("Cache-Control", "no-store");
            exchange.getResponseHeaders().set("Referrer-Policy", "no-referrer");
            exchange.getResponseHeaders().set("X-Content-Type-Options", "nosniff");
            String path = exchange.getRequestURI().getPath();
            String method = exchange.getRequestMethod();
            if (path.equals("/") && method.equals("GET")) {
                servePage(exchange);
            } else if (path.equals("/updates") && method.equals("GET")) {
                serveUpdates(exchange);
            } else if (path.equals("/sound") && method.equals("GET")) {
                String id = parameter(exchange.getRequestURI(), "id");
                byte[] file = id == null ? null : sounds.file(decode(id));
                if (file == null) {
                    exchange.sendResponseHeaders(404, -1);
                } else {
                    send(exchange, file);
                }
            } else if (path.equals("/files") && method.equals("GET")) {
                String folder = parameter(exchange.getRequestURI(), "folder");
                String listing = folder == null ? null : files.list(decode(folder));
                if (listing == null) {
                    exchange.sendResponseHeaders(404, -1);
                } else {
                    exchange.getResponseHeaders().set("Content-Type", "application/json");
                    send(exchange, listing.getBytes(StandardCharsets.UTF_8));
                }
            } else if (path.equals("/input") && method.equals("POST")) {
                take(new String(readBody(exchange.getRequestBody()), StandardCharsets.UTF_8));
                exchange.sendResponseHeaders(204, -1);
            } else {
                exchange.sendResponseHeaders(404, -1);
            }
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** The page's input: the console's lines ("line", a tab and the text; "eof"; "closeconsole") and the windows'. */
    private void take(String body) {
        StringBuilder windows = new StringBuilder();
        for (String line : body.split("\n", -1)) {
            if (console != null && line.startsWith("line\t")) console.typed(line.substring(5));
            else if (console != null && line.equals("eof")) console.typed(null);
            else if (console != null && line.equals("closeconsole")) console.closedInPage();
            else if (line.startsWith("file\t")) answerDialog(line.split("\t", 3));
            else windows.append(line).append('\n');
        }
        if (windows.length() > 0) input.take(windows.toString());
    }

    /** "file", the dialog's number and the path chosen ("" for none). */
    private void answerDialog(String[] fields) {
        if (fields.length < 3) return;
        try {
            files.answer(Long.parseLong(fields[1]), fields[2]);
        } catch (NumberFormatException e) {
            // Not an answer of the page's.
        }
    }

    private static String decode(String text) {
        return URLDecoder.decode(text, StandardCharsets.UTF_8);
    }

    /** The token, a loopback host, and no foreign origin. */
    boolean allowed(HttpExchange exchange) {
        String host = exchange.getRequestHeaders().getFirst("Host");
        if (host == null || !loopbackHost(host)) return false;
        String origin = exchange.getRequestHeaders().getFirst("Origin");
        if (origin != null && !origin.equalsIgnoreCase("http://" + host)) return false;
        String given = parameter(exchange.getRequestURI(), "token");
        return given != null && MessageDigest.isEqual(given.getBytes(StandardCharsets.US_ASCII),
                token.getBytes(StandardCharsets.US_ASCII));
    }

    /** 127.0.0.1, localhost or [::1], with any port: a forwarded port may differ from ours. */
    static boolean loopbackHost(String host) {
        String name = host.toLowerCase(Locale.ROOT);
        int colon = name.startsWith("[") ? name.indexOf("]:") + 1 : name.lastIndexOf(':');
        if (colon > 0) {
            String port = name.substring(colon + 1);
            if (port.isEmpty() || port.length() > 5 || !port.chars().allMatch(Character::isDigit)) return false;
            name = name.substring(0, colon);
        }
        return name.equals("127.0.0.1") || name.equals("localhost") || name.equals("[::1]");
    }

    private static String parameter(URI uri, String name) {
        String query = uri.getRawQuery();
        if (query == null) return null;
        for (String pair : query.split("&")) {
            if (pair.startsWith(name + "=")) return pair.substring(name.length() + 1);
        }
        return null;
    }

    private void servePage(HttpExchange exchange) throws IOException {
        byte[] nonce = new byte[TOKEN_BYTES];
        new SecureRandom().nextBytes(nonce);
        String n = HexFormat.of().formatHex(nonce);
        exchange.getResponseHeaders().set("Content-Type", "text/html; charset=utf-8");
        exchange.getResponseHeaders().set("Content-Security-Policy", "default-src 'self'; img-src 'self' blob:;"
                + " script-src 'nonce-" + n + "'; style-src 'nonce-" + n + "'; frame-ancestors 'none'");
        send(exchange, page().replace("NONCE", n).getBytes(StandardCharsets.UTF_8));
    }

    private synchronized String page() throws IOException {
        if (page == null) {
            try (InputStream in = WebDisplay.class.getResourceAsStream("page.html")) {
                if (in == null) throw new IOException("page.html is missing from the jar");
                page = new String(in.readAllBytes(), StandardCharsets.UTF_8);
            }
        }
        return page;
    }

    private void serveUpdates(HttpExchange exchange) throws IOException, InterruptedException {
        long since;
        long consoleFrom;
        long soundsFrom;
        try {
            since = number(parameter(exchange.getRequestURI(), "since"));
            consoleFrom = number(parameter(exchange.getRequestURI(), "console"));
            soundsFrom = number(parameter(exchange.getRequestURI(), "sounds"));
        } catch (NumberFormatException e) {
            exchange.sendResponseHeaders(400, -1);
            return;
        }
        boolean crowded;
        synchronized (this) {
            crowded = polls >= MAX_POLLS;
            polls++;
            lastContact = System.nanoTime();
        }
        // The waits of pages reloaded or closed go on until their time is up, and a page
        // refused for them would say it had lost the back end: they are all answered now,
        // and the live pages among them simply ask again.
        if (crowded) pictures.touch();
        try {
            long wait = Math.min(POLL_NANOS, pageWaitNanos / 2);
            if (since > 0 && since == pictures.seq()) pictures.await(since, System.nanoTime() + wait);
            exchange.getResponseHeaders().set("Content-Type", "application/octet-stream");
            send(exchange, pictures.since(since, news(consoleFrom, soundsFrom)));
        } finally {
            synchronized (this) {
                polls--;
                lastContact = System.nanoTime();
            }
            synchronized (scene) {
                scene.notifyAll();
            }
        }
    }

    /** What the page shows besides the windows: the console, a file dialog while one is open, the sounds. */
    private String news(long consoleFrom, long soundsFrom) {
        String dialog = files.state();
        StringBuilder out = new StringBuilder(",\"sounds\":").append(sounds.since(soundsFrom));
        if (console != null) out.append(",\"console\":").append(console.since(consoleFrom));
        if (dialog != null) out.append(",\"dialog\":").append(dialog);
        return out.toString();
    }

    private static long number(String given) {
        return given == null ? 0 : Long.parseLong(given);
    }

    private static void send(HttpExchange exchange, byte[] body) throws IOException {
        exchange.sendResponseHeaders(200, body.length);
        try (OutputStream out = exchange.getResponseBody()) {
            out.write(body);
        }
    }

    private static byte[] readBody(InputStream in) throws IOException {
        return in.readNBytes(1 << 20);
    }
}
