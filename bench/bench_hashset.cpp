// HashSet beside std::unordered_set on the same values.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/hashset.h"

namespace {

// Returns a permutation of 0..n-1, so there are no duplicates and the size of a set filled from it
// is n. The same seed gives the same order to both containers.
std::vector<int> shuffledValues(int n, unsigned seed) {
    std::vector<int> values(n);
    std::iota(values.begin(), values.end(), 0);
    std::shuffle(values.begin(), values.end(), std::mt19937(seed));
    return values;
}

std::vector<std::string> words(int n, unsigned seed) {
    std::vector<std::string> out;
    for (int v : shuffledValues(n, seed)) out.push_back("word-" + std::to_string(v));
    return out;
}

// The add and has overloads give both set types one spelling, chosen by argument type, so a single
// benchmark template can run on either.
template <typename T>
void add(HashSet<T>& set, const T& x) {
    set.add(x);
}
template <typename T>
void add(std::unordered_set<T>& set, const T& x) {
    set.insert(x);
}
template <typename T>
bool has(const HashSet<T>& set, const T& x) {
    return set.contains(x);
}
template <typename T>
bool has(const std::unordered_set<T>& set, const T& x) {
    return set.count(x) != 0;
}

template <typename S>
void BM_HashSetAdd(benchmark::State& state) {
    const std::vector<int> values = shuffledValues(static_cast<int>(state.range(0)), 1);
    for (auto _ : state) {
        // A new set on each iteration makes the adds start from empty, so growth and destruction
        // are timed too.
        S set;
        for (int v : values) add(set, v);
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}

// Half of the probes miss.
template <typename S, typename T>
void BM_HashSetContains(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    S set;
    std::vector<T> probes;
    // The branch must be chosen at compile time: add deduces T from both arguments, so the int
    // branch would not compile for a set of strings.
    if constexpr (std::is_same_v<T, int>) {
        for (int v : shuffledValues(n, 1)) add(set, v);
        // For n = 1000 the set holds 0..999 and the 2000 probes cover 0..1999, so found ends at
        // 1000. The second seed keeps the probe order from following the insertion order.
        probes = shuffledValues(2 * n, 2);
    } else {
        for (const std::string& w : words(n, 1)) add(set, w);
        probes = words(2 * n, 2);
    }
    for (auto _ : state) {
        int found = 0;
        for (const T& p : probes) found += has(set, p);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * probes.size());
}

}  // namespace

BENCHMARK_TEMPLATE(BM_HashSetAdd, HashSet<int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_HashSetAdd, std::unordered_set<int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_HashSetContains, HashSet<int>, int)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_HashSetContains, std::unordered_set<int>, int)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_HashSetContains, HashSet<std::string>, std::string)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_HashSetContains, std::unordered_set<std::string>, std::string)
    ->Arg(1000)
    ->Arg(100000);

BENCHMARK_MAIN();
