/*
 * Pins down how Vector<T> behaves: its contents, error messages and object lifetimes, and also its
 * capacity, which VectorInspector reads from inside. Tests get a vector either from vectorOf,
 * which adds one value at a time and leaves spare slots, or from the fill constructor, which
 * leaves none, so both in-place and growing insertions are exercised. contents then copies the
 * result into a std::vector for comparison, and messageOf turns a thrown error into its text. The
 * last test replays a fixed pseudo-random sequence of operations on a Vector and a std::vector
 * side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/vector.h"
#include "tests/error-message.h"

// Reads the slot count of a vector; a friend of Vector.
struct VectorInspector {
    template <typename T>
    static int capacity(const Vector<T>& v) {
        return v.capacity;
    }
};

namespace {

// Goes through the const begin() and end(), so the comparisons made with it also rely on
// const_iterator satisfying std::vector's range constructor.
template <typename T>
std::vector<T> contents(const Vector<T>& v) {
    return std::vector<T>(v.begin(), v.end());
}

// Grows an empty vector by add, so a short non-empty list ends up in 100 slots with room to spare.
Vector<int> vectorOf(std::initializer_list<int> values) {
    Vector<int> v;
    for (int x : values) v.add(x);
    return v;
}

// A full vector of n strings "s0", "s1", ...; long enough to live on the heap,
// so a dangling reference shows up under the sanitizers.
Vector<std::string> fullOfStrings(int n) {
    // The fill constructor makes exactly n slots and writing through [] adds none, so the next add
    // or insert has to grow.
    Vector<std::string> v(n, "");
    for (int i = 0; i < n; i++) v[i] = "s" + std::to_string(i) + std::string(30, '.');
    return v;
}

// Capacity depends on how the vector was made: 100 slots from the first add, size plus 100 for a
// copy (5 + 100 = 105), exactly n for a fill.
TEST(VectorCapacity, NewClearedCopiedAndFilledVectors) {
    Vector<int> v;
    EXPECT_EQ(VectorInspector::capacity(v), 100);
    for (int i = 0; i < 5; i++) v.add(i);
    Vector<int> copy(v);
    EXPECT_EQ(VectorInspector::capacity(copy), 105);
    Vector<int> assigned(3, 7);
    EXPECT_EQ(VectorInspector::capacity(assigned), 3);
    // Assignment sizes the target as copying does: its 3 slots give way to 105 instead of being
    // doubled until the elements fit.
    assigned = v;
    EXPECT_EQ(VectorInspector::capacity(assigned), 105);
    EXPECT_EQ(contents(assigned), contents(v));
    v.clear();
    EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(VectorInspector::capacity(v), 100);
}

// An add grows the array when it finds no free slot: adds 1 to 100 fit the first array, add 101 (i
// == 100) doubles it to 200 and add 201 (i == 200) to 400.
TEST(VectorCapacity, DoublesWhenFullAndKeepsOrder) {
    Vector<int> v;
    std::vector<int> capacities;
    for (int i = 0; i < 250; i++) {
        v.add(i);
        // Notes a capacity only when it differs from the last one noted, so the inner check runs
        // just for the adds that changed it.
        if (capacities.empty() || capacities.back() != VectorInspector::capacity(v)) {
            capacities.push_back(VectorInspector::capacity(v));
            EXPECT_TRUE(i == 0 || i == 100 || i == 200) << "grew at add number " << i + 1;
        }
    }
    EXPECT_EQ(capacities, (std::vector<int>{100, 200, 400}));
    ASSERT_EQ(v.size(), 250);
    for (int i = 0; i < 250; i++) ASSERT_EQ(v.get(i), i);

    // Four filled slots leave no room, so this insert must double them to 8 and still open the gap
    // at index 1.
    Vector<int> filled(4, 9);
    filled.insert(1, 5);
    EXPECT_EQ(VectorInspector::capacity(filled), 8);
    EXPECT_EQ(contents(filled), (std::vector<int>{9, 5, 9, 9, 9}));
}

TEST(VectorCapacity, EmptyFillAndMovedFromVectorsStillGrow) {
    // Doubling zero slots would give zero again, so a vector without slots must fall back to the
    // starting 100 on its first add.
    Vector<int> empty(0, 1);
    EXPECT_TRUE(empty.isEmpty());
    empty.add(3);
    EXPECT_EQ(contents(empty), std::vector<int>{3});
    EXPECT_EQ(VectorInspector::capacity(empty), 100);

    Vector<int> taken(std::move(empty));
    EXPECT_EQ(contents(taken), std::vector<int>{3});
    empty.insert(0, 4);  // a moved-from vector is empty and usable
    EXPECT_EQ(contents(empty), std::vector<int>{4});

    EXPECT_EQ(messageOf([] { Vector<int>(-1, 0); }), "Vector: negative size");
}

TEST(Vector, InsertAndRemoveShiftTheRest) {
    Vector<int> v = vectorOf({1, 2});
    v.insert(0, 9);
    EXPECT_EQ(contents(v), (std::vector<int>{9, 1, 2}));
    v.insert(3, 8);  // at the end: appends
    v.insert(2, 7);
    EXPECT_EQ(contents(v), (std::vector<int>{9, 1, 7, 2, 8}));
    // Each index refers to what the previous removal left: 9 1 7 2 8 becomes 1 7 2 8, then 1 7 2,
    // then 1 2.
    v.remove(0);
    v.remove(3);
    v.remove(1);
    EXPECT_EQ(contents(v), (std::vector<int>{1, 2}));
}

// Runs each bad call twice, with spare slots and on a full vector. The full run matters for
// insert: growing before checking the index would give the right message yet change the capacity.
TEST(Vector, ErrorsNameTheOperationAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(Vector<int>&)> action;
        const char* message;
    };
    // Index 3 equals the size, which is invalid for get, [] and remove but an append for insert,
    // whose first bad index is therefore 4. The cast in the const case selects the const
    // operator[].
    const Case cases[] = {
        {"get(3)", [](Vector<int>& v) { v.get(3); }, "get: index out of range"},
        {"get(-1)", [](Vector<int>& v) { v.get(-1); }, "get: index out of range"},
        {"[3]", [](Vector<int>& v) { v[3]; }, "Selection index out of range"},
        {"[-1]", [](Vector<int>& v) { v[-1]; }, "Selection index out of range"},
        {"const [3]", [](Vector<int>& v) { static_cast<const Vector<int>&>(v)[3]; },
         "Selection index out of range"},
        {"insert(4)", [](Vector<int>& v) { v.insert(4, 0); }, "insert: index out of range"},
        {"insert(-1)", [](Vector<int>& v) { v.insert(-1, 0); }, "insert: index out of range"},
        {"remove(3)", [](Vector<int>& v) { v.remove(3); }, "remove: index out of range"},
        {"remove(-1)", [](Vector<int>& v) { v.remove(-1); }, "remove: index out of range"},
    };
    for (const Case& c : cases) {
        for (bool full : {false, true}) {
            // Both start as three zeros and get their values through [], which leaves the slot
            // count as built: 3 for the fill, 100 for vectorOf.
            Vector<int> v = full ? Vector<int>(3, 0) : vectorOf({0, 0, 0});
            v[0] = 1;
            v[1] = 2;
            v[2] = 3;
            int slots = VectorInspector::capacity(v);
            EXPECT_EQ(messageOf([&] { c.action(v); }), c.message) << c.what;
            EXPECT_EQ(contents(v), (std::vector<int>{1, 2, 3})) << c.what;
            EXPECT_EQ(VectorInspector::capacity(v), slots)
                << c.what << (full ? " on a full vector" : "");
        }
    }
    Vector<int> empty;
    EXPECT_EQ(messageOf([&] { empty.get(0); }), "get: index out of range");
    EXPECT_EQ(messageOf([&] { empty.remove(0); }), "remove: index out of range");
}

// The value passed in may be an element that the insertion moves or whose
// array the growth releases.
TEST(Vector, InsertingOneOfItsOwnElements) {
    Vector<std::string> v = fullOfStrings(100);
    // These are separate strings, not references, so they still hold the expected values after v
    // has shifted or replaced its elements.
    std::string first = v[0], last = v[99];
    v.add(v[0]);
    EXPECT_EQ(v[100], first);
    v = fullOfStrings(100);
    v.insert(0, v[v.size() - 1]);
    EXPECT_EQ(v[0], last);
    EXPECT_EQ(v[100], last);
    EXPECT_EQ(v[1], first);

    Vector<std::string> spare = fullOfStrings(3);  // room left: appended in place
    spare.add(spare[0]);
    EXPECT_EQ(spare[3], spare[0]);

    Vector<int> room = vectorOf({1, 2, 3});  // not full: the shift moves the source
    // Shifting turns 1 2 3 into a gap followed by 1 2 3, so index 2 then holds 2. Reading the
    // argument only after the shift would insert 2 instead of 3.
    room.insert(0, room[2]);
    EXPECT_EQ(contents(room), (std::vector<int>{3, 1, 2, 3}));
    // Here the source sits exactly at the insertion point, the first element to be shifted.
    room.insert(1, room[1]);
    EXPECT_EQ(contents(room), (std::vector<int>{3, 1, 1, 2, 3}));
    // The source lies before the gap and stays put, so correcting its position for the shift must
    // not happen here.
    room.insert(4, room[1]);
    EXPECT_EQ(contents(room), (std::vector<int>{3, 1, 1, 2, 1, 3}));
}

TEST(Vector, CopiesAreDeepAndSelfAssignmentKeepsEverything) {
    Vector<int> v = vectorOf({1, 2, 3});
    Vector<int> copy = v;
    copy[0] = 10;
    copy.add(4);
    v.remove(2);
    EXPECT_EQ(contents(v), (std::vector<int>{1, 2}));
    EXPECT_EQ(contents(copy), (std::vector<int>{10, 2, 3, 4}));

    Vector<int>& alias = v;
    v = alias;
    EXPECT_EQ(contents(v), (std::vector<int>{1, 2}));
    // An ordinary assignment would leave 2 + 100 = 102 slots, so 100 shows that self-assignment
    // keeps the array.
    EXPECT_EQ(VectorInspector::capacity(v), 100);
}

TEST(VectorIterator, SortsAndSearchesThroughTheStandardAlgorithms) {
    Vector<int> v;
    // The fixed seed repeats the same numbers on each run. A thousand values below 500 must
    // contain duplicates, so sorting and searching also meet equal elements.
    std::mt19937 random(7);
    std::vector<int> expected;
    for (int i = 0; i < 1000; i++) {
        int x = static_cast<int>(random() % 500);
        v.add(x);
        expected.push_back(x);
    }
    std::sort(v.begin(), v.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents(v), expected);
    const Vector<int>& cv = v;
    // The two containers have different iterator types, so the positions are compared as distances
    // from begin().
    EXPECT_EQ(std::lower_bound(cv.begin(), cv.end(), 250) - cv.begin(),
              std::lower_bound(expected.begin(), expected.end(), 250) - expected.begin());
    std::reverse(v.begin(), v.end());
    EXPECT_TRUE(std::equal(v.begin(), v.end(), expected.rbegin()));
}

TEST(VectorIterator, StepsCompareAndMeasure) {
    Vector<int> v = vectorOf({10, 20, 30, 40});
    Vector<int>::iterator it = v.begin();
    EXPECT_EQ(*(it + 2), 30);
    EXPECT_EQ(it[3], 40);
    Vector<int>::iterator old = it++;
    EXPECT_EQ(*old, 10);
    EXPECT_EQ(*it, 20);
    old = it--;
    EXPECT_EQ(*old, 20);
    EXPECT_EQ(*it, 10);
    EXPECT_EQ(v.end() - v.begin(), 4);
    EXPECT_EQ(v.begin() - v.end(), -4);
    EXPECT_TRUE(v.begin() < v.end());
    EXPECT_FALSE(v.end() < v.begin());
    // Decrementing the temporary returned by end() works because the iterator is a class; a plain
    // pointer returned by value could not be decremented.
    EXPECT_EQ(--v.end(), v.begin() + 3);
    *it = 11;
    EXPECT_EQ(v[0], 11);

    int sum = 0;
    // x++ yields the old value and stores the new one through the reference: the sum is 11 + 20 +
    // 30 + 40 = 101, and each element ends up one higher.
    for (int& x : v) sum += x++;
    EXPECT_EQ(sum, 101);
    EXPECT_EQ(contents(v), (std::vector<int>{12, 21, 31, 41}));

    // Needs the implicit conversion from iterator to const_iterator, and the result must compare
    // equal to one obtained from the const vector.
    Vector<int>::const_iterator fromMutable = v.begin();
    EXPECT_TRUE(fromMutable == static_cast<const Vector<int>&>(v).begin());
}

// b has equal elements but its own array. Distance and order across the two raise an error, while
// == and != still answer, by position and not by the value pointed to.
TEST(VectorIterator, IteratorsOfDifferentVectors) {
    Vector<int> a = vectorOf({1, 2});
    Vector<int> b = a;
    EXPECT_EQ(messageOf([&] { (void)(a.end() - b.begin()); }),
              "Iterators are in different vectors");
    EXPECT_EQ(messageOf([&] { (void)(a.begin() < b.end()); }),
              "Iterators are in different vectors");
    EXPECT_FALSE(a.begin() == b.begin());
    EXPECT_TRUE(a.begin() != b.begin());
}

// Counts every construction and destruction, and marks destroyed objects so
// that a second destruction is seen.
struct Counted {
    static int constructed;
    static int destroyed;
    static int destroyedTwice;
    int value;
    bool alive;

    // The default argument makes Counted default-constructible, as unused slots require. Since the
    // copy operations are declared, there are no implicit moves, and moving a Counted counts as a
    // copy.
    Counted(int v = 0) : value(v), alive(true) { constructed++; }
    Counted(const Counted& other) : value(other.value), alive(true) { constructed++; }
    // Assignment reuses an existing object, so it leaves alive and the counters alone; filling a
    // slot must not look like building one.
    Counted& operator=(const Counted& other) {
        value = other.value;
        return *this;
    }
    ~Counted() {
        if (!alive) destroyedTwice++;
        alive = false;
        destroyed++;
    }
    // The counters are static and outlive a test, so each ownership test zeroes them before its
    // first Counted.
    static void reset() { constructed = destroyed = destroyedTwice = 0; }
};
int Counted::constructed = 0;
int Counted::destroyed = 0;
int Counted::destroyedTwice = 0;

TEST(VectorOwnership, EverySlotIsBuiltOnceAndDestroyedOnce) {
    Counted::reset();
    {
        Vector<Counted> v;
        EXPECT_EQ(Counted::constructed, 0) << "slots made before the first element";
        v.add(Counted(0));
        // The temporary argument is already gone; what lives is the whole first array, unused
        // slots included.
        EXPECT_EQ(Counted::constructed - Counted::destroyed, 100);
        for (int i = 1; i < 150; i++) v.add(Counted(i));
        Vector<Counted> copy(v);
        Vector<Counted> assigned(2, Counted(0));
        assigned = copy;
        Vector<Counted>& self = assigned;
        assigned = self;
        copy.remove(0);
        // The removal left values 1 to 5 at indices 0 to 4, so -1 lands at index 5, where moved[5]
        // is checked below.
        copy.insert(5, Counted(-1));
        v.clear();
        v.add(Counted(1));
        Vector<Counted> moved(std::move(copy));
        copy = std::move(assigned);
        EXPECT_EQ(moved[5].value, -1);
        EXPECT_EQ(copy[149].value, 149);
        // assigned gave its elements away and is left out of the sum, so the check also demands
        // that it holds no slots.
        int slots = VectorInspector::capacity(v) + VectorInspector::capacity(copy) +
                    VectorInspector::capacity(moved);
        EXPECT_EQ(Counted::constructed - Counted::destroyed, slots);
    }
    // Compared after the block, because the vectors release their slots at its closing brace.
    EXPECT_EQ(Counted::constructed, Counted::destroyed);
    EXPECT_EQ(Counted::destroyedTwice, 0);
}

TEST(VectorOwnership, AFailedOperationReleasesNothingTwice) {
    Counted::reset();
    {
        Vector<Counted> v(3, Counted(1));
        EXPECT_EQ(messageOf([&] { v.insert(7, Counted(2)); }), "insert: index out of range");
        EXPECT_EQ(messageOf([&] { v.get(5); }), "get: index out of range");
        EXPECT_EQ(v.size(), 3);
    }
    EXPECT_EQ(Counted::constructed, Counted::destroyed);
    EXPECT_EQ(Counted::destroyedTwice, 0);
}

// Percentages choose the operation, which is applied to both containers. While the model is empty,
// the remove and write branches are passed over and ops 60 to 96 all end in the get check.
TEST(VectorModel, RandomOperationsMatchStdVector) {
    std::mt19937 random(2024);
    Vector<std::string> v;
    std::vector<std::string> model;
    // n must be positive, since a remainder by zero is undefined; callers add to the size or rule
    // out an empty model first.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 20000; step++) {
        std::string value = "v" + std::to_string(step);
        int op = pick(100);
        if (op < 40) {
            v.add(value);
            model.push_back(value);
        } else if (op < 60) {
            int at = pick(static_cast<int>(model.size()) + 1);
            v.insert(at, value);
            model.insert(model.begin() + at, value);
        } else if (op < 85 && !model.empty()) {
            int at = pick(static_cast<int>(model.size()));
            v.remove(at);
            model.erase(model.begin() + at);
        } else if (op < 95 && !model.empty()) {
            int at = pick(static_cast<int>(model.size()));
            v[at] = value;
            model[at] = value;
        } else if (op < 97) {
            // Yields -1 to size + 1, so with 5 elements the indices -1, 5 and 6 must fail and 0 to
            // 4 succeed.
            int at = pick(static_cast<int>(model.size()) + 3) - 1;
            bool valid = at >= 0 && at < static_cast<int>(model.size());
            EXPECT_EQ(messageOf([&] { v.get(at); }),
                      valid ? "(no error)" : "get: index out of range");
        } else if (op < 98) {
            Vector<std::string> copy = v;
            ASSERT_TRUE(copy == v);
            // Appending to one string makes it greater than the original, so copy differs from v
            // and v sorts before it. Two empty vectors are equal and neither is less.
            if (!model.empty()) copy[pick(static_cast<int>(model.size()))] += "!";
            ASSERT_EQ(copy != v, !model.empty());
            ASSERT_EQ(v < copy, !model.empty());
            v = copy;
            model = contents(copy);
        } else if (op < 99) {
            switch (pick(4)) {
                case 0:
                    v.reverse();
                    std::reverse(model.begin(), model.end());
                    break;
                case 1:
                    v.sort();
                    std::stable_sort(model.begin(), model.end());
                    break;
                case 2: {
                    auto shorter = [](const std::string& a, const std::string& b) {
                        return a.size() < b.size();
                    };
                    // Strings of equal length but different text tie under this order, so the
                    // result matches the model only if sort is stable.
                    v.sort(shorter);
                    std::stable_sort(model.begin(), model.end(), shorter);
                    break;
                }
                default: {
                    const int n = static_cast<int>(model.size());
                    // Both range from -1 to n + 1. With n = 3, start 3 and length 0 is a valid
                    // empty list, while start 2 and length 2 runs past the end.
                    const int start = pick(n + 3) - 1, length = pick(n + 3) - 1;
                    if (start >= 0 && length >= 0 && start + length <= n) {
                        ASSERT_EQ(contents(v.subList(start, length)),
                                  std::vector<std::string>(model.begin() + start,
                                                           model.begin() + start + length));
                    } else {
                        ASSERT_EQ(messageOf([&] { v.subList(start, length); }),
                                  "subList: index out of range");
                    }
                }
            }
        } else if (pick(10) == 0) {
            // Reached for op 99 with one chance in ten, about once in 1000 steps, which lets the
            // vectors grow in between.
            v.clear();
            model.clear();
        }
        {
            // Picks a value made in this or an earlier step; it may have been removed, changed or
            // never stored, so both found and missing values get looked up.
            const std::string probe = "v" + std::to_string(pick(step + 1));
            const auto found = std::find(model.begin(), model.end(), probe);
            const int index = found == model.end() ? -1 : static_cast<int>(found - model.begin());
            ASSERT_EQ(v.indexOf(probe), index) << "step " << step;
            ASSERT_EQ(v.contains(probe), index >= 0);
        }
        ASSERT_EQ(v.size(), static_cast<int>(model.size())) << "step " << step;
        // Comparing everything costs time proportional to the size, so it is done on every 97th
        // step, while the size is checked on each.
        if (step % 97 == 0) {
            ASSERT_EQ(contents(v), model) << "step " << step;
        }
    }
    EXPECT_EQ(contents(v), model);
}

}  // namespace
