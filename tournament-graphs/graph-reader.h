// Reading a tournament graph file: its first line holds the number of
// players n, the rest n(n-1)/2 arcs, each the name of its start and of its
// finish; the players are named 1 to n and names are separated by any
// whitespace.
#ifndef TOURNAMENT_GRAPHS_GRAPH_READER_H
#define TOURNAMENT_GRAPHS_GRAPH_READER_H

#include <istream>
#include <string>

#include "tournament-graphs/graphtypes.h"

// Fills graph, which must be empty, from the file. A file that cannot be
// read, a first line that is no number of players, a name that is no
// player's and a file that ends before its last arc raise an error naming
// the file. Text after the last arc is not read.
void buildGraph(const std::string& graphFile, SimpleGraph& graph);

// As buildGraph, from input; graphFile only names it in messages.
void readGraph(std::istream& input, const std::string& graphFile, SimpleGraph& graph);

// The number of the player that token names in a graph of n players, or 0
// when it names none: names are plain decimal, without leading zeros.
// Checking a name this way keeps a bad one out of nodeMap, whose lookup
// would insert it. Inline: the reader calls it for every name.
inline int nodeNumber(const std::string& token, int n) {
    const std::size_t size = token.size();
    const char* digits = token.data();
    if (size == 0 || size > 10 || digits[0] == '0') return 0;
    long long value = 0;
    for (std::size_t k = 0; k < size; k++) {
        const unsigned digit = static_cast<unsigned char>(digits[k]) - unsigned{'0'};
        if (digit > 9) return 0;
        value = value * 10 + digit;
    }
    return value <= n ? static_cast<int>(value) : 0;
}

#endif
