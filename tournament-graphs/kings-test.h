// The kings test proper: for each size, the tournament read from its file,
// its kings reported to a trial file and the trial compared with the stored
// solution. Paths are relative to the working directory.
#ifndef TOURNAMENT_GRAPHS_KINGS_TEST_H
#define TOURNAMENT_GRAPHS_KINGS_TEST_H

#include <ostream>
#include <string>

#include "support/set.h"
#include "tournament-graphs/graphtypes.h"

// Where the tournaments, the solutions and the trial reports are.
constexpr const char* GRAPH_DIRECTORY = "test-files/tournament-graphs/";

// The files of the test of n players ("touranment" is the files' spelling).
std::string graphPath(int n);
std::string solutionPath(int n);
std::string trialPath(int n);

// The two report lines: how many kings, then their names in numeric order.
// Each line ends with a flush.
void postResults(std::ostream& out, int n, Set<Node*>& kings);

// Whether the two files hold the same lines; a final line needs no newline,
// and a file that cannot be opened reads as empty.
bool filesAreIdentical(const std::string& firstPath, const std::string& secondPath);

// The test of n players: true when the trial report equals the solution.
// An unreadable graph file raises its error.
bool testTournamentGraph(int n);

// Every size from 2 to 200, one verdict line each on out, stopping at the
// first failure. Returns the exit status, 0.
int testEverySize(std::ostream& out);

#endif
