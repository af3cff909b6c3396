package qob;

import java.awt.Color;
import java.util.ArrayList;
import java.util.List;

/** The console's coloured stretches, without a window. */
public final class ColouredRangesTest {
    private static String pieces(ColouredRanges ranges, int from, int to) {
        List<String> pieces = new ArrayList<>();
        ranges.forEachPiece(from, to, (a, b, colour) -> pieces.add(a + "-" + b + (colour == Color.RED ? " red"
                : colour == Color.BLUE ? " blue" : colour == null ? "" : " " + colour)));
        return String.join(", ", pieces);
    }

    public static void main(String[] args) {
        Check check = new Check();

        check.test("a stretch of text is cut into pieces of one colour, touching stretches of one colour joined", () -> {
            ColouredRanges ranges = new ColouredRanges();
            ranges.add(2, 4, Color.RED);
            ranges.add(4, 6, Color.RED);
            ranges.add(6, 7, Color.BLUE);
            ranges.add(9, 9, Color.BLUE);
            ranges.add(10, 12, Color.BLUE);
            Check.equal(3, ranges.size(), "stretches");
            Object[][] cases = {
                {0, 14, "0-2, 2-6 red, 6-7 blue, 7-10, 10-12 blue, 12-14"},
                {3, 5, "3-5 red"},
                {5, 11, "5-6 red, 6-7 blue, 7-10, 10-11 blue"},
                {7, 10, "7-10"},
                {12, 20, "12-20"},
                {4, 4, ""},
            };
            for (Object[] c : cases) {
                Check.equal(c[2], pieces(ranges, (int) c[0], (int) c[1]), "pieces of " + c[0] + "-" + c[1]);
            }
            Check.equal(null, ranges.colourAt(1), "before");
            Check.equal(Color.RED, ranges.colourAt(2), "first red");
            Check.equal(Color.RED, ranges.colourAt(5), "last red");
            Check.equal(Color.BLUE, ranges.colourAt(6), "blue");
            Check.equal(null, ranges.colourAt(12), "after");
        });

        check.test("cutting the front moves the colours with their text and lets go of the stretches cut", () -> {
            ColouredRanges ranges = new ColouredRanges();
            ranges.add(2, 4, Color.RED);
            ranges.add(6, 8, Color.BLUE);
            ranges.cutFront(3);
            Check.equal("0-1 red, 1-3, 3-5 blue, 5-6", pieces(ranges, 0, 6), "after a cut through the red");
            ranges.cutFront(3);
            Check.equal(1, ranges.size(), "stretches after the red was cut");
            Check.equal("0-2 blue, 2-3", pieces(ranges, 0, 3), "after the second cut");
            ranges.add(4, 5, Color.RED);
            Check.equal(Color.RED, ranges.colourAt(4), "a stretch added after the cuts");
        });

        check.test("many stretches, most cut away, stay in order and held in bounded room", () -> {
            ColouredRanges ranges = new ColouredRanges();
            // Each round 5 chars of output then 5 of error; the latest 100 rounds kept.
            int length = 0;
            for (int round = 0; round < 100_000; round++) {
                ranges.add(length + 5, length + 10, Color.RED);
                length += 10;
                if (round >= 100) {
                    ranges.cutFront(10);
                    length -= 10;
                }
            }
            Check.equal(100, ranges.size(), "stretches held");
            Check.equal("0-5, 5-10 red, 10-15, 15-20 red", pieces(ranges, 0, 20), "the oldest lines kept");
        });

        check.test("a stretch before the last one is refused", () -> {
            ColouredRanges ranges = new ColouredRanges();
            ranges.add(5, 8, Color.RED);
            try {
                ranges.add(6, 9, Color.BLUE);
            } catch (IllegalArgumentException e) {
                return;
            }
            throw new AssertionError("accepted a stretch out of order");
        });

        System.exit(check.finish());
    }
}
