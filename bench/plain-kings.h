// The kings run as a plain program would do it, with the standard library
// only: the fair reference for the whole run, in process (bench_kings) and
// as a process of its own (plain-kings, timed by kings-run.sh). Its bit rows
// are the reference for crownTournamentKings too.
#ifndef BENCH_PLAIN_KINGS_H
#define BENCH_PLAIN_KINGS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

// Bit rows: row i holds a bit for every player that i beats.
class BitRows {
public:
    explicit BitRows(int n) : n(n), words((n + 63) / 64), bits(static_cast<size_t>(n) * words, 0) {}

    void beat(int winner, int loser) {
        bits[static_cast<size_t>(winner) * words + loser / 64] |= std::uint64_t(1) << (loser % 64);
    }

    // The kings in increasing order. A player's own bit, its row and the
    // rows of the players it beats must cover everyone; the ORing stops as
    // soon as they do, as ours does.
    std::vector<int> kings() const {
        std::vector<int> found;
        std::vector<std::uint64_t> reach(words);
        for (int i = 0; i < n; i++) {
            const std::uint64_t* row = &bits[static_cast<size_t>(i) * words];
            std::copy(row, row + words, reach.begin());
            reach[i / 64] |= std::uint64_t(1) << (i % 64);
            bool all = covers(reach);
            for (int j = 0; j < n && !all; j++) {
                if (!(row[j / 64] >> (j % 64) & 1)) continue;
                const std::uint64_t* via = &bits[static_cast<size_t>(j) * words];
                for (int w = 0; w < words; w++) reach[w] |= via[w];
                all = covers(reach);
            }
            if (all) found.push_back(i);
        }
        return found;
    }

private:
    bool covers(const std::vector<std::uint64_t>& reach) const {
        for (int w = 0; w + 1 < words; w++) {
            if (reach[w] != ~std::uint64_t(0)) return false;
        }
        const int tail = n - 64 * (words - 1);
        const std::uint64_t last = tail == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << tail) - 1;
        return words == 0 || (reach[words - 1] & last) == last;
    }

    int n;
    int words;
    std::vector<std::uint64_t> bits;
};

// The two report lines, for kings given in increasing order.
template <typename Kings>
inline void writeReport(std::ostream& out, int n, const Kings& kings) {
    out << "The tournament of size " << n << " has this many kings: " << kings.size() << "\n";
    if (kings.empty()) {
        out << "There are no tournament kings.\n";
    } else if (kings.size() == 1) {
        out << "Player " << *kings.begin() << " is the only tournament king.\n";
    } else {
        out << "Players ";
        size_t i = 0;
        for (int king : kings) {
            out << king << (i + 2 < kings.size() ? ", " : i + 2 == kings.size() ? " and " : "");
            i++;
        }
        out << " are " << (kings.size() == 2 ? "both" : "all") << " tournament kings.\n";
    }
}

inline std::string plainPath(const std::string& kind, int n) {
    return "test-files/tournament-graphs/touranment-" + kind + std::to_string(n) + ".txt";
}

// Line by line; a file that cannot be opened reads as empty.
inline bool plainFilesIdentical(const std::string& firstPath, const std::string& secondPath) {
    std::ifstream first(firstPath);
    std::ifstream second(secondPath);
    std::string a, b;
    for (;;) {
        const bool readFirst = static_cast<bool>(std::getline(first, a));
        const bool readSecond = static_cast<bool>(std::getline(second, b));
        if (!readFirst || !readSecond) return readFirst == readSecond;
        if (a != b) return false;
    }
}

// One size as a plain program does it: stream extraction, bit rows, the
// report, a line-by-line comparison.
inline bool plainKingsTest(int n) {
    std::ifstream graph(plainPath("", n));
    std::string firstLine;
    std::getline(graph, firstLine);
    const int players = std::stoi(firstLine);
    BitRows rows(players);
    for (long arcs = static_cast<long>(players) * (players - 1) / 2; arcs > 0; arcs--) {
        int start, finish;
        graph >> start >> finish;
        rows.beat(start - 1, finish - 1);
    }
    std::vector<int> kings = rows.kings();
    for (int& king : kings) king++;
    {
        std::ofstream trial(plainPath("kings-trial-", n), std::ios::trunc);
        writeReport(trial, n, kings);
    }
    return plainFilesIdentical(plainPath("kings-trial-", n), plainPath("kings-solution-", n));
}

#endif
