package qob;

/**
 * How the program ended, as it tells us just before it does: its exit status, or the
 * fatal signal with the line a shell shows for it ("SIGSEGV Segmentation fault"). A
 * program that ends without a word (an old one, or one killed outright) has finished.
 */
final class Ending {
    private volatile String told = "0";

    /** The text of the program's last word, as it came. */
    void told(String text) {
        told = text.strip();
    }

    /** For a title: "finished" for status 0, "exit status N", or "crashed: SIGSEGV". */
    String title() {
        String first = firstWord();
        if (first.startsWith("SIG")) return "crashed: " + first;
        return first.equals("0") || first.isEmpty() ? "finished" : "exit status " + first;
    }

    /** The line a shell shows for the signal that ended the program; null when none did. */
    String crashLine() {
        if (!firstWord().startsWith("SIG")) return null;
        int blank = told.indexOf(' ');
        return blank < 0 ? told : told.substring(blank + 1).strip();
    }

    private String firstWord() {
        int blank = told.indexOf(' ');
        return blank < 0 ? told : told.substring(0, blank);
    }
}
