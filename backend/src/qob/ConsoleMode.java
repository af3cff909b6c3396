package qob;

/** Whether the console is a window or the terminal the program was started from. */
enum ConsoleMode {
    TERMINAL, WINDOW;

    /** QOBCONSOLE forces a mode; otherwise the console is a window exactly when there is a display. */
    static ConsoleMode choose(String setting, boolean displayAvailable) {
        if ("terminal".equalsIgnoreCase(setting)) return TERMINAL;
        if ("window".equalsIgnoreCase(setting)) return WINDOW;
        if (setting != null && !setting.isEmpty()) {
            Log.warn("QOBCONSOLE is \"" + setting + "\", not \"terminal\" or \"window\"; ignored");
        }
        return displayAvailable ? WINDOW : TERMINAL;
    }
}
