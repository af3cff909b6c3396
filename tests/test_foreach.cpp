/*
 * Checks the FOR_EACH macro and its helpers Init and Hook. The loops run over sets, vectors and a
 * hand-written collection, record what the body sees and compare it with the expected order. Where
 * a loop ends by break or an exception, a count of live objects taken before it is compared with
 * the count afterwards, which shows whether the walked copy was released.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/foreach.h"
#include "support/set.h"
#include "support/vector.h"

namespace {

// Counts live instances, so a range that is not released shows up.
struct Counted {
    static int live;
    int value;
    Counted(int value = 0) : value(value) { live++; }
    // Copies must count too. Declaring this also suppresses the implicit move constructor, so a
    // move becomes a copy and is counted here.
    Counted(const Counted& other) : value(other.value) { live++; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { live--; }
    bool operator<(const Counted& other) const { return value < other.value; }
};
int Counted::live = 0;

// The least a walkable collection offers: copy, begin, end, and an iterator
// with only ==, * and prefix ++.
class Countdown {
public:
    class iterator {
    public:
        explicit iterator(int n) : n(n) {}
        bool operator==(const iterator& rhs) const { return n == rhs.n; }
        int operator*() const { return n; }
        iterator& operator++() {
            n--;
            return *this;
        }

    private:
        int n;
    };
    explicit Countdown(int from) : from(from) {}
    iterator begin() const { return iterator(from); }
    // The walk stops on equality with 0, so from must not be negative: -1 would count down away
    // from the end. From 3 it yields 3, 2, 1.
    iterator end() const { return iterator(0); }

private:
    int from;
};

Set<int> setOf(std::initializer_list<int> values) {
    Set<int> set;
    for (int v : values) set.add(v);
    return set;
}

TEST(ForEach, VisitsASetInOrder) {
    std::vector<int> seen;
    FOR_EACH(int x, setOf({5, 1, 3})) seen.push_back(x);
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 5}));
}

TEST(ForEach, WalksVectorsAndMinimalCollections) {
    Vector<std::string> words;
    words.add("b");
    words.add("a");
    std::string joined;
    FOR_EACH(const std::string& w, words) joined += w;
    EXPECT_EQ(joined, "ba");

    std::vector<int> seen;
    FOR_EACH(int n, Countdown(3)) seen.push_back(n);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
}

TEST(ForEach, EmptyCollectionNeverRunsTheBody) {
    int runs = 0;
    // The 1 makes a run show even when x is the default 0.
    FOR_EACH(int x, Set<int>()) runs += 1 + x;
    FOR_EACH(int x, Vector<int>()) runs += 1 + x;
    EXPECT_EQ(runs, 0);
}

TEST(ForEach, HookHandsOutCopiesThenTheDefaultAtTheEnd) {
    qob::detail::foreach::State state;
    std::vector<std::string> source{"x", "y"};
    auto* range = qob::detail::foreach::Init(state, source);
    EXPECT_EQ(state.range, range);
    source[0] = "changed";

    decltype(range) none = nullptr;
    EXPECT_EQ(qob::detail::foreach::Hook(state, range), "x");
    EXPECT_EQ(state.phase, 1);
    // A null pointer still yields the second element, so the position comes from state and not
    // from the argument.
    EXPECT_EQ(qob::detail::foreach::Hook(state, none), "y");
    EXPECT_EQ(qob::detail::foreach::Hook(state, none), "");
    EXPECT_EQ(state.phase, 2);
}

TEST(ForEach, WalksTheCopyWhileTheBodyChangesTheOriginal) {
    Set<int> set = setOf({1, 2});
    std::vector<int> seen;
    FOR_EACH(int x, set) {
        seen.push_back(x);
        // The set ends as 0, 1, 2, 11, 12: 0 is added in both rounds but counts once, hence the
        // size of 5.
        set.add(x + 10);
        set.add(0);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(set.size(), 5);
}

TEST(ForEach, ContinueAndNestedLoops) {
    std::vector<int> pairs;
    FOR_EACH(int a, setOf({1, 2, 3})) {
        if (a == 2) continue;
        FOR_EACH(int b, setOf({10, 20})) {
            // Leaves only the inner loop, so a is still pushed: 1 gives 11 and 1, 2 is skipped, 3
            // gives 13 and 3.
            if (b == 20) break;
            pairs.push_back(a + b);
        }
        pairs.push_back(a);
    }
    EXPECT_EQ(pairs, (std::vector<int>{11, 1, 13, 3}));
}

TEST(ForEach, BreakEndsTheLoopAndReleasesTheRange) {
    std::vector<Counted> source{1, 2, 3};
    const int before = Counted::live;
    int runs = 0;
    FOR_EACH(Counted c, source) {
        EXPECT_GT(Counted::live, before);  // the private copy exists
        runs++;
        if (c.value == 1) break;
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Counted::live, before);
}

TEST(ForEach, ExceptionInTheBodyReleasesTheRange) {
    Set<Counted> set;
    set.add(Counted(1));
    set.add(Counted(2));
    const int before = Counted::live;
    try {
        FOR_EACH(const Counted& c, set) {
            if (c.value == 2) error("stop");
        }
        FAIL() << "the body did not raise";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.getMessage(), "stop");
    }
    EXPECT_EQ(Counted::live, before);

    try {
        // The braces make one element from 7, not seven elements. Both this temporary and the
        // loop's copy must be gone after the throw.
        FOR_EACH(Counted c, std::vector<Counted>{7}) throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Counted::live, before);
}

}  // namespace
