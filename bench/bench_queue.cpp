// Queue beside std::deque on the same work.
#include <benchmark/benchmark.h>

#include <deque>

#include "support/queue.h"

namespace {

void put(Queue<int>& q, int x) { q.enqueue(x); }
void put(std::deque<int>& q, int x) { q.push_back(x); }

int take(Queue<int>& q) { return q.dequeue(); }
int take(std::deque<int>& q) {
    int x = q.front();
    q.pop_front();
    return x;
}

// Fills a fresh queue with n elements and empties it again.
template <typename Q>
void BM_FillAndDrain(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Q q;
        for (int i = 0; i < n; i++) put(q, i);
        long sum = 0;
        for (int i = 0; i < n; i++) sum += take(q);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}

// Keeps 64 elements queued while each pass moves one through: the ring
// wraps round and round without growing.
template <typename Q>
void BM_SteadyFlow(benchmark::State& state) {
    Q q;
    for (int i = 0; i < 64; i++) put(q, i);
    int next = 64;
    long sum = 0;
    for (auto _ : state) {
        put(q, next++);
        sum += take(q);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 2);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_FillAndDrain, Queue<int>)->Arg(8)->Arg(10000);
BENCHMARK_TEMPLATE(BM_FillAndDrain, std::deque<int>)->Arg(8)->Arg(10000);
BENCHMARK_TEMPLATE(BM_SteadyFlow, Queue<int>);
BENCHMARK_TEMPLATE(BM_SteadyFlow, std::deque<int>);

BENCHMARK_MAIN();
