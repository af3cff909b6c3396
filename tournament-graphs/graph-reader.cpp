#include "tournament-graphs/graph-reader.h"

#include <fstream>
#include <vector>

#include "support/error.h"
#include "support/strings.h"
#include "support/tokenscanner.h"

namespace {

// The number of the player the next name names; 0 at the end of the input.
// name is the one buffer every name is read into.
int nextNumber(TokenScanner& scanner, std::string& name, int n, const std::string& graphFile) {
    if (!scanner.nextToken(name)) return 0;
    const int number = nodeNumber(name, n);
    if (number == 0) error("buildGraph: no node named \"" + name + "\" in " + graphFile);
    return number;
}

// The arcs read, kept to go into their starts' sets a block at a time, one
// start's arcs after another's. Taken as they come, each arc goes to
// another node's set, and a few hundred sets do not all stay in the cache;
// taken by start, each set stays there for its run of the block. Each set
// still takes its arcs in the order they were read.
class ArcsByStart {
public:
    // byNumber[i] is player i.
    ArcsByStart(const std::vector<Node*>& byNumber, long long arcCount)
        : byNumber(byNumber), counts(byNumber.size(), 0) {
        const std::size_t room =
            arcCount < static_cast<long long>(BLOCK) ? static_cast<std::size_t>(arcCount) : BLOCK;
        arcs.reserve(room);
        starts.reserve(room);
    }

    void add(int start, Arc* arc) {
        arcs.push_back(arc);
        starts.push_back(start);
        counts[static_cast<std::size_t>(start)]++;
        if (arcs.size() == BLOCK) addToStarts();
    }

    // Adds every arc kept to its start's set, grouped by a counting sort,
    // which keeps the order within a group.
    void addToStarts() {
        std::vector<std::size_t> ends(counts.size());
        std::size_t end = 0;
        for (std::size_t i = 0; i < counts.size(); i++) ends[i] = end += counts[i];
        grouped.resize(arcs.size());
        for (std::size_t k = arcs.size(); k-- > 0;) {
            grouped[--ends[static_cast<std::size_t>(starts[k])]] = arcs[k];
        }
        std::size_t k = 0;
        for (std::size_t i = 1; i < counts.size(); i++) {
            Set<Arc*>& set = byNumber[i]->arcs;
            for (const std::size_t last = k + counts[i]; k < last; k++) set += grouped[k];
        }
        arcs.clear();
        starts.clear();
        counts.assign(counts.size(), 0);
    }

private:
    // The whole of a tournament of up to 179 players. Its arrays stay below
    // the 128 KiB from which the allocator maps pages of their own, which
    // a program that does not keep freed memory would fault in afresh for
    // every graph: measured, holding all arcs at once ran the in-process
    // bench a tenth slower than not grouping at all.
    static constexpr std::size_t BLOCK = 16000;

    const std::vector<Node*>& byNumber;
    std::vector<Arc*> arcs;           // in the order read
    std::vector<int> starts;          // the number of each one's start
    std::vector<std::size_t> counts;  // of arcs by the number of their start
    std::vector<Arc*> grouped;        // arcs, by start
};

// Each arc is two names of at least one byte with whitespace after each
// (bar the last), so A arcs need 4A - 1 bytes.
bool fits(long long arcCount, long long bytes) { return arcCount <= (bytes + 1) / 4; }

// Bytes from the stream's position to its end; -1 when it cannot seek.
long long bytesLeft(std::istream& input) {
    if (input.eof()) return 0;
    const std::istream::pos_type here = input.tellg();
    if (here == std::istream::pos_type(-1) || !input.seekg(0, std::ios::end)) {
        input.clear();
        return -1;
    }
    const long long left = static_cast<long long>(input.tellg() - here);
    input.seekg(here);
    return left;
}

}  // namespace

void readGraph(std::istream& input, const std::string& graphFile, SimpleGraph& graph) {
    std::string firstLine;
    std::getline(input, firstLine);
    const int n = stringToInteger(firstLine);
    if (n < 0) {
        error("buildGraph: negative number of nodes (" + integerToString(n) + ") in " + graphFile);
    }
    const long long arcCount = static_cast<long long>(n) * (n - 1) / 2;
    // Checked before any node exists: a wrong first line must not make us
    // allocate for billions of players.
    const long long left = bytesLeft(input);
    if (left >= 0 && !fits(arcCount, left)) {
        error("buildGraph: " + graphFile + " is too short to hold " + integerToString(n) +
              " players (" + std::to_string(arcCount) + " arcs need at least " +
              std::to_string(4 * arcCount - 1) + " bytes; " + std::to_string(left) +
              " follow the first line)");
    }
    // Only what the file was seen to have room for: a stream that cannot
    // seek is not taken at its word.
    if (left >= 0) graph.reserve(static_cast<std::size_t>(n), static_cast<std::size_t>(arcCount));
    // byNumber[i] is the node that nodeMap holds under the name i: the name
    // is the number, so the arcs' millions of lookups need no string search.
    std::vector<Node*> byNumber(static_cast<std::size_t>(n) + 1, nullptr);
    for (int i = 1; i <= n; i++) {
        Node* node = graph.newNode();
        node->name = integerToString(i);
        graph.nodes += node;
        graph.nodeMap[node->name] = node;
        byNumber[static_cast<std::size_t>(i)] = node;
    }
    TokenScanner scanner;
    scanner.setInput(input);
    scanner.ignoreWhitespace();
    std::string name;
    ArcsByStart pending(byNumber, arcCount);
    try {
        for (long long read = 0; read < arcCount; read++) {
            const int start = nextNumber(scanner, name, n, graphFile);
            const int finish = start != 0 ? nextNumber(scanner, name, n, graphFile) : 0;
            if (finish == 0) {
                error("buildGraph: " + graphFile + " ends after " + std::to_string(read) + " of " +
                      std::to_string(arcCount) + " arcs");
            }
            Arc* arc = graph.newArc();
            arc->start = byNumber[static_cast<std::size_t>(start)];
            arc->finish = byNumber[static_cast<std::size_t>(finish)];
            graph.arcs += arc;
            pending.add(start, arc);
        }
    } catch (...) {
        // The arcs read before the fault are in their starts' sets too, as
        // they are in graph.arcs.
        pending.addToStarts();
        throw;
    }
    pending.addToStarts();
}

// A directory opens like a file; only reading it fails, so both count as
// "cannot open".
void buildGraph(const std::string& graphFile, SimpleGraph& graph) {
    std::ifstream input(graphFile);
    if (input) input.peek();
    if (!input.is_open() || input.bad()) {
        error("buildGraph: cannot open " + graphFile +
              " (the program reads its tournaments from test-files/, so run it from the "
              "folder that holds test-files/)");
    }
    readGraph(input, graphFile, graph);
}
