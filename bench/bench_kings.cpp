// Run from the build root, where the build copies test-files/:
//     ./bench/bench_kings
// The whole kings run beside two references doing the same work on the same
// files: a plain standard-library program, and the test program's own data
// model and steps on std::map and std::set. Then crownTournamentKings alone
// beside bit rows built from adjacency lists. Every reference is checked to
// give the same answers as ours.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "bench/plain-kings.h"
#include "support/error.h"
#include "support/strings.h"
#include "support/tokenscanner.h"
#include "tournament-graphs/graph-reader.h"
#include "tournament-graphs/kings-test.h"
#include "tournament-graphs/node-index.h"
#include "tournament-graphs/tournament-graph-kings.h"

namespace {

bool haveData() { return static_cast<bool>(std::ifstream(graphPath(200))); }

void BM_WholeRun(benchmark::State& state) {
    if (!haveData()) return state.SkipWithError("run from the build root");
    std::ostringstream sink;
    for (auto _ : state) {
        sink.str("");
        testEverySize(sink);
    }
    if (sink.str().find("FAILED") != std::string::npos) state.SkipWithError("a size failed");
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

void BM_PlainReferenceRun(benchmark::State& state) {
    if (!haveData()) return state.SkipWithError("run from the build root");
    bool passed = true;
    for (auto _ : state) {
        for (int n = 2; n <= 200; n++) passed = plainKingsTest(n) && passed;
    }
    if (!passed) state.SkipWithError("the reference disagrees with a solution");
}
BENCHMARK(BM_PlainReferenceRun)->Unit(benchmark::kMillisecond);

// The test program's data model and steps with the standard containers and
// allocator in place of ours: the same scanner, name check, lookups,
// insertions, kings routine, report and teardown.
struct StdNode;
struct StdArc {
    StdNode* start = nullptr;
    StdNode* finish = nullptr;
    double cost = 0;
};
struct StdNode {
    std::string name;
    std::set<StdArc*> arcs;
    GPoint location;
};
struct StdGraph {
    ~StdGraph() {
        for (StdArc* arc : arcs) delete arc;
        for (StdNode* node : nodes) delete node;
    }
    std::set<StdNode*> nodes;
    std::set<StdArc*> arcs;
    std::map<std::string, StdNode*> nodeMap;
};

void buildStdGraph(const std::string& graphFile, StdGraph& graph) {
    std::ifstream input(graphFile);
    std::string firstLine;
    std::getline(input, firstLine);
    const int n = stringToInteger(firstLine);
    std::vector<StdNode*> byNumber(static_cast<size_t>(n) + 1, nullptr);
    for (int i = 1; i <= n; i++) {
        StdNode* node = new StdNode;
        node->name = integerToString(i);
        graph.nodes.insert(node);
        graph.nodeMap[node->name] = node;
        byNumber[static_cast<size_t>(i)] = node;
    }
    TokenScanner scanner;
    scanner.setInput(input);
    scanner.ignoreWhitespace();
    const long long arcCount = static_cast<long long>(n) * (n - 1) / 2;
    for (long long read = 0; read < arcCount; read++) {
        const std::string from = scanner.nextToken();
        const std::string to = scanner.nextToken();
        const int start = nodeNumber(from, n);
        const int finish = nodeNumber(to, n);
        if (start == 0 || finish == 0) error("bad name in " + graphFile);
        StdArc* arc = new StdArc;
        arc->start = byNumber[static_cast<size_t>(start)];
        arc->finish = byNumber[static_cast<size_t>(finish)];
        graph.arcs.insert(arc);
        arc->start->arcs.insert(arc);
    }
}

// crownTournamentKings' own algorithm: one walk of the graph's arc set into
// bit rows, nodes found by address with the same index.
std::set<StdNode*> stdModelKings(StdGraph& graph) {
    std::vector<StdNode*> order(graph.nodes.begin(), graph.nodes.end());
    const NodeIndex<StdNode> indexOf(order);
    BitRows rows(static_cast<int>(order.size()));
    for (StdArc* arc : graph.arcs) {
        rows.beat(static_cast<int>(indexOf(arc->start)), static_cast<int>(indexOf(arc->finish)));
    }
    std::set<StdNode*> kings;
    for (int i : rows.kings()) kings.insert(order[i]);
    return kings;
}

bool stdModelTest(int n) {
    StdGraph graph;
    buildStdGraph(graphPath(n), graph);
    const std::set<StdNode*> kings = stdModelKings(graph);
    std::set<int> values;
    for (StdNode* king : kings) values.insert(stringToInteger(king->name));
    {
        std::ofstream trial(trialPath(n), std::ios::trunc);
        writeReport(trial, n, values);
    }
    return filesAreIdentical(trialPath(n), solutionPath(n));
}

void BM_StdModelRun(benchmark::State& state) {
    if (!haveData()) return state.SkipWithError("run from the build root");
    bool passed = true;
    for (auto _ : state) {
        for (int n = 2; n <= 200; n++) passed = stdModelTest(n) && passed;
    }
    if (!passed) state.SkipWithError("the reference disagrees with a solution");
}
BENCHMARK(BM_StdModelRun)->Unit(benchmark::kMillisecond);

// A random tournament built once per size, both as a graph and as the
// adjacency lists the reference starts from.
struct RandomTournament {
    explicit RandomTournament(int n) : beats(n) {
        std::mt19937_64 rnd(n);
        for (int i = 0; i < n; i++) {
            Node* node = graph.newNode();
            node->name = std::to_string(i + 1);
            graph.nodes += node;
            graph.nodeMap[node->name] = node;
            nodes.push_back(node);
        }
        for (int a = 0; a < n; a++) {
            for (int b = a + 1; b < n; b++) {
                const bool aWins = rnd() & 1;
                const int winner = aWins ? a : b;
                const int loser = aWins ? b : a;
                Arc* arc = graph.newArc();
                arc->start = nodes[winner];
                arc->finish = nodes[loser];
                graph.arcs += arc;
                arc->start->arcs += arc;
                beats[winner].push_back(loser);
            }
        }
    }

    static RandomTournament& of(int n) {
        static std::map<int, std::unique_ptr<RandomTournament>> made;
        std::unique_ptr<RandomTournament>& t = made[n];
        if (!t) t = std::make_unique<RandomTournament>(n);
        return *t;
    }

    SimpleGraph graph;
    std::vector<Node*> nodes;
    std::vector<std::vector<int>> beats;  // beats[i]: the players i beats
};

std::vector<int> referenceKings(const RandomTournament& t) {
    const int n = static_cast<int>(t.beats.size());
    BitRows rows(n);
    for (int i = 0; i < n; i++) {
        for (int j : t.beats[i]) rows.beat(i, j);
    }
    return rows.kings();
}

void BM_CrownTournamentKings(benchmark::State& state) {
    RandomTournament& t = RandomTournament::of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Set<Node*> kings = crownTournamentKings(t.graph);
        benchmark::DoNotOptimize(kings.size());
    }
    std::set<Node*> ours;
    for (Node* king : crownTournamentKings(t.graph)) ours.insert(king);
    std::set<Node*> expected;
    for (int i : referenceKings(t)) expected.insert(t.nodes[i]);
    if (ours != expected) state.SkipWithError("differs from the bit-row reference");
}

void BM_BitRowReference(benchmark::State& state) {
    RandomTournament& t = RandomTournament::of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<int> kings = referenceKings(t);
        benchmark::DoNotOptimize(kings.data());
    }
}

// Each size beside its reference, so that both see the same load.
const bool crownRegistered = [] {
    for (int n : {500, 1000, 2000, 4000}) {
        benchmark::RegisterBenchmark("BM_CrownTournamentKings", BM_CrownTournamentKings)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BitRowReference", BM_BitRowReference)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
