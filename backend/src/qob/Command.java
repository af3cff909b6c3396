package qob;

import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/** One parsed command line: its signature and its argument values in order. */
final class Command {
    final Signature signature;
    private final Object[] values;

    Command(Signature signature, Object[] values) {
        this.signature = signature;
        this.values = values;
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
        return (Double) values[index];
    }

    boolean flag(int index) {
        return (Boolean) values[index];
    }

    List<Object> values() {
        return Collections.unmodifiableList(Arrays.asList(values));
    }
}
