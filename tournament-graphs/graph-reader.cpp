#include "tournament-graphs/graph-reader.h"

#include <fstream>
#include <vector>

#include "support/error.h"
#include "support/strings.h"
#include "support/tokenscanner.h"

// Checking the name first keeps a bad one out of nodeMap, whose lookup would
// insert it.
int nodeNumber(const std::string& token, int n) {
    if (token.empty() || token.size() > 10 || token[0] == '0') return 0;
    long long value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= n ? static_cast<int>(value) : 0;
}

namespace {

// Null at the end of the input. byNumber[i] is the node that nodeMap holds
// under the name i: the name is the number, so the arcs' millions of lookups
// need no string search.
Node* nodeNamed(const std::vector<Node*>& byNumber, int n, const std::string& token,
                const std::string& graphFile) {
    if (token.empty()) return nullptr;
    const int number = nodeNumber(token, n);
    if (number == 0) error("buildGraph: no node named \"" + token + "\" in " + graphFile);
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
    for (long long read = 0; read < arcCount; read++) {
        Node* start = nodeNamed(byNumber, n, scanner.nextToken(), graphFile);
        Node* finish = start ? nodeNamed(byNumber, n, scanner.nextToken(), graphFile) : nullptr;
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
