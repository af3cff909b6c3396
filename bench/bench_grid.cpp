// Grid beside the standard ways to hold a board: a vector of row vectors,
// and one flat vector indexed by row * cols + col.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "support/grid.h"

namespace {

// The three boards behind one interface: the same life step runs on each.
struct GridBoard {
    Grid<int> cells;
    GridBoard(int n) : cells(n, n) {}
    int rows() const { return cells.numRows(); }
    int cols() const { return cells.numCols(); }
    int get(int r, int c) const { return cells[r][c]; }
    void set(int r, int c, int v) { cells[r][c] = v; }
};

struct NestedBoard {
    std::vector<std::vector<int>> cells;
    NestedBoard(int n) : cells(n, std::vector<int>(n)) {}
    int rows() const { return static_cast<int>(cells.size()); }
    int cols() const { return static_cast<int>(cells[0].size()); }
    int get(int r, int c) const { return cells[r][c]; }
    void set(int r, int c, int v) { cells[r][c] = v; }
};

struct FlatBoard {
    int n;
    std::vector<int> cells;
    FlatBoard(int n) : n(n), cells(static_cast<std::size_t>(n) * n) {}
    int rows() const { return n; }
    int cols() const { return n; }
    int get(int r, int c) const { return cells[static_cast<std::size_t>(r) * n + c]; }
    void set(int r, int c, int v) { cells[static_cast<std::size_t>(r) * n + c] = v; }
};

// One generation of the game of life, with the edge checks a student
// writes (the bounds test of each neighbour).
template <typename B>
void lifeStep(const B& from, B& to) {
    for (int r = 0; r < from.rows(); r++) {
        for (int c = 0; c < from.cols(); c++) {
            int alive = 0;
            for (int dr = -1; dr <= 1; dr++) {
                for (int dc = -1; dc <= 1; dc++) {
                    const int nr = r + dr, nc = c + dc;
                    if ((dr != 0 || dc != 0) && nr >= 0 && nr < from.rows() && nc >= 0 &&
                        nc < from.cols()) {
                        alive += from.get(nr, nc);
                    }
                }
            }
            to.set(r, c, alive == 3 || (alive == 2 && from.get(r, c)) ? 1 : 0);
        }
    }
}

template <typename B>
void BM_LifeStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    B a(n), b(n);
    std::mt19937 random(1);
    for (int r = 0; r < n; r++) {
        for (int c = 0; c < n; c++) a.set(r, c, random() % 3 == 0);
    }
    for (auto _ : state) {
        lifeStep(a, b);
        lifeStep(b, a);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2 * n * n);
}

// A walk over every cell, row by row: range-for for the grid, nested loops
// for the others.
void BM_SumGrid(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Grid<int> grid(n, n, 1);
    for (auto _ : state) {
        long sum = 0;
        for (int x : grid) sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_SumNested(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::vector<int>> cells(n, std::vector<int>(n, 1));
    for (auto _ : state) {
        long sum = 0;
        for (const auto& row : cells) {
            for (int x : row) sum += x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_LifeStep, GridBoard)->Arg(64)->Arg(512);
BENCHMARK_TEMPLATE(BM_LifeStep, NestedBoard)->Arg(64)->Arg(512);
BENCHMARK_TEMPLATE(BM_LifeStep, FlatBoard)->Arg(64)->Arg(512);
BENCHMARK(BM_SumGrid)->Arg(64)->Arg(512);
BENCHMARK(BM_SumNested)->Arg(64)->Arg(512);

BENCHMARK_MAIN();
