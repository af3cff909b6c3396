package qob;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * qob.jar run as the program runs it, through sh so that a test can add descriptors or
 * pipes of its own; commands go to its standard input and its replies are read line by line.
 */
final class BackEndProcess {
    static final String JAVA = Path.of(System.getProperty("java.home"), "bin", "java").toString();
    /** The launch command inside a script: $0 is java, $1 the archive, files follow from $2. */
    static final String LAUNCH = "\"$0\" -jar \"$1\" kings-test";
    // Compared by identity: no reply line is this object.
    private static final String END_OF_REPLIES = new String("end of replies");

    final Process process;
    private final OutputStream commands;
    private final BlockingQueue<String> replies = new LinkedBlockingQueue<>();
    private final ByteArrayOutputStream errors = new ByteArrayOutputStream();
    private final Thread errorReader;

    /**
     * @param jar the back end's archive
     * @param script a shell script around {@link #LAUNCH}, naming {@code files} as $2, $3 ...
     * @param environment set on top of ours, which loses QOBCONSOLE and DISPLAY
     */
    BackEndProcess(String jar, Map<String, String> environment, String script, String... files) throws IOException {
        List<String> command = new ArrayList<>(List.of("sh", "-c", script, JAVA, jar));
        command.addAll(List.of(files));
        ProcessBuilder builder = new ProcessBuilder(command);
        builder.environment().remove("QOBCONSOLE");
        builder.environment().remove("DISPLAY");
        builder.environment().putAll(environment);
        process = builder.start();
        commands = process.getOutputStream();
        Thread replyReader = new Thread(() -> {
            try {
                LineReader reader = new LineReader(process.getInputStream());
                for (String line; (line = reader.readLine()) != null; ) replies.add(line);
            } catch (IOException e) {
                replies.add("reading replies: " + e);
            }
            replies.add(END_OF_REPLIES);
        });
        replyReader.setDaemon(true);
        replyReader.start();
        errorReader = new Thread(() -> copy(process.getErrorStream(), errors));
        errorReader.setDaemon(true);
        errorReader.start();
    }

    void send(String... lines) throws IOException {
        for (String line : lines) commands.write(Bytes.of(line + "\n"));
        commands.flush();
    }

    /**
     * The next reply line; null once the back end has closed its output. Word that
     * it is still at work, which only a program waiting for its end needs, is skipped.
     */
    String reply() throws InterruptedException {
        String reply;
        do {
            // Generous: a back end starting beside a loaded sanitizer build is slow.
            reply = replies.poll(60, TimeUnit.SECONDS);
            if (reply == null) throw new AssertionError("no reply within 60 s");
        } while (reply.equals(Protocol.BUSY));
        if (reply != END_OF_REPLIES) return reply;
        replies.add(reply);
        return null;
    }

    /** Closes the command stream, as the program does at its end. */
    void endCommands() throws IOException {
        commands.close();
    }

    /** Closes the command stream and returns the exit status. */
    int finish() throws IOException, InterruptedException {
        endCommands();
        if (!process.waitFor(20, TimeUnit.SECONDS)) {
            process.destroyForcibly();
            throw new AssertionError("the back end did not end after its input closed");
        }
        errorReader.join(5000);
        return process.exitValue();
    }

    String errors() {
        synchronized (errors) {
            return errors.toString(StandardCharsets.ISO_8859_1);
        }
    }

    private void copy(InputStream in, ByteArrayOutputStream out) {
        byte[] buffer = new byte[4096];
        try {
            for (int n; (n = in.read(buffer)) > 0; ) {
                synchronized (out) {
                    out.write(buffer, 0, n);
                }
            }
        } catch (IOException e) {
            // The process has gone.
        }
    }
}
