// Checks crownTournamentKings on every tournament size from 2 to 200 against
// the stored solutions, stopping at the first mismatch.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/foreach.h"
#include "support/map.h"
#include "support/set.h"
#include "support/strings.h"
#include "support/tokenscanner.h"
#include "tournament-graphs/graphtypes.h"
#include "tournament-graphs/tournament-graph-kings.h"

int Main();

namespace {

const std::string GRAPH_DIRECTORY = "test-files/tournament-graphs/";

// The nodes are named 1 to n in plain decimal, so a token names one exactly
// when it is such a number: its number, or 0 when it names none. Checking
// that first keeps a bad name out of nodeMap (whose lookup would insert it).
long long nodeNumber(const std::string& token, int n) {
    if (token.empty() || token.size() > 10 || token[0] == '0') return 0;
    long long value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= n ? value : 0;
}

// Null at the end of the input. byNumber[i] is the node that nodeMap holds
// under the name i: the name is the number, so the arcs' millions of lookups
// need no string search.
Node* nodeNamed(const std::vector<Node*>& byNumber, int n, const std::string& token,
                const std::string& graphFile) {
    if (token.empty()) return nullptr;
    const long long number = nodeNumber(token, n);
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

// Reads a tournament from input; graphFile only names it in messages.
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

void postResults(std::ostream& out, int n, Set<Node*>& kings) {
    out << "The tournament of size " << n << " has this many kings: " << kings.size() << std::endl;
    Set<int> values;
    FOR_EACH(Node * king, kings) { values += stringToInteger(king->name); }
    const int m = values.size();
    if (m == 0) {
        out << "There are no tournament kings." << std::endl;
    } else if (m == 1) {
        out << "Player " << values.first() << " is the only tournament king." << std::endl;
    } else {
        out << "Players ";
        int written = 0;
        FOR_EACH(int value, values) {
            out << value;
            written++;
            if (written < m - 1) {
                out << ", ";
            } else if (written == m - 1) {
                out << " and ";
            }
        }
        out << " are " << (m == 2 ? "both" : "all") << " tournament kings." << std::endl;
    }
}

// A file that cannot be opened reads as empty.
bool filesAreIdentical(const std::string& firstPath, const std::string& secondPath) {
    std::ifstream first(firstPath);
    std::ifstream second(secondPath);
    std::string firstLine;
    std::string secondLine;
    for (;;) {
        const bool firstRead = static_cast<bool>(std::getline(first, firstLine));
        const bool secondRead = static_cast<bool>(std::getline(second, secondLine));
        if (!firstRead && !secondRead) return true;
        if (firstRead != secondRead || firstLine != secondLine) return false;
    }
}

bool testTournamentGraph(int n) {
    const std::string graphPath = GRAPH_DIRECTORY + "touranment-" + integerToString(n) + ".txt";
    SimpleGraph graph;
    buildGraph(graphPath, graph);
    Set<Node*> kings = crownTournamentKings(graph);
    const std::string solutionPath =
        GRAPH_DIRECTORY + "touranment-kings-solution-" + integerToString(n) + ".txt";
    const std::string trialPath =
        GRAPH_DIRECTORY + "touranment-kings-trial-" + integerToString(n) + ".txt";
    std::ofstream trial(trialPath, std::ios::trunc);
    // Every report line is flushed, so the comparison sees it all while the
    // trial stream is still open. A report that did not reach the file must
    // fail: an older trial file left in its place could match the solution.
    postResults(trial, n, kings);
    if (!trial) return false;
    return filesAreIdentical(trialPath, solutionPath);
}

}  // namespace

int Main() {
    for (int n = 2; n <= 200; n++) {
        if (testTournamentGraph(n)) {
            std::cout << "Tournament graph of size " << n << ": PASSED" << std::endl;
        } else {
            std::cout << "crownTournamentKings FAILED for a test tournament with " << n
                      << " players!" << std::endl;
            std::cout << "Aborting...";
            break;
        }
    }
    std::cout << "All done!!! " << std::endl;
    return 0;
}

// The process entry: start-up launches the display back end, routes standard
// input and output through its console and then runs Main. Tests and
// benchmarks that include this file define TOURNAMENT_GRAPH_TEST_NO_ENTRY to
// keep it out.
#ifndef TOURNAMENT_GRAPH_TEST_NO_ENTRY
#include "support/main.h"
#endif
