#ifndef TOURNAMENT_GRAPHS_TOURNAMENT_GRAPH_KINGS_H
#define TOURNAMENT_GRAPHS_TOURNAMENT_GRAPH_KINGS_H

#include "support/set.h"
#include "tournament-graphs/graphtypes.h"

// The kings of the graph: the nodes from which every other node can be
// reached along at most two arcs. A single node is a king; an empty graph
// has none.
Set<Node*> crownTournamentKings(SimpleGraph& graph);

#endif
