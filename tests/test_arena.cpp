#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/internal/arena.h"

using qob::detail::Arena;

namespace {

// Counts the live records and can be told to fail in its constructor.
struct Tracked {
    static int live;
    static int failAt;  // the value whose construction throws
    int value;
    std::string padding;  // not trivially destructible, so clear() must run destructors
    explicit Tracked(int v) : value(v), padding("x") {
        if (v == failAt) throw std::runtime_error("no");
        live++;
    }
    ~Tracked() { live--; }
};
int Tracked::live = 0;
int Tracked::failAt = -1;

std::vector<int> valuesOf(const Arena<Tracked>& arena) {
    std::vector<int> values;
    arena.forEach([&values](const Tracked& t) { values.push_back(t.value); });
    std::sort(values.begin(), values.end());
    return values;
}

std::vector<int> upTo(int n) {
    std::vector<int> values(n);
    for (int i = 0; i < n; i++) values[i] = i;
    return values;
}

// Sizes on both sides of the chunk boundaries (4, 12, 28, ... records).
TEST(Arena, VisitsEveryRecordOnceAndDestroysThemAll) {
    for (int n : {0, 1, 4, 5, 12, 13, 3000}) {
        {
            Arena<Tracked> arena;
            for (int i = 0; i < n; i++) EXPECT_EQ(arena.make(i)->value, i);
            EXPECT_EQ(Tracked::live, n);
            EXPECT_EQ(valuesOf(arena), upTo(n)) << n << " records";
            arena.clear();
            EXPECT_EQ(Tracked::live, 0);
            EXPECT_TRUE(valuesOf(arena).empty());
            arena.make(7);  // usable after clear
            EXPECT_EQ(valuesOf(arena), std::vector<int>{7});
        }
        EXPECT_EQ(Tracked::live, 0);
    }
}

// A reserve() that does not fit leaves the rest of the current chunk
// unused; no garbage from there may be visited or destroyed.
TEST(Arena, ReserveInTheMiddleOfAChunk) {
    {
        Arena<Tracked> arena;
        arena.make(0);
        arena.reserve(100);
        for (int i = 1; i < 102; i++) arena.make(i);
        EXPECT_EQ(valuesOf(arena), upTo(102));
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(Arena, AFailedConstructionTakesNoPlace) {
    {
        Arena<Tracked> arena;
        arena.make(0);
        Tracked::failAt = 1;
        EXPECT_THROW(arena.make(1), std::runtime_error);
        Tracked::failAt = -1;
        arena.make(2);
        EXPECT_EQ(valuesOf(arena), (std::vector<int>{0, 2}));
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(Arena, MovesAndSwapsHandOverTheRecords) {
    {
        Arena<Tracked> a, b;
        for (int i = 0; i < 10; i++) a.make(i);
        b.make(99);
        a.swap(b);
        EXPECT_EQ(valuesOf(a), std::vector<int>{99});
        EXPECT_EQ(valuesOf(b), upTo(10));
        Arena<Tracked> c(std::move(b));
        EXPECT_TRUE(valuesOf(b).empty());
        EXPECT_EQ(valuesOf(c), upTo(10));
        c = std::move(a);  // c's old records are destroyed
        EXPECT_EQ(Tracked::live, 1);
        EXPECT_EQ(valuesOf(c), std::vector<int>{99});
    }
    EXPECT_EQ(Tracked::live, 0);
}

}  // namespace
