// Vector beside std::vector on the same work.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/vector.h"

namespace {

// These overloads give both containers one set of names, so each benchmark template is written
// once and the overload is picked by the type of v.
void append(Vector<int>& v, int x) { v.add(x); }
void append(std::vector<int>& v, int x) { v.push_back(x); }

// The checked read of each: get against at.
int checkedGet(const Vector<int>& v, int i) { return v.get(i); }
// A negative index turns into a huge size_t here, which at rejects by throwing std::out_of_range.
int checkedGet(const std::vector<int>& v, int i) { return v.at(static_cast<size_t>(i)); }

int size(const Vector<int>& v) { return v.size(); }
int size(const std::vector<int>& v) { return static_cast<int>(v.size()); }

// Holds 0 to n - 1 in order, so the sum over 10000 elements is 49995000, which fits even a 32-bit
// long.
template <typename V>
V filled(int n) {
    V v;
    for (int i = 0; i < n; i++) append(v, i);
    return v;
}

template <typename V>
void BM_Add(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A new container in each pass means that growth from empty, and the release of the
        // storage, are part of the measured time.
        V v;
        for (int i = 0; i < n; i++) append(v, i);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <typename V>
void BM_Get(benchmark::State& state) {
    // Built before the timed loop, so only the reads are measured.
    V v = filled<V>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        long sum = 0;
        // The size is read once per pass, leaving the element access as the main cost of each
        // step.
        for (int i = 0, n = size(v); i < n; i++) sum += checkedGet(v, i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename V>
void BM_Index(benchmark::State& state) {
    V v = filled<V>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0, n = size(v); i < n; i++) sum += v[i];
        // Without a use of the sum the compiler could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename V>
void BM_Iterate(benchmark::State& state) {
    V v = filled<V>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        long sum = 0;
        for (int x : v) sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The small size is dominated by the first few growths, the large one by plain appends.
BENCHMARK_TEMPLATE(BM_Add, Vector<int>)->Arg(50)->Arg(10000);
BENCHMARK_TEMPLATE(BM_Add, std::vector<int>)->Arg(50)->Arg(10000);
BENCHMARK_TEMPLATE(BM_Get, Vector<int>)->Arg(10000);
BENCHMARK_TEMPLATE(BM_Get, std::vector<int>)->Arg(10000);
BENCHMARK_TEMPLATE(BM_Index, Vector<int>)->Arg(10000);
BENCHMARK_TEMPLATE(BM_Index, std::vector<int>)->Arg(10000);
BENCHMARK_TEMPLATE(BM_Iterate, Vector<int>)->Arg(10000);
BENCHMARK_TEMPLATE(BM_Iterate, std::vector<int>)->Arg(10000);

BENCHMARK_MAIN();
