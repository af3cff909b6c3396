// Map beside std::map on the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/map.h"

namespace {

// Returns each of 0..n-1 once in an order fixed by the seed, so both map types meet the same keys
// in the same sequence.
std::vector<int> shuffledKeys(int n, unsigned seed) {
    std::vector<int> keys(n);
    std::iota(keys.begin(), keys.end(), 0);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
    return keys;
}

std::vector<std::string> stringKeys(int n, unsigned seed) {
    std::vector<std::string> keys;
    for (int k : shuffledKeys(n, seed)) keys.push_back("node-" + std::to_string(k));
    return keys;
}

// These overloads and the has pair below hide the different member names, which lets each
// benchmark template take either map type.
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
        // The map is created and destroyed in each iteration, so the figure covers node creation
        // and teardown as well as the search for each place.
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
    // With n = 1000 there are 2000 probes, of which 0..999 are found and 1000..1999 are not. The
    // different seed makes lookups visit keys in another order than the inserts did.
    std::vector<int> probes = shuffledKeys(2 * n, 2);
    for (auto _ : state) {
        int found = 0;
        for (int k : probes) found += has(map, k);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * probes.size());
}

// Unlike the int lookup, each probe hits: both calls make the same n strings and the seeds change
// only their order. The keys share the prefix "node-", so a comparison has to read past five equal
// characters before it can decide.
template <typename M>
void BM_MapLookupString(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    M map;
    for (const std::string& k : stringKeys(n, 1)) put(map, k);
    std::vector<std::string> probes = stringKeys(n, 2);
    for (auto _ : state) {
        int found = 0;
        for (const std::string& k : probes) found += has(map, k);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * probes.size());
}

// Keys 0, 1, 2 ... in rising order, as a reader fills a map of players
// numbered from 1.
template <typename M>
void BM_MapPutRising(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        M map;
        // Each key is larger than those already stored, so each insertion lands at the far right
        // of the order, where the shuffled benchmark scatters them.
        for (int k = 0; k < n; k++) put(map, k);
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// Each pair of lines runs one template on both map types with equal sizes, so a size changed in
// one line should change in its partner too.
BENCHMARK_TEMPLATE(BM_MapPut, Map<int, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapPut, std::map<int, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapLookup, Map<int, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapLookup, std::map<int, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapLookupString, Map<std::string, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapLookupString, std::map<std::string, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapPutRising, Map<int, int>)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_MapPutRising, std::map<int, int>)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
