// Writes the tournaments and stored king solutions that tournament-graph-test
// reads, for every size from 2 to 200. The output is fixed by the seed below;
// to regenerate, from the source root:
//
//     cmake --build build --target make-tournaments
//     ./build/make-tournaments test-files/tournament-graphs
//
// Standard library only, with the brute-force kings over an adjacency matrix
// that the kings tests use too: the solutions must not come from the code
// they check.
// Random tournaments of any size make nearly every player a king, so most
// sizes are built to have a known, smaller king set.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tournament-graphs/brute-force-kings.h"

namespace {

using Matrix = Beats;  // m[a][b]: a beats b

// mt19937_64 is fully specified; the standard distributions are not, so the
// draws below are our own and the files come out the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine(seed) {}
    int below(int n) {
        const std::uint64_t range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t r;
        do r = engine();
        while (r >= limit);
        return static_cast<int>(r % range);
    }
    bool coin() { return below(2) == 1; }
    template <typename T>
    void shuffle(std::vector<T>& v) {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; i--) std::swap(v[i], v[below(i + 1)]);
    }

private:
    std::mt19937_64 engine;
};

Matrix empty(int n) { return Matrix(n, std::vector<bool>(n, false)); }

void beat(Matrix& m, int a, int b) {
    m[a][b] = true;
    m[b][a] = false;
}

Matrix randomTournament(int n, Random& rnd) {
    Matrix m = empty(n);
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++) rnd.coin() ? beat(m, a, b) : beat(m, b, a);
    return m;
}

Matrix transitive(int n) {
    Matrix m = empty(n);
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++) beat(m, a, b);
    return m;
}

// Odd n: everyone beats the next (n-1)/2 players round the circle; all are kings.
Matrix rotational(int n) {
    Matrix m = empty(n);
    for (int a = 0; a < n; a++)
        for (int d = 1; d <= n / 2; d++) beat(m, a, (a + d) % n);
    return m;
}

Matrix searchKings(int n, int k, Random& rnd) {
    for (;;) {
        Matrix m = randomTournament(n, rnd);
        if (static_cast<int>(bruteForceKings(m).size()) == k) return m;
    }
}

// A core whose kings are known, above a random bottom that every core player
// beats: the bottom reaches no core player, and the core's kings reach the
// bottom directly, so the kings are exactly the core's.
Matrix withKings(int n, int k, Random& rnd) {
    Matrix core;
    if (k == 1)
        core = empty(1);
    else if (k == 3)
        core = rotational(3);
    else if (k == 4)
        core = searchKings(5, 4, rnd);  // no 4-player tournament has 4 kings
    else if (k % 2 == 1 && rnd.coin())
        core = rotational(k);
    else
        core = searchKings(k, k, rnd);
    const int c = static_cast<int>(core.size());
    Matrix m = randomTournament(n, rnd);
    for (int a = 0; a < c; a++) {
        for (int b = 0; b < n; b++) {
            if (b < c)
                m[a][b] = core[a][b];
            else
                beat(m, a, b);
        }
    }
    return m;
}

Matrix emperorOverRandom(int n, Random& rnd) {
    Matrix m = randomTournament(n, rnd);
    for (int b = 1; b < n; b++) beat(m, 0, b);
    return m;
}

// Upsets of the leaders: reversing arcs far down the order leaves player 0
// the only king, which the transitive family already covers.
Matrix nearTransitive(int n, int reversals, Random& rnd) {
    Matrix m = transitive(n);
    for (int i = 0; i < reversals; i++) {
        const int a = rnd.below(4);
        const int b = rnd.below(n);
        if (a == b) continue;
        if (m[a][b])
            beat(m, b, a);
        else
            beat(m, a, b);
    }
    return m;
}

Matrix relabelled(const Matrix& m, Random& rnd) {
    const int n = static_cast<int>(m.size());
    std::vector<int> p(n);
    for (int i = 0; i < n; i++) p[i] = i;
    rnd.shuffle(p);
    Matrix r = empty(n);
    for (int a = 0; a < n; a++)
        for (int b = 0; b < n; b++) r[p[a]][p[b]] = m[a][b];
    return r;
}

// The sizes of the constructed king sets, taken in turn and clipped to n - 1
// so that some player is always left out.
int kingTarget(int n, int turn) {
    static const int targets[] = {3, 5, 4, 7, 6, 9, 12, 8, 15, 10, 20, 11, 30, 13, 45, 17, 60, 24};
    int k = targets[turn % (sizeof targets / sizeof targets[0])];
    if (k >= n) k = n - 1 >= 5 ? n - 1 : 3;
    return k;
}

struct Tournament {
    Matrix beats;
    std::string family;
};

