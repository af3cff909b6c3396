#include "tournament-graphs/graph-reader.h"

#include <fstream>
#include <vector>

#include "support/error.h"
#include "support/strings.h"
#include "support/tokenscanner.h"

namespace {

// The node the next name names; null at the end of the input. name is the
// one buffer every name is read into. byNumber[i] is the node that nodeMap
// holds under the name i: the name is the number, so the arcs' millions of
// lookups need no string search.
Node* nextNode(TokenScanner& scanner, std::string& name, const std::vector<Node*>& byNumber, int n,
               const std::string& graphFile) {
    if (!scanner.nextToken(name)) return nullptr;
    const int number = nodeNumber(name, n);
    if (number == 0) error("buildGraph: no node named \"" + name + "\" in " + graphFile);
    return byNumber[static_cast<std::size_t>(number)];
}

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
    for (long long read = 0; read < arcCount; read++) {
        Node* start = nextNode(scanner, name, byNumber, n, graphFile);
        Node* finish = start ? nextNode(scanner, name, byNumber, n, graphFile) : nullptr;
        if (!finish) {
            error("buildGraph: " + graphFile + " ends after " + std::to_string(read) + " of " +
                  std::to_string(arcCount) + " arcs");
        }
        Arc* arc = graph.newArc();
        arc->start = start;
        arc->finish = finish;
        graph.arcs += arc;
        start->arcs += arc;
    }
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
