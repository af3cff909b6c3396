package qob;

import java.util.Locale;

/** Where the program's windows are shown: on the X screen, in a web page, or nowhere (drawn off-screen). */
enum DisplayMode {
    SCREEN, WEB, NONE;

    /**
     * QOBDISPLAY forces a mode. Otherwise the screen when there is one; else the page,
     * but only for a run a person sits at (standard input and output on a terminal)
     * and no event script drives: autograders and redirected runs never open a port.
     */
    static DisplayMode choose(String setting, boolean screenReachable, boolean interactive, boolean scripted) {
        String mode = setting == null ? "" : setting.toLowerCase(Locale.ROOT);
        switch (mode) {
            case "web":
                return WEB;
            case "none":
                return NONE;
            case "screen":
                if (screenReachable) return SCREEN;
                Log.warn("QOBDISPLAY is \"screen\", but no display can be reached; windows are drawn off-screen");
                return NONE;
            case "":
                break;
            default:
                Log.warn("QOBDISPLAY is \"" + setting + "\", not \"screen\", \"web\" or \"none\"; ignored");
        }
        if (screenReachable) return SCREEN;
        return interactive && !scripted ? WEB : NONE;
    }
}
