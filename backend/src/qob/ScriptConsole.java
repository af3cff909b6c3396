package qob;

/** The console of a scripted run: the script's console lines are read before the user's. */
final class ScriptConsole implements Console {
    /** Where the script's lines come from. */
    interface Lines {
        /** The script's next console line, once the actions before it are played; null when it has none left. */
        String next() throws InterruptedException;
    }

    private final Console user;
    private final Lines script;

    ScriptConsole(Console user, Lines script) {
        this.user = user;
        this.script = script;
    }

    @Override
    public void print(String text) {
        user.print(text);
    }

    @Override
    public void println() {
        user.println();
    }

    @Override
    public void printError(String text) {
        user.printError(text);
    }

    @Override
    public String readLine() throws InterruptedException {
        String line = script.next();
        return line != null ? line : user.readLine();
    }

    @Override
    public void setFont(String font) {
        user.setFont(font);
    }

    @Override
    public void setSize(double width, double height) {
        user.setSize(width, height);
    }

    @Override
    public void flush() {
        user.flush();
    }

    @Override
    public void programEnded(Ending ending) {
        user.programEnded(ending);
    }
}
