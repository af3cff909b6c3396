#include "tournament-graphs/graphtypes.h"

// A sweep of each set's storage: no iterator, and no order to keep.
SimpleGraph::~SimpleGraph() {
    arcs.mapAllUnordered([](Arc* arc) { delete arc; });
    nodes.mapAllUnordered([](Node* node) { delete node; });
}
