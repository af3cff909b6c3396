#include "tournament-graphs/tournament-graph-kings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/error.h"

namespace {

using Word = std::uint64_t;
constexpr std::size_t WORD_BITS = 64;
constexpr Word ALL = ~Word(0);

Word bit(std::size_t i) { return Word(1) << (i % WORD_BITS); }

// The position of each node in `order`, found by its address: open
// addressing in a table at most a quarter full. Every arc needs two of these
// lookups, and a probe or two beats a binary search over the addresses. A
// slot holds only a position, checked against `order`, so that the table
// stays small enough to share the cache with the rows being filled.
// N is the node type (the kings bench builds one over its own).
template <typename N>
class NodeIndex {
public:
    explicit NodeIndex(const std::vector<N*>& order) : order(order), absent(order.size()) {
        if (order.size() >= EMPTY) error("crownTournamentKings: too many nodes");
        while ((std::size_t(1) << bits) < 4 * order.size()) bits++;
        slots.assign(std::size_t(1) << bits, EMPTY);
        for (std::size_t i = 0; i < order.size(); i++) {
            std::size_t at = home(order[i]);
            while (slots[at] != EMPTY) at = next(at);
            slots[at] = static_cast<std::uint32_t>(i);
        }
    }

    // The number of nodes when node is not one of them.
    std::size_t operator()(const N* node) const {
        for (std::size_t at = home(node);; at = next(at)) {
            const std::uint32_t i = slots[at];
            if (i == EMPTY) return absent;
            if (order[i] == node) return i;
        }
    }

private:
    static constexpr std::uint32_t EMPTY = ~std::uint32_t(0);

    // Fibonacci hashing: the top bits of the address times 2^64 / phi.
    std::size_t home(const N* node) const {
        const std::uint64_t address = reinterpret_cast<std::uintptr_t>(node);
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15u) >> 1 >> (63 - bits));
    }
    std::size_t next(std::size_t at) const { return (at + 1) & (slots.size() - 1); }

    const std::vector<N*>& order;
    std::size_t absent;
    unsigned bits = 1;
    std::vector<std::uint32_t> slots;
};

}  // namespace

// Each node gets an index and a bit row of the nodes it beats. A node is a
// king when its own bit, its row and the rows of the nodes it beats cover
// everyone; the rows are ORed a word at a time and the walk stops as soon as
// they do.
Set<Node*> crownTournamentKings(SimpleGraph& graph) {
    std::vector<Node*> order;
    order.reserve(graph.nodes.size());
    graph.nodes.mapAllUnordered([&order](Node* node) { order.push_back(node); });
    const NodeIndex<Node> indexOf(order);
    const std::size_t n = order.size();
    const std::size_t words = (n + WORD_BITS - 1) / WORD_BITS;

    // One sweep over the graph's arc set where it is stored, which is close
    // to the order the arcs were allocated in; a walk in key order or of the
    // nodes' own arc sets would jump about memory.
    std::vector<Word> rows(n * words, 0);
    auto mark = [&](const Arc* arc) {
        const std::size_t i = indexOf(arc->start);
        const std::size_t j = indexOf(arc->finish);
        if (i == n || j == n) return;  // an end outside the graph
        rows[i * words + j / WORD_BITS] |= bit(j);
    };
    // Each arc record is fetched AHEAD arcs before it is read.
    constexpr std::size_t AHEAD = 16;
    Arc* pending[AHEAD] = {};
    std::size_t seen = 0;
    graph.arcs.mapAllUnordered([&](Arc* arc) {
        __builtin_prefetch(arc);
        Arc*& slot = pending[seen++ % AHEAD];
        if (slot != nullptr) mark(slot);
        slot = arc;
    });
    for (std::size_t k = 0; k < AHEAD; k++) {
        Arc* arc = pending[(seen + k) % AHEAD];
        if (arc != nullptr) mark(arc);
    }

    // Padding bits past the last node start set, so "covers everyone" is
    // simply "every word is all ones".
    std::vector<Word> start(words, 0);
    if (n % WORD_BITS != 0) start[words - 1] = ALL << (n % WORD_BITS);

    Set<Node*> kings;
    std::vector<Word> reach(words);
    for (std::size_t i = 0; i < n; i++) {
        const Word* row = &rows[i * words];
        Word covered = ALL;
        for (std::size_t w = 0; w < words; w++) {
            reach[w] = start[w] | row[w];
            if (w == i / WORD_BITS) reach[w] |= bit(i);
            covered &= reach[w];
        }
        for (std::size_t w = 0; w < words && covered != ALL; w++) {
            for (Word bits = row[w]; bits != 0 && covered != ALL; bits &= bits - 1) {
                const std::size_t j =
                    w * WORD_BITS + static_cast<std::size_t>(__builtin_ctzll(bits));
                const Word* via = &rows[j * words];
                covered = ALL;
                for (std::size_t v = 0; v < words; v++) covered &= (reach[v] |= via[v]);
            }
        }
        if (covered == ALL) kings += order[i];
    }
    return kings;
}
