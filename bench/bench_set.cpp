// Set beside std::set on the same values.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "support/set.h"

namespace {

// Times insertion, lookup and iteration on two set types through shared templates. The add and has
// overloads cover the different member names, so each template body stays the same for both. Fixed
// seeds give both types the same keys in the same order. The insertion benchmarks build a new set
// in every pass, while the others fill one set before timing and only read it.
std::vector<int> shuffledKeys(int n, unsigned seed) {
    std::vector<int> keys(n);
    std::iota(keys.begin(), keys.end(), 0);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
    return keys;
}

template <typename T>
void add(Set<T>& set, const T& x) {
    set.add(x);
}
template <typename T>
void add(std::set<T>& set, const T& x) {
    set.insert(x);
}

template <typename T>
bool has(const Set<T>& set, const T& x) {
    return set.contains(x);
}
template <typename T>
bool has(const std::set<T>& set, const T& x) {
    // A std::set holds a value at most once, so count is 0 or 1.
    return set.count(x) != 0;
}

template <typename S>
void BM_PointerSetInsert(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    std::vector<int> cells(n);
    std::vector<int*> pointers;
    // The pointers go in shuffled order, unlike the rising benchmark below. They stay valid
    // because cells is never resized after this.
    for (int i : shuffledKeys(n, 3)) pointers.push_back(&cells[i]);
    for (auto _ : state) {
        S set;
        for (int* p : pointers) add(set, p);
        // The set is destroyed at the end of each pass, so freeing its elements is part of the
        // measured time.
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Pointers in address order, as records allocated one after another reach
// the sets that hold them.
template <typename S>
void BM_PointerSetInsertRising(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    std::vector<int> cells(n);
    for (auto _ : state) {
        S set;
        for (int& cell : cells) add(set, &cell);
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <typename S>
void BM_SetIterate(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    S set;
    for (int k : shuffledKeys(n, 4)) add(set, k);
    for (auto _ : state) {
        long sum = 0;
        for (int k : set) sum += k;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <typename S>
void BM_SetContains(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    S set;
    for (int k : shuffledKeys(n, 5)) add(set, k);
    // The probes are 0 to 2n - 1 but the set holds only 0 to n - 1, so half of them miss: with n =
    // 1000, found ends at 1000 of 2000.
    std::vector<int> probes = shuffledKeys(2 * n, 6);
    for (auto _ : state) {
        int found = 0;
        for (int k : probes) found += has(set, k);
        benchmark::DoNotOptimize(found);
    }
    // An item here is one probe, so a pass counts 2n items rather than n.
    state.SetItemsProcessed(state.iterations() * probes.size());
}

}  // namespace

BENCHMARK_TEMPLATE(BM_PointerSetInsert, Set<int*>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_PointerSetInsert, std::set<int*>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_PointerSetInsertRising, Set<int*>)->Arg(200)->Arg(20000);
BENCHMARK_TEMPLATE(BM_PointerSetInsertRising, std::set<int*>)->Arg(200)->Arg(20000);
BENCHMARK_TEMPLATE(BM_SetContains, Set<int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_SetContains, std::set<int>)->Arg(1000)->Arg(100000);
// A walk costs its iterators as well as its steps; small sets show the first.
BENCHMARK_TEMPLATE(BM_SetIterate, Set<int>)->Arg(8)->Arg(64)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_SetIterate, std::set<int>)->Arg(8)->Arg(64)->Arg(1000)->Arg(100000);

// The walk inside the set, beside the same iterator walk of std::set.
void BM_SetMapAll(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Set<int> set;
    // Seed 4 is also the one in BM_SetIterate, so both walks run over a set filled in the same
    // order.
    for (int k : shuffledKeys(n, 4)) set.add(k);
    for (auto _ : state) {
        long sum = 0;
        // The lambda holds sum by reference; a copy would leave the outer sum at 0.
        set.mapAll([&sum](int k) { sum += k; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SetMapAll)->Arg(8)->Arg(64)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
