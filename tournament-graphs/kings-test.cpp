/*
 * Runs the kings computation on stored tournaments and judges it by comparing text. For one size,
 * the graph is read, its kings are written as a report to a trial file, and that file is compared
 * with the solution line by line, so wording and spacing count as much as the kings. Each size
 * builds and frees its own graph before the next is read.
 */
#include "tournament-graphs/kings-test.h"

#include <fstream>

#include "support/foreach.h"
#include "support/strings.h"
#include "tournament-graphs/graph-reader.h"
#include "tournament-graphs/tournament-graph-kings.h"

std::string graphPath(int n) {
    // The parentheses join the literal to a string first; the directory and the literal are both
    // plain character pointers, which + cannot add.
    return GRAPH_DIRECTORY + ("touranment-" + integerToString(n)) + ".txt";
}

std::string solutionPath(int n) {
    return GRAPH_DIRECTORY + ("touranment-kings-solution-" + integerToString(n)) + ".txt";
}

std::string trialPath(int n) {
    return GRAPH_DIRECTORY + ("touranment-kings-trial-" + integerToString(n)) + ".txt";
}

void postResults(std::ostream& out, int n, Set<Node*>& kings) {
    out << "The tournament of size " << n << " has this many kings: " << kings.size() << std::endl;
    // Going through numbers puts player 2 before player 10, which neither node addresses nor names
    // compared as text would ensure.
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
            // With kings 1, 4 and 6, m is 3: a comma follows the first, "and" the second and
            // nothing the last, giving "1, 4 and 6".
            if (written < m - 1) {
                out << ", ";
            } else if (written == m - 1) {
                out << " and ";
            }
        }
        out << " are " << (m == 2 ? "both" : "all") << " tournament kings." << std::endl;
    }
}

bool filesAreIdentical(const std::string& firstPath, const std::string& secondPath) {
    std::ifstream first(firstPath);
    std::ifstream second(secondPath);
    std::string firstLine;
    std::string secondLine;
    for (;;) {
        const bool firstRead = static_cast<bool>(std::getline(first, firstLine));
        const bool secondRead = static_cast<bool>(std::getline(second, secondLine));
        if (!firstRead && !secondRead) return true;
        // One file ending before the other is a mismatch, even if all earlier lines agree.
        if (firstRead != secondRead || firstLine != secondLine) return false;
    }
}

bool testTournamentGraph(int n) {
    SimpleGraph graph;
    buildGraph(graphPath(n), graph);
    // These point to nodes the graph owns, so the graph must outlive the set.
    Set<Node*> kings = crownTournamentKings(graph);
    std::ofstream trial(trialPath(n), std::ios::trunc);
    // Every report line is flushed, so the comparison sees it all while the
    // trial stream is still open. A report that did not reach the file must
    // fail: an older trial file left in its place could match the solution.
    postResults(trial, n, kings);
    if (!trial) return false;
    return filesAreIdentical(trialPath(n), solutionPath(n));
}

int testEverySize(std::ostream& out) {
    for (int n = 2; n <= 200; n++) {
        if (testTournamentGraph(n)) {
            out << "Tournament graph of size " << n << ": PASSED" << std::endl;
        } else {
            out << "crownTournamentKings FAILED for a test tournament with " << n << " players!"
                << std::endl;
            out << "Aborting...";
            break;
        }
    }
    out << "All done!!! " << std::endl;
    return 0;
}
