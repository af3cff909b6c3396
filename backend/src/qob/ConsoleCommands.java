package qob;

/** The console commands, carried out on a console. */
final class ConsoleCommands implements Dispatcher.Handler {
    private final Console console;
    private final Protocol protocol;
    private final Ending ending;

    private ConsoleCommands(Console console, Protocol protocol, Ending ending) {
        this.console = console;
        this.protocol = protocol;
        this.ending = ending;
    }

    static void register(Dispatcher dispatcher, Console console, Protocol protocol, Ending ending) {
        dispatcher.on(new ConsoleCommands(console, protocol, ending), "QOBConsole.print", "QOBConsole.println",
                "QOBConsole.getLine", "QOBConsole.printError", "QOBConsole.setSize", "QOBConsole.setFont",
                "QOBConsole.ended");
    }

    @Override
    public String handle(Command c) throws InterruptedException {
        switch (c.name()) {
            case "QOBConsole.print":
                console.print(c.text(0));
                return null;
            case "QOBConsole.println":
                console.println();
                return null;
            case "QOBConsole.getLine":
                // The dispatcher flushes the console before every command the program waits on.
                String line = console.readLine();
                if (line != null) return line;
                protocol.endOfInput();
                return null;
            case "QOBConsole.printError":
                console.printError(c.text(0));
                return null;
            case "QOBConsole.setSize":
                console.setSize(c.real(0), c.real(1));
                return null;
            case "QOBConsole.setFont":
                console.setFont(c.text(0));
                return null;
            case "QOBConsole.ended":
                ending.told(Bytes.text(c.text(0)));
                return null;
            default:
                throw Dispatcher.notMine(c);
        }
    }
}
