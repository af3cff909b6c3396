package qob;

/** What the program reads after sending a command. */
enum Answer {
    /** Nothing: the program goes on at once. */
    NONE,
    /** One result line that must be "ok" for success; any other text is an error message. */
    STATUS,
    /** One result line whose text the program uses. */
    RESULT
}
