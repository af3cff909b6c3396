#include "tournament-graphs/graphtypes.h"

Node* SimpleGraph::newNode() {
    Node* node = nodePool.make();
    node->pool.set = true;
    return node;
}

Arc* SimpleGraph::newArc() {
    Arc* arc = arcPool.make();
    arc->pool.set = true;
    return arc;
}

void SimpleGraph::reserve(std::size_t nodeCount, std::size_t arcCount) {
    nodePool.reserve(nodeCount);
    arcPool.reserve(arcCount);
}

// A sweep of each set's storage: no iterator, and no order to keep. Pooled
// records go with their pools after this.
SimpleGraph::~SimpleGraph() {
    arcs.mapAllUnordered([](Arc* arc) {
        if (arc != nullptr && !arc->pool.pooled()) delete arc;
    });
    nodes.mapAllUnordered([](Node* node) {
        if (node != nullptr && !node->pool.pooled()) delete node;
    });
}
