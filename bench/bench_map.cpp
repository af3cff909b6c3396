// Map and Set beside std::map and std::set on the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/map.h"
#include "support/set.h"

namespace {

// Returns a permutation of 0 to n-1, so the keys are distinct. The same seed repeats the same
// order, which lets a container and its reference see identical work; different seeds keep probe
// order unrelated to insertion order.
std::vector<int> shuffledKeys(int n, unsigned seed) {
    std::vector<int> keys(n);
    std::iota(keys.begin(), keys.end(), 0);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
    return keys;
}

std::vector<std::string> stringKeys(int n, unsigned seed) {
    std::vector<std::string> keys;
    // The shared "node-" start makes a comparison of two keys pass five equal characters before it
    // can find a difference.
    for (int k : shuffledKeys(n, seed)) keys.push_back("node-" + std::to_string(k));
    return keys;
}

// The put, has and add overloads give both container families one spelling, so each benchmark
// template is written once and overload resolution picks the right call.
template <typename K>
void put(Map<K, int>& map, const K& key) {
    map.put(key, 1);
}
template <typename K>
void put(std::map<K, int>& map, const K& key) {
    map[key] = 1;
}

template <typename K>
bool has(const Map<K, int>& map, const K& key) {
    return map.containsKey(key);
}
template <typename K>
bool has(const std::map<K, int>& map, const K& key) {
    return map.count(key) != 0;
}

template <typename M>
void BM_MapPut(benchmark::State& state) {
    std::vector<int> keys = shuffledKeys(static_cast<int>(state.range(0)), 1);
    for (auto _ : state) {
        // A fresh container per iteration means that each put inserts a new key; the container's
        // destruction is timed too.
        M map;
        for (int k : keys) put(map, k);
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}

// Half of the probes miss: keys 0..n-1 are stored, probes run over 0..2n-1.
template <typename M>
void BM_MapLookup(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    M map;
    for (int k : shuffledKeys(n, 1)) put(map, k);
    std::vector<int> probes = shuffledKeys(2 * n, 2);
    for (auto _ : state) {
        int found = 0;
        // Exactly n of the 2n probes are stored, so found ends at n: 1000 hits out of 2000 probes
        // for the smaller size.
        for (int k : probes) found += has(map, k);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * probes.size());
}

template <typename M>
void BM_MapLookupString(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    M map;
    for (const std::string& k : stringKeys(n, 1)) put(map, k);
    // The same n strings as were stored, in another order, so here each probe is a hit, unlike in
    // the integer lookup.
    std::vector<std::string> probes = stringKeys(n, 2);
    for (auto _ : state) {
        int found = 0;
        for (const std::string& k : probes) found += has(map, k);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * probes.size());
}

template <typename T>
void add(Set<T>& set, const T& x) {
    set.add(x);
}
template <typename T>
void add(std::set<T>& set, const T& x) {
    set.insert(x);
}

template <typename S>
void BM_PointerSetInsert(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    // Supplies distinct addresses for the pointer keys. The vector must keep its size while the
    // pointers are in use, since a reallocation would leave them dangling.
    std::vector<int> cells(n);
    std::vector<int*> pointers;
    for (int i : shuffledKeys(n, 3)) pointers.push_back(&cells[i]);
    for (auto _ : state) {
        S set;
        for (int* p : pointers) add(set, p);
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <typename S>
void BM_SetIterate(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    S set;
    // Inserted in shuffled order, so neighbours in the walk were mostly not inserted one after the
    // other.
    for (int k : shuffledKeys(n, 4)) add(set, k);
    for (auto _ : state) {
        long sum = 0;
        // The sum is n(n-1)/2: 28 for 8 keys, and 4,999,950,000 for 100,000 keys, which is too
        // large for a 32-bit int.
        for (int k : set) sum += k;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_MapPut, Map<int, int>)->Arg(1000)->Arg(100000);
// The comma inside the map type is accepted because BENCHMARK_TEMPLATE takes its template
// arguments as variadic macro arguments.
BENCHMARK_TEMPLATE(BM_MapPut, std::map<int, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapLookup, Map<int, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapLookup, std::map<int, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapLookupString, Map<std::string, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapLookupString, std::map<std::string, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_PointerSetInsert, Set<int*>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_PointerSetInsert, std::set<int*>)->Arg(1000)->Arg(100000);
// A walk costs its iterators as well as its steps; small sets show the first.
BENCHMARK_TEMPLATE(BM_SetIterate, Set<int>)->Arg(8)->Arg(64)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_SetIterate, std::set<int>)->Arg(8)->Arg(64)->Arg(1000)->Arg(100000);

// The walk inside the set, beside the same iterator walk of std::set.
void BM_SetMapAll(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Set<int> set;
    // Seed 4 again, so this set has the same keys and insertion order as the one in BM_SetIterate
    // and the two walks can be compared.
    for (int k : shuffledKeys(n, 4)) set.add(k);
    for (auto _ : state) {
        long sum = 0;
        // The capture must be by reference, because the total is read after the walk has finished.
        set.mapAll([&sum](int k) { sum += k; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SetMapAll)->Arg(8)->Arg(64)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
