// Run from the build root, where the build copies test-files/:
//     ./bench/bench_kings
// The whole kings run beside a plain standard-library reference doing the
// same work, and crownTournamentKings alone beside a naive reachability check.
#define TOURNAMENT_GRAPH_TEST_NO_ENTRY
#include "tournament-graphs/graphtypes.cpp"
#include "tournament-graphs/tournament-graph-kings.cpp"
#include "tournament-graphs/tournament-graph-test.cpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

bool haveData() {
    return static_cast<bool>(std::ifstream(GRAPH_DIRECTORY + "touranment-200.txt"));
}

void BM_WholeRun(benchmark::State& state) {
    if (!haveData()) return state.SkipWithError("run from the build root");
    std::ostringstream sink;
    std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
    for (auto _ : state) {
        sink.str("");
        Main();
    }
    std::cout.rdbuf(saved);
    if (sink.str().find("FAILED") != std::string::npos) state.SkipWithError("a size failed");
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

// The same steps with the standard library: stream reading, bit rows, the
// same report, and a getline comparison.
bool referenceTest(int n) {
    const std::string number = std::to_string(n);
    std::ifstream graph(GRAPH_DIRECTORY + "touranment-" + number + ".txt");
    std::string firstLine;
    std::getline(graph, firstLine);
    const int players = std::stoi(firstLine);
    const int words = (players + 63) / 64;
    std::vector<std::uint64_t> rows(static_cast<size_t>(players) * words, 0);
    for (long arcs = static_cast<long>(players) * (players - 1) / 2; arcs > 0; arcs--) {
        int start, finish;
        graph >> start >> finish;
        rows[(start - 1) * words + (finish - 1) / 64] |= std::uint64_t(1) << ((finish - 1) % 64);
    }
    std::vector<int> kings;
    std::vector<std::uint64_t> reach(words);
    for (int i = 0; i < players; i++) {
        const std::uint64_t* row = &rows[i * words];
        for (int w = 0; w < words; w++) reach[w] = row[w];
        reach[i / 64] |= std::uint64_t(1) << (i % 64);
        for (int j = 0; j < players; j++) {
            if (!(row[j / 64] >> (j % 64) & 1)) continue;
            for (int w = 0; w < words; w++) reach[w] |= rows[j * words + w];
        }
        bool all = true;
        for (int v = 0; v < players && all; v++) all = reach[v / 64] >> (v % 64) & 1;
        if (all) kings.push_back(i + 1);
    }
    const std::string trialPath = GRAPH_DIRECTORY + "touranment-kings-trial-" + number + ".txt";
    {
        std::ofstream trial(trialPath, std::ios::trunc);
        trial << "The tournament of size " << n << " has this many kings: " << kings.size() << "\n";
        if (kings.empty()) trial << "There are no tournament kings.\n";
        else if (kings.size() == 1) trial << "Player " << kings[0] << " is the only tournament king.\n";
        else {
            trial << "Players ";
            for (size_t i = 0; i < kings.size(); i++)
                trial << kings[i] << (i + 2 < kings.size() ? ", " : i + 2 == kings.size() ? " and " : "");
            trial << " are " << (kings.size() == 2 ? "both" : "all") << " tournament kings.\n";
        }
    }
    std::ifstream first(trialPath);
    std::ifstream second(GRAPH_DIRECTORY + "touranment-kings-solution-" + number + ".txt");
    std::string a, b;
    for (;;) {
        const bool readA = static_cast<bool>(std::getline(first, a));
        const bool readB = static_cast<bool>(std::getline(second, b));
        if (!readA || !readB) return readA == readB;
        if (a != b) return false;
    }
}

void BM_ReferenceRun(benchmark::State& state) {
    if (!haveData()) return state.SkipWithError("run from the build root");
    bool passed = true;
    for (auto _ : state) {
        for (int n = 2; n <= 200; n++) passed = referenceTest(n) && passed;
    }
    if (!passed) state.SkipWithError("the reference disagrees with a solution");
}
BENCHMARK(BM_ReferenceRun)->Unit(benchmark::kMillisecond);

struct RandomTournament {
    explicit RandomTournament(int n) : out(n) {
        std::mt19937_64 rnd(n);
        std::vector<Node*> nodes;
        for (int i = 0; i < n; i++) {
            Node* node = new Node;
            node->name = std::to_string(i + 1);
            graph.nodes += node;
            graph.nodeMap[node->name] = node;
            nodes.push_back(node);
        }
        for (int a = 0; a < n; a++) {
            for (int b = a + 1; b < n; b++) {
                const bool aWins = rnd() & 1;
                Arc* arc = new Arc;
                arc->start = nodes[aWins ? a : b];
                arc->finish = nodes[aWins ? b : a];
                graph.arcs += arc;
                arc->start->arcs += arc;
                out[aWins ? a : b].push_back(aWins ? b : a);
            }
        }
    }
    SimpleGraph graph;
    std::vector<std::vector<int>> out;  // the same tournament as lists, for the naive check
};

void BM_CrownTournamentKings(benchmark::State& state) {
    RandomTournament t(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Set<Node*> kings = crownTournamentKings(t.graph);
        benchmark::DoNotOptimize(kings.size());
    }
}
BENCHMARK(BM_CrownTournamentKings)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Marks everything two arcs away from each player, one player at a time.
void BM_NaiveReachability(benchmark::State& state) {
    RandomTournament t(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(t.out.size());
    for (auto _ : state) {
        int kings = 0;
        std::vector<char> seen(n);
        for (int k = 0; k < n; k++) {
            std::fill(seen.begin(), seen.end(), 0);
            seen[k] = 1;
            for (int w : t.out[k]) {
                seen[w] = 1;
                for (int v : t.out[w]) seen[v] = 1;
            }
            kings += std::count(seen.begin(), seen.end(), 1) == n;
        }
        benchmark::DoNotOptimize(kings);
    }
}
BENCHMARK(BM_NaiveReachability)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
