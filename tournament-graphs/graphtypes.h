// The records of a directed graph as the kings test reads it. The graph owns
// its nodes and arcs and frees them when it is destroyed.
#ifndef TOURNAMENT_GRAPHS_GRAPHTYPES_H
#define TOURNAMENT_GRAPHS_GRAPHTYPES_H

#include <string>

#include "support/geometry.h"
#include "support/map.h"
#include "support/set.h"

struct Node;
struct Arc;

struct SimpleGraph {
    SimpleGraph() = default;
    ~SimpleGraph();
    // Copies would free the same nodes twice.
    SimpleGraph(const SimpleGraph&) = delete;
    SimpleGraph& operator=(const SimpleGraph&) = delete;

    Set<Node*> nodes;
    Set<Arc*> arcs;
    Map<std::string, Node*> nodeMap;
};

struct Node {
    std::string name;
    Set<Arc*> arcs;  // the arcs that leave this node
    GPoint location;
};

struct Arc {
    Node* start = nullptr;
    Node* finish = nullptr;
    double cost = 0;  // for callers that weigh arcs; the kings test does not
};

#endif
