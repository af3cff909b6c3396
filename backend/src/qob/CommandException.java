package qob;

/** A command line that cannot be read. */
final class CommandException extends Exception {
    private static final long serialVersionUID = 1L;

    /** The command's signature when its name is known, else null. */
    final transient Signature signature;

    CommandException(String message, Signature signature) {
        super(message);
        this.signature = signature;
    }

    boolean isUnknownCommand() {
        return signature == null;
    }
}
