package qob;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/** Opens the page in a desktop browser where one can be started here; otherwise the printed link is all. */
final class Browser {
    private Browser() {}

    static void open(String url) {
        List<String> command = command(System.getenv("BROWSER"), url, desktopSession(), onPath("xdg-open"));
        if (command == null) return;
        try {
            // Its output is not the program's: it would land among the program's own.
            new ProcessBuilder(command).redirectInput(ProcessBuilder.Redirect.from(new File("/dev/null")))
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .redirectError(ProcessBuilder.Redirect.DISCARD).start();
        } catch (IOException e) {
            Log.warn("cannot start a browser (" + e.getMessage() + "); open the link above");
        }
    }

    /**
     * The first entry of BROWSER (a list split by colons; "%s" stands for the link, which
     * otherwise comes last), else xdg-open where a desktop session runs; null for none.
     */
    static List<String> command(String browser, String url, boolean desktop, boolean xdgOpen) {
        if (browser != null) {
            for (String entry : browser.split(":")) {
                if (entry.isBlank()) continue;
                List<String> words = new ArrayList<>();
                boolean placed = false;
                for (String word : entry.trim().split("\\s+")) {
                    placed |= word.contains("%s");
                    words.add(word.replace("%s", url));
                }
                if (!placed) words.add(url);
                return words;
            }
        }
        return desktop && xdgOpen ? List.of("xdg-open", url) : null;
    }

    private static boolean desktopSession() {
        boolean session = notEmpty("XDG_CURRENT_DESKTOP") || notEmpty("DESKTOP_SESSION");
        return session && (notEmpty("WAYLAND_DISPLAY") || notEmpty("DISPLAY"));
    }

    private static boolean notEmpty(String name) {
        String value = System.getenv(name);
        return value != null && !value.isEmpty();
    }

    private static boolean onPath(String command) {
        String path = System.getenv("PATH");
        if (path == null) return false;
        for (String dir : path.split(File.pathSeparator)) {
            if (!dir.isEmpty() && new File(dir, command).canExecute()) return true;
        }
        return false;
    }
}
