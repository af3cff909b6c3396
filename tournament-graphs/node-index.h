// NodeIndex: the position of each of a list of nodes, found by address.
#ifndef TOURNAMENT_GRAPHS_NODE_INDEX_H
#define TOURNAMENT_GRAPHS_NODE_INDEX_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/error.h"

// The position of each node in `order`, found by its address: open
// addressing in a table at most 1/32 full. Every arc needs two of these
// lookups, and what they cost is mostly the probes that move on, each a
// mispredicted branch: so sparse a table makes those rare. A slot holds only
// a two-byte position, checked against `order`, so that the table stays
// small enough to share the cache with the rows being filled. A tournament
// of MAX_NODES players would have over two billion arcs.
// N is the node type (the kings bench builds one over its own).
template <typename N>
class NodeIndex {
public:
    static constexpr std::size_t MAX_NODES = 0xFFFE;

    explicit NodeIndex(const std::vector<N*>& order) : order(order), absent(order.size()) {
        if (order.size() > MAX_NODES) {
            error("crownTournamentKings: too many nodes (" + std::to_string(order.size()) +
                  "; at most " + std::to_string(MAX_NODES) + ")");
        }
        while ((std::size_t(1) << bits) < SPARSENESS * order.size()) bits++;
        slots.assign(std::size_t(1) << bits, EMPTY);
        for (std::size_t i = 0; i < order.size(); i++) {
            std::size_t at = home(order[i]);
            while (slots[at] != EMPTY) at = next(at);
            slots[at] = static_cast<std::uint16_t>(i);
        }
    }

    // The number of nodes when node is not one of them.
    std::size_t operator()(const N* node) const {
        for (std::size_t at = home(node);; at = next(at)) {
            const std::uint16_t i = slots[at];
            if (i == EMPTY) return absent;
            if (order[i] == node) return i;
        }
    }

private:
    static constexpr std::size_t SPARSENESS = 32;
    static constexpr std::uint16_t EMPTY = 0xFFFF;

    // Fibonacci hashing: the top bits of the address times 2^64 / phi.
    std::size_t home(const N* node) const {
        const std::uint64_t address = reinterpret_cast<std::uintptr_t>(node);
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15u) >> 1 >> (63 - bits));
    }
    std::size_t next(std::size_t at) const { return (at + 1) & (slots.size() - 1); }

    const std::vector<N*>& order;
    std::size_t absent;
    unsigned bits = 1;
    std::vector<std::uint16_t> slots;
};

#endif
