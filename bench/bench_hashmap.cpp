// HashMap beside std::unordered_map on the same string keys.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/hashmap.h"

namespace {

// Keys shaped like the object ids the back-end link stores ("0x55d0c3a1b2c0").
const std::vector<std::string>& keys(std::size_t n) {
    // The cache outlives each call, so benchmarks asking for the same n share one vector and
    // compare the two maps on identical strings. Adding another size leaves earlier returned
    // references valid, because unordered_map never moves its elements on a rehash.
    static std::unordered_map<std::size_t, std::vector<std::string>> cache;
    auto& result = cache[n];
    if (result.empty()) {
        // The fixed seed restarts for each new n, so the 100 keys are also the first 100 of the
        // 10000.
        std::mt19937_64 random(42);
        char buffer[32];
        for (std::size_t i = 0; i < n; i++) {
            // The mask keeps 40 random bits, ten hex digits, and the added base puts 55 in front
            // of them. A key is thus "0x" and twelve digits, 14 characters, which fits the buffer
            // with its terminator.
            std::snprintf(
                buffer, sizeof buffer, "0x%llx",
                static_cast<unsigned long long>(0x550000000000ULL + (random() & 0xFFFFFFFFFF)));
            result.push_back(buffer);
        }
    }
    return result;
}

void HashMapPut(benchmark::State& state) {
    const auto& ks = keys(state.range(0));
    for (auto _ : state) {
        // Built and destroyed inside the timed loop, so growth from empty and teardown count
        // towards the result.
        HashMap<std::string, int> map;
        for (std::size_t i = 0; i < ks.size(); i++) map.put(ks[i], static_cast<int>(i));
        benchmark::DoNotOptimize(map.get(ks[0]));
    }
    state.SetItemsProcessed(state.iterations() * ks.size());
}

void UnorderedMapPut(benchmark::State& state) {
    const auto& ks = keys(state.range(0));
    for (auto _ : state) {
        std::unordered_map<std::string, int> map;
        for (std::size_t i = 0; i < ks.size(); i++) map[ks[i]] = static_cast<int>(i);
        benchmark::DoNotOptimize(map.find(ks[0]));
    }
    state.SetItemsProcessed(state.iterations() * ks.size());
}

void HashMapGet(benchmark::State& state) {
    const auto& ks = keys(state.range(0));
    HashMap<std::string, int> map;
    // Filled before the loop, which leaves only lookups in the measured time.
    for (std::size_t i = 0; i < ks.size(); i++) map.put(ks[i], static_cast<int>(i));
    for (auto _ : state) {
        long sum = 0;
        for (const std::string& k : ks) sum += map.get(k);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ks.size());
}

void UnorderedMapGet(benchmark::State& state) {
    const auto& ks = keys(state.range(0));
    std::unordered_map<std::string, int> map;
    for (std::size_t i = 0; i < ks.size(); i++) map[ks[i]] = static_cast<int>(i);
    for (auto _ : state) {
        long sum = 0;
        for (const std::string& k : ks) {
            auto found = map.find(k);
            // Uses find rather than operator[], which would insert a missing key. The probes are
            // the stored keys themselves, so the 0 branch is not taken here.
            sum += found == map.end() ? 0 : found->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ks.size());
}

}  // namespace

BENCHMARK(HashMapPut)->Arg(100)->Arg(10000)->Arg(200000);
BENCHMARK(UnorderedMapPut)->Arg(100)->Arg(10000)->Arg(200000);
BENCHMARK(HashMapGet)->Arg(100)->Arg(10000)->Arg(200000);
BENCHMARK(UnorderedMapGet)->Arg(100)->Arg(10000)->Arg(200000);

BENCHMARK_MAIN();
