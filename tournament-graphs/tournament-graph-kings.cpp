#include "tournament-graphs/tournament-graph-kings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tournament-graphs/node-index.h"

namespace {

using Word = std::uint64_t;
constexpr std::size_t WORD_BITS = 64;
constexpr Word ALL = ~Word(0);

Word bit(std::size_t i) { return Word(1) << (i % WORD_BITS); }

// Sets, for each arc of the graph between two of its nodes, its finish's bit
// in its start's row. (The arc records come in storage order and need no
// help from the cache.)
void markArcs(SimpleGraph& graph, const NodeIndex<Node>& indexOf, std::size_t n, std::size_t words,
              std::vector<Word>& rows) {
    graph.arcs.mapAllUnordered([&](const Arc* arc) {
        const std::size_t i = indexOf(arc->start);
        const std::size_t j = indexOf(arc->finish);
        if (i != n && j != n) rows[i * words + j / WORD_BITS] |= bit(j);
    });
}

// As markArcs, for rows that outgrow the cache, where nearly every arc
// misses on its row word: each word is fetched AHEAD arcs before it is
// written.
void markArcsAhead(SimpleGraph& graph, const NodeIndex<Node>& indexOf, std::size_t n,
                   std::size_t words, std::vector<Word>& rows) {
    constexpr std::size_t AHEAD = 32;
    Word outside = 0;  // written for arcs with an end outside the graph
    Word* pendingWord[AHEAD];
    Word pendingBit[AHEAD] = {};
    for (Word*& word : pendingWord) word = &outside;
    std::size_t seen = 0;
    graph.arcs.mapAllUnordered([&](const Arc* arc) {
        const std::size_t i = indexOf(arc->start);
        const std::size_t j = indexOf(arc->finish);
        Word* word = i == n || j == n ? &outside : &rows[i * words + j / WORD_BITS];
        __builtin_prefetch(word, 1);
        const std::size_t slot = seen++ % AHEAD;
        *pendingWord[slot] |= pendingBit[slot];
        pendingWord[slot] = word;
        pendingBit[slot] = bit(j);
    });
    for (std::size_t k = 0; k < AHEAD; k++) *pendingWord[k] |= pendingBit[k];
}

// Rows of this many bytes or more are filled with markArcsAhead. Measured
// on random tournaments: fetching ahead costs a tenth more for 500 and 1000
// players (rows of 31 and 125 KiB), and saves 5 to 10% from 2000 (500 KiB)
// on.
constexpr std::size_t FETCH_AHEAD_FROM = 256 * 1024;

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
    if (rows.size() * sizeof(Word) >= FETCH_AHEAD_FROM) {
        markArcsAhead(graph, indexOf, n, words, rows);
    } else {
        markArcs(graph, indexOf, n, words, rows);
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
