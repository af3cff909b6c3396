package qob;

/** Diagnostics go to standard error, never to the protocol stream. */
final class Log {
    private Log() {}

    static void warn(String message) {
        System.err.println("qob: " + message);
    }
}
