#include "tournament-graphs/tournament-graph-kings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using Word = std::uint64_t;
constexpr std::size_t WORD_BITS = 64;
constexpr Word ALL = ~Word(0);

Word bit(std::size_t i) {
    return Word(1) << (i % WORD_BITS);
}

// The position of node in the sorted addresses, or their count when absent.
// Branch-free: every arc needs two of these, and their outcomes are random.
std::size_t indexOf(const std::vector<Node*>& order, Node* node) {
    const std::size_t n = order.size();
    if (n == 0) return 0;
    const std::less<Node*> before;
    std::size_t base = 0;
    for (std::size_t length = n; length > 1; length -= length / 2) {
        base = before(order[base + length / 2], node) ? base + length / 2 : base;
    }
    base += before(order[base], node);
    return base < n && order[base] == node ? base : n;
}

}  // namespace

// Each node gets an index and a bit row of the nodes it beats. A node is a
// king when its own bit, its row and the rows of the nodes it beats cover
// everyone; the rows are ORed a word at a time and the walk stops as soon as
// they do.
Set<Node*> crownTournamentKings(SimpleGraph& graph) {
    // The set walks its nodes by increasing address, so `order` is sorted and
    // an arc's ends are found by binary search.
    std::vector<Node*> order;
    order.reserve(graph.nodes.size());
    for (Node* node : graph.nodes) order.push_back(node);
    const std::size_t n = order.size();
    const std::size_t words = (n + WORD_BITS - 1) / WORD_BITS;

    // One walk over the graph's arc set: it visits the arcs by address, close
    // to the order they were allocated in, where the nodes' own arc sets
    // would jump all over memory.
    std::vector<Word> rows(n * words, 0);
    for (Arc* arc : graph.arcs) {
        const std::size_t i = indexOf(order, arc->start);
        const std::size_t j = indexOf(order, arc->finish);
        if (i == n || j == n) continue;  // an end outside the graph
        rows[i * words + j / WORD_BITS] |= bit(j);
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
                const std::size_t j = w * WORD_BITS + static_cast<std::size_t>(__builtin_ctzll(bits));
                const Word* via = &rows[j * words];
                covered = ALL;
                for (std::size_t v = 0; v < words; v++) covered &= (reach[v] |= via[v]);
            }
        }
        if (covered == ALL) kings += order[i];
    }
    return kings;
}
