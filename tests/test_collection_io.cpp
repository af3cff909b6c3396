/*
 * Checks the text form of the collections in both directions. Most checks go through roundTrip,
 * which prints a collection, reads the text into a fresh one and compares the two, then hands back
 * the text so that a test can also pin its exact spelling. The remaining tests only read: loosely
 * typed text must be accepted, and malformed text must fail the stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/grid.h"
#include "support/hashmap.h"
#include "support/hashset.h"
#include "support/map.h"
#include "support/priorityqueue.h"
#include "support/queue.h"
#include "support/set.h"
#include "support/stack.h"
#include "support/vector.h"

namespace {

template <typename C>
std::string textOf(const C& collection) {
    std::ostringstream out;
    out << collection;
    return out.str();
}

// Prints c, reads the text back into a fresh collection and expects both
// the text and an equal collection; answers the text.
template <typename C>
std::string roundTrip(const C& c) {
    // The extra word shows where reading stopped: a reader that took too much would damage "tail",
    // and one that stopped early would leave a brace before it.
    const std::string text = textOf(c);
    std::istringstream in(text + " tail");
    C back;
    EXPECT_TRUE(in >> back) << text;
    EXPECT_TRUE(back == c) << text << " read back as " << textOf(back);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "tail") << "the reader stops after the closing brace of " << text;
    return text;
}

// Strings that break a naive format: quotes, backslashes, the separators,
// a line end, leading blanks and the empty string.
Vector<std::string> awkwardStrings() {
    Vector<std::string> v;
    for (const char* s : {"plain", "say \"hi\"", "back\\slash", "a, b", "{x}", "k:v", "two\nlines",
                          " padded ", ""}) {
        v.add(s);
    }
    return v;
}

TEST(CollectionText, EveryCollectionPrintsAndReadsBack) {
    Vector<int> numbers;
    for (int n : {1, 2, 3}) numbers.add(n);
    EXPECT_EQ(roundTrip(numbers), "{1, 2, 3}");
    EXPECT_EQ(roundTrip(Vector<int>()), "{}");
    EXPECT_EQ(
        roundTrip(awkwardStrings()),
        R"({"plain", "say \"hi\"", "back\\slash", "a, b", "{x}", "k:v", "two\nlines", " padded ", ""})");

    // The keys go in as b, a and must print as a, b: a Map lists by key, not by insertion.
    Map<std::string, int> legs;
    legs["b"] = 2;
    legs["a"] = 1;
    EXPECT_EQ(roundTrip(legs), R"({"a":1, "b":2})");

    HashMap<std::string, Vector<int>> lists;
    // Naming a key is enough to create it with an empty value. The text is not compared here, so
    // the test does not depend on the hash order.
    lists["odd"] = numbers;
    lists["none"];
    roundTrip(lists);

    EXPECT_EQ(roundTrip(Set<std::string>{"b", "a\"", "a"}), R"({"a", "a\"", "b"})");
    EXPECT_EQ(roundTrip(HashSet<int>{7}), "{7}");

    // A stack prints from the bottom up, so reading must push in the same order to rebuild it.
    Stack<char> stack;
    for (char c : {'x', ',', '\'', ' '}) stack.push(c);
    EXPECT_EQ(roundTrip(stack), R"({'x', ',', '\'', ' '})");

    Queue<double> queue;
    // One third needs its sixteen digits; at a stream's default six it would read back as a
    // different number.
    for (double d : {0.1, 1.0 / 3, -2.0}) queue.enqueue(d);
    EXPECT_EQ(roundTrip(queue), "{0.1, 0.3333333333333333, -2}");

    PriorityQueue<std::string> tasks;
    // Lower numbers come first, and equal priorities keep their order of arrival: eat before
    // drink.
    tasks.enqueue("sleep", 3);
    tasks.enqueue("eat", 1);
    tasks.enqueue("drink", 1);
    EXPECT_EQ(roundTrip(tasks), R"({"eat":1, "drink":1, "sleep":3})");

    Grid<std::string> grid(2, 3, "a\\");
    grid[1][2] = "}";
    EXPECT_EQ(roundTrip(grid), R"({{"a\\", "a\\", "a\\"}, {"a\\", "a\\", "}"}})");
    EXPECT_EQ(roundTrip(Grid<int>()), "{}");
    // Rows without columns still print as empty braces, so the row count survives.
    EXPECT_EQ(roundTrip(Grid<int>(2, 0)), "{{}, {}}");
    EXPECT_EQ(roundTrip(Grid<int>(0, 5)), "{}");  // no rows: no columns either
}

TEST(CollectionText, CollectionsOfCollectionsNest) {
    Map<std::string, Set<int>> groups;
    groups["evens"] = {2, 4};
    groups["empty"];
    Vector<Map<std::string, Set<int>>> nested;
    nested.add(groups);
    nested.add(Map<std::string, Set<int>>());
    EXPECT_EQ(roundTrip(nested), R"({{"empty":{}, "evens":{2, 4}}, {}})");

    Grid<Vector<std::string>> cells(1, 2);
    cells[0][1] = awkwardStrings();
    roundTrip(cells);
}

// Unquoted words read as strings too, as a person would type them.
TEST(CollectionText, ReadsWhatAPersonTypes) {
    // Both collections come from one stream, so the first reader must leave the second's text
    // untouched. Blanks around a bare word are dropped, and single quotes also serve for a string.
    std::istringstream in("{ apple ,pear}  {  'x' :1 }");
    Vector<std::string> fruit;
    Map<std::string, int> counts;
    ASSERT_TRUE(in >> fruit >> counts);
    EXPECT_EQ(textOf(fruit), R"({"apple", "pear"})");
    EXPECT_EQ(counts.get("x"), 1);
}

TEST(CollectionText, MalformedTextFailsTheStreamAndKeepsTheCollection) {
    const char* texts[] = {
        "", "1, 2}", "{1, 2", "{1 2}", "{1,}", "{x}", "{1; 2}",
    };
    for (const char* text : texts) {
        Vector<int> v;
        // The 42 is there to be kept: in "{1, 2" two good elements precede the failure, and
        // neither may show up in the vector.
        v.add(42);
        std::istringstream in(text);
        EXPECT_FALSE(in >> v) << text;
        EXPECT_EQ(textOf(v), "{42}") << text;
    }
    // In the last text the first pair is complete and only the second lacks its value, yet the map
    // must stay as it was.
    const char* mapTexts[] = {"{1}", "{1:}", "{:1}", "{1:2, 3}"};
    for (const char* text : mapTexts) {
        Map<int, int> m;
        m[7] = 7;
        std::istringstream in(text);
        EXPECT_FALSE(in >> m) << text;
        EXPECT_EQ(textOf(m), "{7:7}") << text;
    }
    Grid<int> grid(1, 1);
    // The second row is shorter than the first, which no grid can hold.
    std::istringstream ragged("{{1, 2}, {3}}");
    EXPECT_FALSE(ragged >> grid);
    EXPECT_EQ(grid, Grid<int>(1, 1));
    Stack<char> chars;
    std::istringstream longChar("{'ab'}");
    EXPECT_FALSE(longChar >> chars);
}

}  // namespace
