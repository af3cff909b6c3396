package qob;

/** The console commands, carried out on a console. */
final class ConsoleCommands {
    private ConsoleCommands() {}

    static void register(Dispatcher dispatcher, Console console, Protocol protocol) {
        dispatcher.on("QOBConsole.print", c -> {
            console.print(c.text(0));
            return null;
        });
        dispatcher.on("QOBConsole.println", c -> {
            console.println();
            return null;
        });
        // The dispatcher flushes the console before every command the program waits on.
        dispatcher.on("QOBConsole.getLine", c -> {
            String line = console.readLine();
            if (line != null) return line;
            protocol.endOfInput();
            return null;
        });
        dispatcher.on("QOBConsole.printError", c -> {
            console.printError(c.text(0));
            return null;
        });
        dispatcher.on("QOBConsole.setSize", c -> {
            console.setSize(c.real(0), c.real(1));
            return null;
        });
        dispatcher.on("QOBConsole.setFont", c -> {
            console.setFont(c.text(0));
            return null;
        });
    }
}
