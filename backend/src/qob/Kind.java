package qob;

/** How one command argument is written on the wire. */
enum Kind {
    /** An object id between double quotes. */
    ID,
    /** Caller text between double quotes, not escaped: it may hold quotes, commas and parentheses. */
    TEXT,
    /** A number in the C++ default stream format ("12.5", "1.23457e+06", "inf"). */
    REAL,
    /** "true" or "false". */
    FLAG
}
