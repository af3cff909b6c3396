#include "tournament-graphs/graphtypes.h"

SimpleGraph::~SimpleGraph() {
    for (Arc* arc : arcs) delete arc;
    for (Node* node : nodes) delete node;
}
