package qob;

import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The name, argument kinds and answer of one command. Texts are not escaped on the
 * wire, so they must come last: then a lone text is simply everything up to the
 * closing quote before the final parenthesis.
 */
final class Signature {
    final String name;
    final Answer answer;
    final List<Kind> kinds;
    /** The same kinds, read on every command line. */
    final Kind[] kindArray;
    /** How many of them are numbers. */
    final int reals;
    private final Map<Integer, Set<String>> choices;
    /** The answer when the command fails, for a result the program takes as a value; null: the error text. */
    final String failureAnswer;

    private Signature(String name, Answer answer, List<Kind> kinds, Map<Integer, Set<String>> choices,
            String failureAnswer) {
        boolean afterText = false;
        for (Kind kind : kinds) {
            if (kind == Kind.TEXT) afterText = true;
            else if (afterText) throw new IllegalArgumentException(name + ": text arguments must come last");
        }
        this.name = name;
        this.answer = answer;
        this.kinds = List.copyOf(kinds);
        this.kindArray = kinds.toArray(new Kind[0]);
        int numbers = 0;
        for (Kind kind : kinds) {
            if (kind == Kind.REAL) numbers++;
        }
        this.reals = numbers;
        this.choices = choices;
        this.failureAnswer = failureAnswer;
    }

    static Signature of(String name, Answer answer, Kind... kinds) {
        return new Signature(name, answer, List.of(kinds), Map.of(), null);
    }

    /**
     * The same signature with text argument {@code index} known to be one of a few
     * words; this settles where adjacent texts split when one of them holds the
     * separator.
     */
    Signature choices(int index, String... values) {
        if (kinds.get(index) != Kind.TEXT) throw new IllegalArgumentException(name + ": choices need a text");
        return new Signature(name, answer, kinds, Map.of(index, Set.of(values)), failureAnswer);
    }

    /** The same signature answering {@code answer} whenever the command fails. */
    Signature onFailure(String answer) {
        if (this.answer != Answer.RESULT) throw new IllegalArgumentException(name + ": only a result can stand in");
        return new Signature(name, this.answer, kinds, choices, answer);
    }

    boolean accepts(int index, String text) {
        Set<String> allowed = choices.get(index);
        return allowed == null || allowed.contains(text);
    }
}
