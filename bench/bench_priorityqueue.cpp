// PriorityQueue beside std::priority_queue doing the same work: each entry
// carries its value and an arrival number, so that equal priorities leave
// in the order they came, as ours do.
#include <benchmark/benchmark.h>

#include <queue>
#include <random>
#include <vector>

#include "support/priorityqueue.h"

namespace {

// Fills a queue from a list of priorities and empties it again, once for each of the two queue
// types. Both benchmarks draw the same list before timing starts and build a fresh queue in every
// pass. The standard queue gets its order of arrival from a counter that restarts with each pass.
struct Entry {
    double priority;
    unsigned long long arrival;
    int value;
};
struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
        // The standard queue keeps the entry ranked last on top, so the comparison is reversed and
        // the smallest priority leaves first. Priorities 2, 1, 1 with arrivals 0, 1, 2 leave as
        // arrivals 1, 2, 0.
        return a.priority > b.priority || (a.priority == b.priority && a.arrival > b.arrival);
    }
};
using StdQueue = std::priority_queue<Entry, std::vector<Entry>, Later>;

std::vector<double> priorities(int n) {
    std::mt19937 random(3);
    std::vector<double> out;
    // Only 1000 different values are possible, so 100000 entries must contain many ties.
    for (int i = 0; i < n; i++) out.push_back(static_cast<double>(random() % 1000));
    return out;
}

void BM_FillAndDrain_PriorityQueue(benchmark::State& state) {
    const std::vector<double> p = priorities(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PriorityQueue<int> queue;
        for (int i = 0; i < static_cast<int>(p.size()); i++) queue.enqueue(i, p[i]);
        long sum = 0;
        while (!queue.isEmpty()) sum += queue.dequeue();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * p.size());
}

void BM_FillAndDrain_StdPriorityQueue(benchmark::State& state) {
    const std::vector<double> p = priorities(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        StdQueue queue;
        unsigned long long arrivals = 0;
        for (int i = 0; i < static_cast<int>(p.size()); i++) queue.push(Entry{p[i], arrivals++, i});
        long sum = 0;
        while (!queue.empty()) {
            sum += queue.top().value;
            queue.pop();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * p.size());
}

}  // namespace

BENCHMARK(BM_FillAndDrain_PriorityQueue)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FillAndDrain_StdPriorityQueue)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
