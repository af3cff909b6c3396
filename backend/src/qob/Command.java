package qob;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** One parsed command line: its signature and its argument values in order. */
final class Command {
    final Signature signature;
    /** Ids, texts and flags by argument index. */
    private final Object[] values;
    /** Numbers by argument index, unboxed; null when the command takes none. */
    private final double[] reals;

    Command(Signature signature, Object[] values, double[] reals) {
        this.signature = signature;
        this.values = values;
        this.reals = reals;
    }

    String name() {
        return signature.name;
    }

    String id(int index) {
        return (String) values[index];
    }

    String text(int index) {
        return (String) values[index];
    }

    double real(int index) {
        if (signature.kindArray[index] != Kind.REAL) throw new ClassCastException("argument " + index + " is no number");
        return reals[index];
    }

    boolean flag(int index) {
        return (Boolean) values[index];
    }

    /** The values in order, numbers as Double. */
    List<Object> values() {
        List<Object> all = new ArrayList<>(values.length);
        for (int i = 0; i < values.length; i++) all.add(signature.kindArray[i] == Kind.REAL ? reals[i] : values[i]);
        return Collections.unmodifiableList(all);
    }
}
