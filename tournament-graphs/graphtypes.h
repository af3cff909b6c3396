// The records of a directed graph as the kings test reads it. The graph owns
// its nodes and arcs and frees them when it is destroyed: those it made with
// newNode and newArc all at once, those a caller made with new one by one.
#ifndef TOURNAMENT_GRAPHS_GRAPHTYPES_H
#define TOURNAMENT_GRAPHS_GRAPHTYPES_H

#include <string>

#include "support/geometry.h"
#include "support/internal/arena.h"
#include "support/map.h"
#include "support/set.h"

struct Arc;

// Set only on the records a graph made in its own pool. A copy, such as
// new Arc(*arc), is an ordinary record the graph must delete.
class PoolMark {
public:
    PoolMark() = default;
    PoolMark(const PoolMark&) noexcept {}
    PoolMark& operator=(const PoolMark&) noexcept { return *this; }
    bool pooled() const { return set; }

private:
    friend struct SimpleGraph;
    bool set = false;
};

struct Node {
    std::string name;
    Set<Arc*> arcs;  // the arcs that leave this node
    GPoint location;
    PoolMark pool;
};

struct Arc {
    Node* start = nullptr;
    Node* finish = nullptr;
    double cost = 0;  // for callers that weigh arcs; the kings test does not
    PoolMark pool;
};

struct SimpleGraph {
    SimpleGraph() = default;
    ~SimpleGraph();
    // Copies would free the same nodes twice.
    SimpleGraph(const SimpleGraph&) = delete;
    SimpleGraph& operator=(const SimpleGraph&) = delete;

    Set<Node*> nodes;
    Set<Arc*> arcs;
    Map<std::string, Node*> nodeMap;

    // A record beside the others this graph made, in the order made, freed
    // with the graph. It is not yet in nodes, arcs or any node's arcs.
    Node* newNode();
    Arc* newArc();
    // Room for that many more of each made by newNode and newArc in one
    // block, so that their addresses rise in the order they are made: the
    // order in which the graph's sets take them fastest.
    void reserve(std::size_t nodeCount, std::size_t arcCount);

private:
    qob::detail::Arena<Node> nodePool;
    qob::detail::Arena<Arc> arcPool;
};

#endif
