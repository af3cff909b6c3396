package qob;

/** Where the program's standard input and output end up. */
interface Console {
    /** Text of one print command: wire text, so one char per byte. */
    void print(String text);

    void println();

    /** A line of the program's error report, shown apart from its output. */
    void printError(String text);

    /** The next input line as wire text, or null once input has ended. */
    String readLine() throws InterruptedException;

    /** A font written "family-style-size". */
    void setFont(String font);

    void setSize(double width, double height);

    /** Called before each command that answers and each line request: what was printed is out once it returns. */
    void flush();

    /** Called whenever no command is waiting: what was printed goes out soon, though it need not be out yet. */
    default void idle() {
        flush();
    }

    /** The program has ended: its command stream is closed. */
    void programEnded(Ending ending);
}