Tournament build(int n, Random& rnd) {
    static int turn = 0;
    switch (n) {
        case 2:
            return {randomTournament(2, rnd), "random"};
        case 3:
            return {rotational(3), "cycle"};
        case 4:
            return {searchKings(4, 3, rnd), "searched"};
        case 5:
            return {searchKings(5, 4, rnd), "searched"};
        case 6:
            return {searchKings(6, 5, rnd), "searched"};
        case 7:
            return {searchKings(7, 6, rnd), "searched"};
        case 8:
            return {searchKings(8, 4, rnd), "searched"};
        case 9:
            return {searchKings(9, 3, rnd), "searched"};
    }
    switch (n % 10) {
        case 1:
            return {rotational(n), "rotational"};
        case 3:
            return {transitive(n), "transitive"};
        case 5:
            return {nearTransitive(n, 1 + n % 7, rnd), "near-transitive"};
        case 7:
            return {emperorOverRandom(n, rnd), "emperor"};
        case 9:
            return {randomTournament(n, rnd), "random"};
    }
    const int k = kingTarget(n, turn++);
    Matrix m = withKings(n, k, rnd);
    if (static_cast<int>(bruteForceKings(m).size()) != k) {
        std::cerr << "construction for " << k << " kings failed at size " << n << "\n";
        std::exit(1);
    }
    if (n % 10 == 6) {
        // A few upsets of core players by bottom ones blur the clean layering.
        for (int i = 0; i < n / 8; i++) {
            const int a = rnd.below(k);
            const int b = k + rnd.below(n - k);
            beat(m, b, a);
        }
        return {m, "layered with upsets"};
    }
    return {m, "layered"};
}

// Layouts the reader must accept; the names are separated by any whitespace.
enum Layout {
    ONE_PER_LINE,
    SEVERAL_PER_LINE,
    ONE_LINE,
    CRLF,
    EXTRA_BLANKS,
    BLANKS_AROUND_N,
    TRAILING_TEXT,
    MIXED,
    LAYOUTS
};

std::string blanks(Random& rnd) {
    static const char* choices[] = {" ", "  ", "\t", " \t ", "   "};
    return choices[rnd.below(5)];
}

std::string tournamentText(const Matrix& m, int n, Random& rnd) {
    std::vector<std::pair<int, int>> arcs;
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++)
            arcs.push_back(m[a][b] ? std::make_pair(a, b) : std::make_pair(b, a));
    if (n % 3 != 0) rnd.shuffle(arcs);
    const Layout layout = static_cast<Layout>(n % LAYOUTS);
    const std::string eol = layout == CRLF || layout == MIXED ? "\r\n" : "\n";
    std::string text;
    if (layout == BLANKS_AROUND_N || layout == MIXED)
        text = "  " + std::to_string(n) + " \t" + eol;
    else
        text = std::to_string(n) + eol;
    int onLine = 0;
    int lineLength = 1 + rnd.below(8);
    for (size_t i = 0; i < arcs.size(); i++) {
        const std::string a = std::to_string(arcs[i].first + 1);
        const std::string b = std::to_string(arcs[i].second + 1);
        switch (layout) {
            case ONE_LINE:
                text += (i ? " " : "") + a + " " + b;
                break;
            case SEVERAL_PER_LINE:
            case MIXED:
                text += (onLine ? blanks(rnd) : "") + a + " " + b;
                if (++onLine == lineLength) text += eol, onLine = 0, lineLength = 1 + rnd.below(8);
                break;
            case EXTRA_BLANKS:
                // One draw per statement: the order of operands of + is unspecified.
                text += blanks(rnd);
                text += a;
                text += blanks(rnd);
                text += b;
                text += blanks(rnd);
                text += eol;
                if (rnd.below(10) == 0) text += blanks(rnd) + eol + eol;
                break;
            default:
                text += a + " " + b + eol;
        }
    }
    if (layout == ONE_LINE) text += eol;
    if (layout == TRAILING_TEXT)
        text += "these lines are not part of the tournament" + eol + "1 2" + eol;
    if (layout == MIXED) text += (onLine ? eol : "") + "9999 end";  // and no final line break
    return text;
}

std::string solutionText(int n, const std::vector<int>& kings) {
    std::string text = "The tournament of size " + std::to_string(n) +
                       " has this many kings: " + std::to_string(kings.size()) + "\n";
    const size_t m = kings.size();
    if (m == 0) return text + "There are no tournament kings.\n";
    if (m == 1)
        return text + "Player " + std::to_string(kings[0] + 1) + " is the only tournament king.\n";
    text += "Players ";
    for (size_t i = 0; i < m; i++) {
        text += std::to_string(kings[i] + 1);
        if (i + 2 < m)
            text += ", ";
        else if (i + 2 == m)
            text += " and ";
    }
    return text + " are " + (m == 2 ? "both" : "all") + " tournament kings.\n";
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::cerr << "cannot write " << path << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-tournaments <output directory>\n";
        return 2;
    }
    const std::string dir = argv[1];
    Random rnd(20240917);
    for (int n = 2; n <= 200; n++) {
        Tournament t = build(n, rnd);
        const Matrix m = relabelled(t.beats, rnd);
        const std::vector<int> kings = bruteForceKings(m);
        const std::string base = dir + "/touranment-";
        if (!writeFile(base + std::to_string(n) + ".txt", tournamentText(m, n, rnd)) ||
            !writeFile(base + "kings-solution-" + std::to_string(n) + ".txt",
                       solutionText(n, kings)))
            return 1;
        std::cout << n << " " << t.family << ": " << kings.size() << " kings\n";
    }
    return 0;
}
