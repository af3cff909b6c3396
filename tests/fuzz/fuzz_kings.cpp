// The kings program's graph reader on arbitrary bytes, and the kings routine
// against a brute force on every tournament that is read.
//
// The first byte picks what the rest is: even, the text of a graph file;
// odd, the description of a tournament (its size, who wins each game, the
// order of the arcs and the blanks between names), written out as a graph
// file that must read back as exactly that tournament.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/error.h"
#include "support/strings.h"
#include "tournament-graphs/brute-force-kings.h"
#include "tournament-graphs/graph-reader.h"
#include "tournament-graphs/tournament-graph-kings.h"

namespace {

const int MAX_DESCRIBED_PLAYERS = 24;
// Above this the cubic brute force would slow the search more than it finds.
const int MAX_CHECKED_PLAYERS = 64;

using Matrix = Beats;  // m[a][b]: player a + 1 beats player b + 1

void check(bool condition) {
    if (!condition) std::abort();
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    // Zero once the input is used up.
    unsigned next() { return at < size ? data[at++] : 0; }
    bool bit() {
        if (bitsLeft == 0) {
            bits = next();
            bitsLeft = 8;
        }
        bitsLeft--;
        return (bits >> bitsLeft) & 1;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    unsigned bits = 0;
    int bitsLeft = 0;
};

std::string describedGraph(Bytes& bytes, Matrix& m) {
    const int n = static_cast<int>(bytes.next() % (MAX_DESCRIBED_PLAYERS + 1));
    m.assign(n, std::vector<bool>(n, false));
    std::vector<std::pair<int, int>> arcs;
    for (int a = 0; a < n; a++) {
        for (int b = a + 1; b < n; b++) {
            const bool aWins = bytes.bit();
            m[a][b] = aWins;
            m[b][a] = !aWins;
            arcs.push_back(aWins ? std::make_pair(a, b) : std::make_pair(b, a));
        }
    }
    for (std::size_t i = arcs.size(); i > 1; i--) {
        std::swap(arcs[i - 1], arcs[bytes.next() % i]);
    }
    const char* blanks[] = {" ", "\n", "\t", "\r\n"};
    std::string text = (bytes.bit() ? " " : "") + std::to_string(n) + (bytes.bit() ? "\r\n" : "\n");
    for (const auto& [start, finish] : arcs) {
        text += std::to_string(start + 1) + blanks[bytes.next() % 4] + std::to_string(finish + 1) +
                blanks[bytes.next() % 4];
    }
    return text;
}

// The graph as a matrix; false when it is no tournament (a loop, a pair
// played twice or not at all).
bool tournamentOf(SimpleGraph& graph, Matrix& m) {
    const int n = graph.nodes.size();
    m.assign(n, std::vector<bool>(n, false));
    for (Arc* arc : graph.arcs) {
        const int a = stringToInteger(arc->start->name) - 1;
        const int b = stringToInteger(arc->finish->name) - 1;
        if (a == b || m[a][b] || m[b][a]) return false;
        m[a][b] = true;
    }
    return true;
}

// Nodes 1 to n in both collections, each arc between two of them and in its
// start's arcs, and no other arc anywhere.
void checkShape(SimpleGraph& graph) {
    const int n = graph.nodes.size();
    check(graph.nodeMap.size() == n);
    for (int i = 1; i <= n; i++) {
        const std::string name = std::to_string(i);
        check(graph.nodeMap.containsKey(name));
        Node* node = graph.nodeMap[name];
        check(node->name == name && graph.nodes.contains(node));
    }
    check(graph.arcs.size() == static_cast<long long>(n) * (n - 1) / 2);
    int leaving = 0;
    for (Node* node : graph.nodes) {
        for (Arc* arc : node->arcs) check(arc->start == node && graph.arcs.contains(arc));
        leaving += node->arcs.size();
    }
    check(leaving == graph.arcs.size());
    for (Arc* arc : graph.arcs) {
        check(graph.nodes.contains(arc->start) && graph.nodes.contains(arc->finish));
    }
}

void checkKings(SimpleGraph& graph, const Matrix& m) {
    const std::vector<int> expected = bruteForceKings(m);
    std::vector<bool> isKing(m.size(), false);
    for (int king : expected) isKing[king] = true;
    Set<Node*> kings = crownTournamentKings(graph);
    check(kings.size() == static_cast<int>(expected.size()));
    for (Node* king : kings) {
        check(graph.nodes.contains(king) && isKing[stringToInteger(king->name) - 1]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Bytes bytes(data + 1, size - 1);
    const bool described = data[0] & 1;
    Matrix describedMatrix;
    const std::string text = described
                                 ? describedGraph(bytes, describedMatrix)
                                 : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    std::istringstream input(text);
    SimpleGraph graph;
    try {
        readGraph(input, "fuzz.txt", graph);
    } catch (const ErrorException&) {
        check(!described);
        for (Arc* arc : graph.arcs) check(arc->start && arc->finish);
        return 0;
    }
    checkShape(graph);
    Matrix m;
    if (graph.nodes.size() > MAX_CHECKED_PLAYERS || !tournamentOf(graph, m)) return 0;
    check(!described || m == describedMatrix);
    checkKings(graph, m);
    return 0;
}
