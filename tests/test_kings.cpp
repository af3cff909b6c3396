/*
 * Checks the finding of tournament kings and the program around it: reading a graph from text,
 * reporting the kings, comparing files and running through the sizes. The king tests start from a
 * matrix of who beats whom, turn it into a graph and compare the crowned names with a brute-force
 * search over the same matrix or with a result known from its shape. The other tests write small
 * files into a fresh working directory, because the code under test opens relative paths. Matrix
 * indices start at 0 and player names at 1, so every comparison shifts by one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "support/strings.h"
#include "tests/error-message.h"
#include "tournament-graphs/brute-force-kings.h"
#include "tournament-graphs/graph-reader.h"
#include "tournament-graphs/kings-test.h"
#include "tournament-graphs/tournament-graph-kings.h"

namespace {

namespace fs = std::filesystem;

using Matrix = Beats;  // m[a][b]: player a + 1 beats player b + 1

// Turns a matrix into a graph of records made with new, which the graph frees. It expects an empty
// graph, since the names start at 1 each time.
void fill(SimpleGraph& graph, const Matrix& m) {
    const int n = static_cast<int>(m.size());
    std::vector<Node*> nodes;
    for (int i = 0; i < n; i++) {
        Node* node = new Node;
        node->name = integerToString(i + 1);
        graph.nodes += node;
        graph.nodeMap[node->name] = node;
        // Keeps each node at its matrix index, so the arcs below can find both ends without a
        // look-up by name.
        nodes.push_back(node);
    }
    for (int a = 0; a < n; a++) {
        for (int b = 0; b < n; b++) {
            if (!m[a][b]) continue;
            Arc* arc = new Arc;
            arc->start = nodes[a];
            arc->finish = nodes[b];
            // An arc belongs in two places: the graph's set, which owns it, and the set of the
            // node it starts from.
            graph.arcs += arc;
            nodes[a]->arcs += arc;
        }
    }
}

// The brute force's kings as names.
std::set<int> bruteForceNames(const Matrix& m) {
    std::set<int> names;
    for (int king : bruteForceKings(m)) names.insert(king + 1);
    return names;
}

// The kings' names as numbers; each king must be one of the graph's own nodes.
std::set<int> crownedNames(SimpleGraph& graph) {
    Set<Node*> kings = crownTournamentKings(graph);
    std::set<int> names;
    for (Node* king : kings) {
        EXPECT_TRUE(graph.nodes.contains(king));
        names.insert(stringToInteger(king->name));
    }
    // Two kings with the same name would merge in the set of numbers, so the sizes must agree.
    EXPECT_EQ(static_cast<int>(names.size()), kings.size());
    return names;
}

// The graph dies on return. The names are plain numbers and outlive its nodes.
std::set<int> crownedNames(const Matrix& m) {
    SimpleGraph graph;
    fill(graph, m);
    return crownedNames(graph);
}

// Takes one bit for each pair, lowest first, in the order (0,1), (0,2), (1,2) for three players.
// With bits 5, binary 101, player 1 beats 2, 3 beats 1 and 2 beats 3, a cycle. Counting bits from
// 0 up thus gives each possible tournament once. The pairs must fit in an unsigned, which with 32
// bits holds up to n = 8 (28 pairs).
Matrix tournamentFromBits(int n, unsigned bits) {
    Matrix m(n, std::vector<bool>(n, false));
    for (int a = 0; a < n; a++) {
        for (int b = a + 1; b < n; b++) {
            const bool aWins = bits & 1;
            bits >>= 1;
            m[a][b] = aWins;
            m[b][a] = !aWins;
        }
    }
    return m;
}

// Draws once for each pair and sets both directions, so every pair has exactly one winner. The
// generator is passed by reference, so successive calls give different tournaments while a fixed
// seed repeats the same series on each run.
Matrix randomTournament(int n, std::mt19937& rnd) {
    Matrix m(n, std::vector<bool>(n, false));
    for (int a = 0; a < n; a++) {
        for (int b = a + 1; b < n; b++) {
            const bool aWins = rnd() & 1;
            m[a][b] = aWins;
            m[b][a] = !aWins;
        }
    }
    return m;
}

// A lower number beats every higher one. Nobody beats player 1, so nobody else can reach him and
// he is the only king.
Matrix transitive(int n) {
    Matrix m(n, std::vector<bool>(n, false));
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++) m[a][b] = true;
    return m;
}

// Each player beats the next n / 2 around a circle; of five, player 1 beats 2 and 3 and reaches 4
// and 5 through 3, and so does everyone in turn. It needs an odd n: with four, players two places
// apart would each beat the other.
Matrix rotational(int n) {
    Matrix m(n, std::vector<bool>(n, false));
    for (int a = 0; a < n; a++)
        for (int d = 1; d <= n / 2; d++) m[a][(a + d) % n] = true;
    return m;
}

// Overwrites the row and the column together, to keep one winner for each pair. A player who beats
// all others is the only king, because no path leads to him.
void makeEmperor(Matrix& m, int e) {
    for (size_t b = 0; b < m.size(); b++) {
        if (static_cast<int>(b) == e) continue;
        m[e][b] = true;
        m[b][e] = false;
    }
}

// Facts true of every tournament: some king exists, never exactly two, and
// every player of top score is one.
void expectKnownFacts(const Matrix& m, const std::set<int>& kings) {
    const int n = static_cast<int>(m.size());
    EXPECT_FALSE(kings.empty());
    // Suppose x and y are the only kings and x beats y. As y still reaches x, somebody beats x.
    // Those who beat x have a king among themselves, and he reaches everyone else through x, so he
    // is a third king.
    EXPECT_NE(kings.size(), 2u);
    int top = 0;
    std::vector<int> score(n, 0);
    for (int a = 0; a < n; a++) {
        for (int b = 0; b < n; b++) score[a] += m[a][b];
        top = std::max(top, score[a]);
    }
    // If a top scorer could not reach q in two steps, q would beat him and everyone he beats, and
    // so score higher than the top.
    for (int a = 0; a < n; a++) {
        if (score[a] == top) {
            EXPECT_TRUE(kings.count(a + 1)) << "top scorer " << a + 1;
        }
    }
}

// A lone player has nobody to reach and so counts as a king, while an empty graph has none.
TEST(CrownTournamentKings, EmptyAndSingleNodeGraphs) {
    EXPECT_EQ(crownedNames(Matrix()), std::set<int>());
    EXPECT_EQ(crownedNames(Matrix(1, std::vector<bool>(1, false))), std::set<int>({1}));
}

TEST(CrownTournamentKings, EveryTournamentOfUpToSixPlayers) {
    for (int n = 2; n <= 6; n++) {
        // Six players make 15 pairs and so 32,768 tournaments; all sizes together come to 33,866.
        const unsigned shapes = 1u << (n * (n - 1) / 2);
        for (unsigned bits = 0; bits < shapes; bits++) {
            const Matrix m = tournamentFromBits(n, bits);
            const std::set<int> kings = crownedNames(m);
            // Stops at the first mismatch instead of reporting thousands. The size and shape in
            // the message are the arguments that rebuild the tournament with tournamentFromBits.
            ASSERT_EQ(kings, bruteForceNames(m)) << "n " << n << ", shape " << bits;
            expectKnownFacts(m, kings);
        }
    }
}

TEST(CrownTournamentKings, RandomTournamentsOfSevenToTwelve) {
    std::mt19937 rnd(12345);
    for (int i = 0; i < 3000; i++) {
        // The size runs from 7 to 12 in turn, so each gets 500 tournaments.
        const Matrix m = randomTournament(7 + i % 6, rnd);
        const std::set<int> kings = crownedNames(m);
        ASSERT_EQ(kings, bruteForceNames(m)) << "tournament " << i;
        expectKnownFacts(m, kings);
    }
}

// Sizes around the 64-bit word boundaries, where a row spills into another word.
TEST(CrownTournamentKings, FamiliesAcrossWordBoundaries) {
    std::mt19937 rnd(777);
    // Some sizes end just below, on and just above one and two full words, and 200 reaches into a
    // fourth.
    for (int n : {2, 3, 63, 64, 65, 127, 128, 129, 200}) {
        const Matrix line = transitive(n);
        EXPECT_EQ(crownedNames(line), std::set<int>({1})) << "transitive " << n;

        Matrix emperor = randomTournament(n, rnd);
        // The winner is the last player, so his own position lies in the last word in use.
        makeEmperor(emperor, n - 1);
        EXPECT_EQ(crownedNames(emperor), std::set<int>({n})) << "emperor " << n;

        // Only an odd circle is a tournament, and in it everyone is a king.
        if (n % 2 == 1) {
            EXPECT_EQ(crownedNames(rotational(n)).size(), static_cast<size_t>(n)) << n;
        }

        // A 3-cycle on top of a random rest that it beats entirely: exactly 3 kings.
        Matrix layered = randomTournament(n, rnd);
        // Needs at least one player below the top three. Each of the three reaches the one he
        // loses to through the one he beats, and nobody below can reach any of them.
        if (n >= 4) {
            for (int a = 0; a < 3; a++) {
                for (int b = 3; b < n; b++) {
                    layered[a][b] = true;
                    layered[b][a] = false;
                }
                layered[a][(a + 1) % 3] = true;
                layered[(a + 1) % 3][a] = false;
            }
            EXPECT_EQ(crownedNames(layered), std::set<int>({1, 2, 3})) << "layered " << n;
        }

        Matrix upsets = transitive(n);
        for (int i = 0; i < 3; i++) {
            // The first player of the pair is one of the top four, where an upset is likely to
            // change the kings: in a line of three, letting 3 beat 1 makes a cycle in which all
            // are kings. The second remainder keeps the index in range when n is 2 or 3.
            const int a = static_cast<int>(rnd() % 4) % n;
            const int b = static_cast<int>(rnd() % n);
            if (a == b) continue;
            // Both entries are flipped, or the pair would have two winners or none. Drawing the
            // same pair twice undoes the upset.
            upsets[a][b] = !upsets[a][b];
            upsets[b][a] = !upsets[b][a];
        }
        EXPECT_EQ(crownedNames(upsets), bruteForceNames(upsets)) << "near-transitive " << n;

        const Matrix random = randomTournament(n, rnd);
        EXPECT_EQ(crownedNames(random), bruteForceNames(random)) << "random " << n;
    }
}

// Only nodes of the graph count; an arc into a foreign node is no path.
TEST(CrownTournamentKings, IgnoresArcsLeavingTheGraph) {
    SimpleGraph graph;
    fill(graph, transitive(3));
    Node outsider;
    outsider.name = "99";
    Arc stray;  // lives on the stack: only graph.arcs are the graph's to free
    stray.start = graph.nodeMap["3"];
    stray.finish = &outsider;
    graph.nodeMap["3"]->arcs += &stray;
    // Player 3 beats nobody in the line, so the stray arc is his only one, and it must gain him
    // nothing.
    EXPECT_EQ(crownedNames(graph), std::set<int>({1}));

    // Arcs of the graph's own arc set with an end that is no node of it.
    const std::pair<Node*, Node*> ends[] = {{graph.nodeMap["3"], &outsider},
                                            {&outsider, graph.nodeMap["1"]},
                                            {graph.nodeMap["2"], nullptr}};
    for (const auto& [start, finish] : ends) {
        Arc* arc = new Arc;
        arc->start = start;
        arc->finish = finish;
        graph.arcs += arc;
    }
    EXPECT_EQ(crownedNames(graph), std::set<int>({1}));
}

// The index has two-byte positions; a tournament one node short of the
// limit would already have over two billion arcs.
TEST(CrownTournamentKings, RefusesMoreNodesThanItCanIndex) {
    SimpleGraph graph;
    // The nodes have neither names nor arcs: the refusal must rest on their number alone.
    for (int i = 0; i < 65535; i++) graph.nodes += graph.newNode();
    EXPECT_EQ(messageOf([&] { crownTournamentKings(graph); }),
              "crownTournamentKings: too many nodes (65535; at most 65534)");
}

// Records the graph made itself and records made with new, mixed in one
// graph, are all freed once (the sanitizer build reports a leak or a double
// free); a copy of a pooled arc is an ordinary record.
TEST(SimpleGraph, FreesItsOwnAndHandMadeRecordsAlike) {
    std::mt19937 rnd(4242);
    const Matrix m = randomTournament(9, rnd);
    SimpleGraph graph;
    std::vector<Node*> nodes;
    for (int i = 0; i < 9; i++) {
        // Nodes 0, 2, 4, 6 and 8 come from the graph and the four others from new.
        Node* node = i % 2 == 0 ? graph.newNode() : new Node;
        EXPECT_EQ(node->pool.pooled(), i % 2 == 0);
        node->name = integerToString(i + 1);
        graph.nodes += node;
        graph.nodeMap[node->name] = node;
        nodes.push_back(node);
    }
    int made = 0;
    for (int a = 0; a < 9; a++) {
        for (int b = 0; b < 9; b++) {
            if (!m[a][b]) continue;
            // The count goes up here, so the first, fourth and seventh arcs and so on are made
            // with new, and the check below already sees the number of this arc. Of the 36 arcs,
            // numbers 5, 15, 20, 30 and 35 are pooled and get replaced by copies; 10 and 25 are
            // hand-made and stay.
            Arc* arc = made++ % 3 == 0 ? new Arc : graph.newArc();
            arc->start = nodes[a];
            arc->finish = nodes[b];
            if (made % 5 == 0 && arc->pool.pooled()) {
                // The copy must not inherit the pooled mark: it has its own allocation and needs
                // its own delete.
                Arc* copy = new Arc(*arc);
                EXPECT_FALSE(copy->pool.pooled());
                arc = copy;  // the pooled original stays out of every set
            }
            graph.arcs += arc;
            nodes[a]->arcs += arc;
        }
    }
    EXPECT_EQ(crownedNames(graph), bruteForceNames(m));
}

// Runs each test in a fresh directory holding test-files/tournament-graphs/.
class InScratchDirectory : public ::testing::Test {
protected:
    // The former directory is remembered first, because TearDown needs it even when a later step
    // here fails.
    void SetUp() override {
        previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "kings-XXXXXX").string();
        // mkdtemp replaces the six X's in the string itself with a unique ending, which is why it
        // gets the writable data.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        // Must come before the next line, which creates the test folders relative to the current
        // directory. That directory belongs to the whole process, so these tests cannot share one
        // process at the same time.
        fs::current_path(scratch);
        fs::create_directories(GRAPH_DIRECTORY);
    }
    void TearDown() override {
        // Leaves the scratch directory before deleting it, so the process is not left in a
        // directory that no longer exists.
        fs::current_path(previous);
        fs::remove_all(scratch);
    }

    // Replaces the old content and keeps the bytes as given, since several tests depend on
    // carriage returns or a missing last newline. The stream closes on return, so a reader opened
    // next finds the full text.
    static void write(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path previous;
    fs::path scratch;
};

using BuildGraph = InScratchDirectory;

// Compares arcs by the names of their ends, so that arcs of different graphs or from literals can
// be matched. The order serves std::set and goes by text, with "10" before "9"; the equality
// serves the comparison of whole sets.
struct ArcNames {
    std::string start, finish;
    bool operator<(const ArcNames& o) const {
        return start != o.start ? start < o.start : finish < o.finish;
    }
    bool operator==(const ArcNames& o) const { return start == o.start && finish == o.finish; }
};

// Both ends must exist. Two arcs with the same ends become one entry, so a test that cares about
// duplicates has to check the size as well.
std::set<ArcNames> arcNames(const Set<Arc*>& arcs) {
    std::set<ArcNames> names;
    for (Arc* arc : arcs) names.insert({arc->start->name, arc->finish->name});
    return names;
}

TEST_F(BuildGraph, AcceptsEveryLayoutOfTheThreeCycle) {
    // After the first line, which holds only the number of players, names may be parted by any mix
    // of spaces, tabs and line ends, even between the two ends of an arc. Reading stops after the
    // 3 arcs that 3 players need, so the words at the end of the last layout do no harm.
    const std::string layouts[] = {
        "3\n1 2\n2 3\n3 1\n",          "3\n1 2 2 3 3 1",
        "3\n1\n2\n2\n3\n3\n1\n",       "  3 \t\n1 2\n2 3\n3 1\n",
        "3\r\n1 2\r\n2\t3\r\n3 1\r\n", "3\n\n   1 \t 2\n\n 2 3   3\n1\n",
        "3\n3 1\n1 2\n2 3\n",          "3\n1 2 2 3 3 1 and then some 7 x\n",
    };
    const std::set<ArcNames> cycle = {{"1", "2"}, {"2", "3"}, {"3", "1"}};
    for (const std::string& text : layouts) {
        write("g.txt", text);
        SimpleGraph graph;
        buildGraph("g.txt", graph);
        ASSERT_EQ(graph.nodes.size(), 3) << text;
        ASSERT_EQ(graph.nodeMap.size(), 3) << text;
        for (const char* name : {"1", "2", "3"}) {
            ASSERT_TRUE(graph.nodeMap.containsKey(name)) << text;
            Node* node = graph.nodeMap[name];
            EXPECT_EQ(node->name, name);
            EXPECT_TRUE(graph.nodes.contains(node));
            EXPECT_EQ(node->location, GPoint(0, 0));
            // The set of names would hide a duplicate, so the single arc of each node is counted
            // here.
            ASSERT_EQ(node->arcs.size(), 1) << text;
            EXPECT_EQ(node->arcs.first()->start, node);
            EXPECT_TRUE(graph.arcs.contains(node->arcs.first()));
        }
        EXPECT_EQ(arcNames(graph.arcs), cycle) << text;
        EXPECT_EQ(arcNames(graph.nodeMap["1"]->arcs), std::set<ArcNames>({{"1", "2"}})) << text;
    }
}

// A higher number beats every lower one, giving 12 * 11 / 2 = 66 arcs: 11 wins for player 12, 9
// for player 10 and none for player 1. Splitting "12" into 1 and 2 would upset these counts.
TEST_F(BuildGraph, ReadsMultiDigitNamesWhole) {
    std::string text = "12\n";
    for (int a = 12; a >= 1; a--)
        for (int b = a - 1; b >= 1; b--) text += std::to_string(a) + " " + std::to_string(b) + " ";
    write("g.txt", text);
    SimpleGraph graph;
    buildGraph("g.txt", graph);
    EXPECT_EQ(graph.arcs.size(), 66);
    EXPECT_EQ(graph.nodeMap["12"]->arcs.size(), 11);
    EXPECT_EQ(graph.nodeMap["10"]->arcs.size(), 9);
    EXPECT_EQ(graph.nodeMap["1"]->arcs.size(), 0);
    EXPECT_EQ(graph.nodeMap.size(), 12);
}

// The reader hands the arcs to their starts' sets in blocks; 250 players'
// 31,125 arcs, in random order, take more than one.
TEST_F(BuildGraph, PutsEveryArcInItsStartsSet) {
    // The count is 250 * 249 / 2 = 31,125, one arc for each pair with the direction drawn at
    // random.
    const int n = 250;
    std::vector<std::pair<int, int>> arcs;
    std::mt19937 random(7);
    for (int a = 1; a <= n; a++) {
        for (int b = a + 1; b <= n; b++)
            arcs.push_back(random() % 2 ? std::pair(a, b) : std::pair(b, a));
    }
    std::shuffle(arcs.begin(), arcs.end(), random);
    std::string text = std::to_string(n) + "\n";
    for (auto [start, finish] : arcs)
        text += std::to_string(start) + " " + std::to_string(finish) + "\n";
    write("g.txt", text);
    SimpleGraph graph;
    buildGraph("g.txt", graph);
    // The exact count comes first, because the sets of names compared below cannot show a
    // duplicate.
    ASSERT_EQ(graph.arcs.size(), static_cast<int>(arcs.size()));
    std::map<std::string, std::set<ArcNames>> byStart;
    for (Arc* arc : graph.arcs)
        byStart[arc->start->name].insert({arc->start->name, arc->finish->name});
    // The graph's own arc set, sorted by start, is the measure for each node's set. A node that
    // beats nobody gets an empty entry from the brackets and must have an empty set too.
    for (Node* node : graph.nodes)
        EXPECT_EQ(arcNames(node->arcs), byStart[node->name]) << node->name;
}

TEST_F(BuildGraph, ZeroAndOnePlayers) {
    // No players need no arcs, so the words after the first line are never taken for names.
    write("g.txt", "0\n1 2 whatever\n");
    SimpleGraph empty;
    buildGraph("g.txt", empty);
    EXPECT_TRUE(empty.nodes.isEmpty());
    EXPECT_TRUE(empty.arcs.isEmpty());
    EXPECT_TRUE(empty.nodeMap.isEmpty());

    // A first line that ends with the file, without a newline, is enough.
    write("g.txt", "1");
    SimpleGraph single;
    buildGraph("g.txt", single);
    EXPECT_EQ(single.nodes.size(), 1);
    EXPECT_TRUE(single.arcs.isEmpty());
    EXPECT_EQ(single.nodeMap["1"]->name, "1");
}

const std::string CANNOT_OPEN =
    "buildGraph: cannot open g.txt (the program reads its tournaments from test-files/, so run "
    "it from the folder that holds test-files/)";

TEST_F(BuildGraph, BadFilesRaiseAndLeaveNoBogusNodesOrArcs) {
    // The least length counts one byte for each name and one between names: 3 arcs have 6 names
    // and 5 gaps, so 11, in general 4 * arcs - 1. For the largest int this gives
    // 9223372023969873923, which just fits a signed 64-bit number, so the sums must be done in
    // that width. The case that ends after 2 of 3 arcs is padded with spaces to pass this check
    // and reach the later one.
    struct Case {
        const char* text;  // null: no such file
        std::string message;
        // The nodes left in the graph after the error. Faults in the first line or in the length
        // are found before any node is made, hence 0; a fault among the arcs comes after all 3
        // exist.
        int nodes;
    } cases[] = {
        {nullptr, CANNOT_OPEN, 0},
        {"", "stringToInteger: Illegal integer format ()", 0},
        {"3x\n1 2 2 3 3 1\n", "stringToInteger: Illegal integer format (3x)", 0},
        {"3 3\n", "stringToInteger: Illegal integer format (3 3)", 0},
        {"-2\n", "buildGraph: negative number of nodes (-2) in g.txt", 0},
        {"3\n1 2 2 4 3 1\n", "buildGraph: no node named \"4\" in g.txt", 3},
        {"3\n1 2 x 3 3 1\n", "buildGraph: no node named \"x\" in g.txt", 3},
        {"3\n1 2 02 3 3 1\n", "buildGraph: no node named \"02\" in g.txt", 3},
        {"3\n1 2 -1 3 3 1\n", "buildGraph: no node named \"-\" in g.txt", 3},
        {"3\n1 2 2 3     \n", "buildGraph: g.txt ends after 2 of 3 arcs", 3},
        // Three arcs need at least "1 2 2 3 3 1": one byte short is too short.
        {"3\n1 2 2 3 3 ",
         "buildGraph: g.txt is too short to hold 3 players (3 arcs need at least 11 bytes; 10 "
         "follow the first line)",
         0},
        {"2000\n1 2\n",
         "buildGraph: g.txt is too short to hold 2000 players (1999000 arcs need at least "
         "7995999 bytes; 4 follow the first line)",
         0},
        {"2147483647",
         "buildGraph: g.txt is too short to hold 2147483647 players (2305843005992468481 arcs "
         "need at least 9223372023969873923 bytes; 0 follow the first line)",
         0},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file, so a null text really means that there is none.
        fs::remove("g.txt");
        if (c.text) write("g.txt", c.text);
        SimpleGraph graph;
        try {
            buildGraph("g.txt", graph);
            // Records the failure without leaving the loop, so the graph is still checked below.
            ADD_FAILURE() << "no error for " << (c.text ? c.text : "a missing file");
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
        EXPECT_EQ(graph.nodes.size(), c.nodes) << c.message;
        EXPECT_EQ(graph.nodeMap.size(), c.nodes) << c.message;
        // Arcs read before the fault may stay, but each must be complete: both ends set, and
        // listed with its start.
        for (Arc* arc : graph.arcs) {
            ASSERT_NE(arc->start, nullptr);
            EXPECT_NE(arc->finish, nullptr);
            EXPECT_TRUE(arc->start->arcs.contains(arc)) << c.message;
        }
    }
}

// A directory opens as a file would; reading it is what fails.
TEST_F(BuildGraph, ADirectoryCannotBeOpened) {
    fs::create_directory("g.txt");
    SimpleGraph graph;
    EXPECT_EQ(messageOf([&] { buildGraph("g.txt", graph); }), CANNOT_OPEN);
}

// The nodes get their final number at once, so the pointers put into the set stay valid. The size
// n is only printed and need not match the number of names.
std::string report(int n, const std::vector<std::string>& names) {
    std::vector<Node> nodes(names.size());
    Set<Node*> kings;
    for (size_t i = 0; i < names.size(); i++) {
        nodes[i].name = names[i];
        kings += &nodes[i];
    }
    std::ostringstream out;
    postResults(out, n, kings);
    return out.str();
}

// The names are given out of order, and as text "10" and "100" would come before "9". The wording
// changes with the count: none, one, two with "both", and from three on "all", with commas and a
// last "and".
TEST(PostResults, NamesTheKingsInNumericOrder) {
    struct Case {
        std::vector<std::string> names;
        std::string secondLine;
    } cases[] = {
        {{}, "There are no tournament kings."},
        {{"7"}, "Player 7 is the only tournament king."},
        {{"10", "9"}, "Players 9 and 10 are both tournament kings."},
        {{"2", "5", "1"}, "Players 1, 2 and 5 are all tournament kings."},
        {{"12", "3", "100", "9", "1", "20"},
         "Players 1, 3, 9, 12, 20 and 100 are all tournament kings."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report(42, c.names), "The tournament of size 42 has this many kings: " +
                                           std::to_string(c.names.size()) + "\n" + c.secondLine +
                                           "\n");
    }
}

using FilesAreIdentical = InScratchDirectory;

TEST_F(FilesAreIdentical, ComparesLineByLine) {
    // A missing newline at the very end makes no difference, but an extra empty line or a carriage
    // return does. A file that does not exist counts as one without lines, so it equals an empty
    // file and differs from one holding a single newline.
    struct Case {
        const char* first;  // null: no such file
        const char* second;
        bool identical;
    } cases[] = {
        {"a\nb\n", "a\nb\n", true},
        {"a\nb", "a\nb\n", true},
        {"a\n", "a\n\n", false},
        {"a\r\n", "a\n", false},
        {"a\nb\n", "a\nc\n", false},
        {"a\n", "a\nb\n", false},
        {"", "", true},
        {nullptr, nullptr, true},
        {nullptr, "", true},
        {"a\n", nullptr, false},
        {nullptr, "\n", false},
    };
    for (const Case& c : cases) {
        // Both go before each case, or a null would find the file of the case before.
        fs::remove("first.txt");
        fs::remove("second.txt");
        if (c.first) write("first.txt", c.first);
        if (c.second) write("second.txt", c.second);
        EXPECT_EQ(filesAreIdentical("first.txt", "second.txt"), c.identical)
            << (c.first ? c.first : "(missing)") << " vs " << (c.second ? c.second : "(missing)");
    }
}

// Supplies the graph and solution files that a run over the sizes reads, under the paths the
// program itself computes. A test writes just the sizes it needs, and the first size without a
// graph file ends the run with an error.
class MainRun : public InScratchDirectory {
protected:
    // Transitive tournaments, whose only king is player 1.
    static void writeSize(int n) {
        std::string graph = std::to_string(n) + "\n";
        for (int a = 1; a <= n; a++)
            for (int b = a + 1; b <= n; b++)
                graph += std::to_string(a) + " " + std::to_string(b) + "\n";
        write(graphPath(n), graph);
        write(solutionPath(n), solution(n));
    }
    // Must match the report of postResults to the letter, since the run compares the two as files.
    static std::string solution(int n) {
        return "The tournament of size " + std::to_string(n) +
               " has this many kings: 1\nPlayer 1 is the only tournament king.\n";
    }
};

// A wrong solution and an absent one end the run in the same way. No graph is written for size 6,
// so a run that went on past the failure would raise an error here.
TEST_F(MainRun, StopsAtTheFirstFailingSize) {
    const std::string solution5 = solutionPath(5);
    for (const char* broken : {"wrong", "missing"}) {
        // Written anew on each pass, which puts back the solution for size 5 that the pass before
        // had spoiled.
        for (int n = 2; n <= 5; n++) writeSize(n);
        if (std::string(broken) == "missing")
            fs::remove(solution5);
        else
            write(solution5, "The tournament of size 5 has this many kings: 2\n");
        std::ostringstream output;
        // The return value is 0 here as in a run where all sizes pass, so only the text tells the
        // two apart.
        EXPECT_EQ(testEverySize(output), 0);
        EXPECT_EQ(output.str(),
                  "Tournament graph of size 2: PASSED\n"
                  "Tournament graph of size 3: PASSED\n"
                  "Tournament graph of size 4: PASSED\n"
                  "crownTournamentKings FAILED for a test tournament with 5 players!\n"
                  "Aborting...All done!!! \n")
            << broken;
        // The failing size's trial stays behind for inspection.
        EXPECT_EQ(read(trialPath(5)), solution(5));
    }
}

TEST_F(MainRun, AMissingGraphFileEscapesAfterTheSizesBeforeIt) {
    for (int n = 2; n <= 3; n++) writeSize(n);
    // The old trial must be replaced in full: the last check finds nothing but the new report.
    write(trialPath(2), "stale text that is overwritten\n");
    std::ostringstream output;
    try {
        testEverySize(output);
        ADD_FAILURE() << "the run returned";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.getMessage(),
                  "buildGraph: cannot open test-files/tournament-graphs/touranment-4.txt (the "
                  "program reads its tournaments from test-files/, so run it from the folder "
                  "that holds test-files/)");
    }
    EXPECT_EQ(output.str(),
              "Tournament graph of size 2: PASSED\nTournament graph of size 3: PASSED\n");
    EXPECT_EQ(read(trialPath(2)), solution(2));
}

// Permission bits bind root only while its effective user id is another's.
class Unprivileged {
public:
    // Changes only the effective user id. The real one stays root, which is what allows the
    // destructor to change back. Under an ordinary account both do nothing.
    Unprivileged() : wasRoot(geteuid() == 0) {
        if (wasRoot) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~Unprivileged() {
        if (wasRoot) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    // Remembered because geteuid no longer tells once the id has changed; the destructor must not
    // try to become root for a user who never was.
    bool wasRoot;
};

// A trial file left by an earlier run holds the right report, but this run's
// answer is wrong (player 2 wins) and cannot replace it.
TEST_F(MainRun, AReportThatCannotBeWrittenFails) {
    const std::string trial = trialPath(2);
    // Two ways to make the write fail: a file without write permission, and a link to a device on
    // which every write fails as on a full disk. In the first, the old report equals the solution,
    // so a run that overlooked the failed write would compare the old file and pass.
    for (const char* blocked : {"read-only", "full disk"}) {
        writeSize(2);
        // Replaces only the graph. The solution from writeSize still names player 1, so the
        // computed answer disagrees with it.
        write(graphPath(2), "2\n2 1\n");
        // Clears what the first pass left, since a link cannot be made where a file already
        // stands.
        fs::remove(trial);
        if (std::string(blocked) == "read-only") {
            write(trial, solution(2));
            fs::permissions(trial,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        } else {
            if (!fs::exists("/dev/full")) continue;
            fs::create_symlink("/dev/full", trial);
        }
        // mkdtemp gives access to the owner alone. The other user needs the execute bit to reach
        // files below this directory, but gets no right to write in it.
        fs::permissions(scratch, fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
        std::ostringstream output;
        {
            // The inner block bounds the change of user: root is back before the checks, the next
            // pass and the clean-up, which need its rights.
            Unprivileged user;
            testEverySize(output);
        }
        EXPECT_EQ(output.str(),
                  "crownTournamentKings FAILED for a test tournament with 2 players!\n"
                  "Aborting...All done!!! \n")
            << blocked;
    }
}

// The shipped tournaments and solutions, run as the program runs them.
TEST_F(MainRun, PassesEveryStoredTournament) {
    for (int n = 2; n <= 200; n++) {
        for (const std::string& file :
             {"touranment-" + std::to_string(n) + ".txt",
              "touranment-kings-solution-" + std::to_string(n) + ".txt"}) {
            // The current directory is the scratch one by now, so STORED_TOURNAMENTS must be a
            // path that holds from anywhere. The copies keep their names, which are the ones the
            // program looks for.
            fs::copy_file(fs::path(STORED_TOURNAMENTS) / file, fs::path(GRAPH_DIRECTORY) / file);
        }
    }
    // All 199 sizes must pass in ascending order, followed by the closing line without
    // "Aborting...", and the whole output is compared at once.
    std::string expected;
    for (int n = 2; n <= 200; n++)
        expected += "Tournament graph of size " + std::to_string(n) + ": PASSED\n";
    expected += "All done!!! \n";
    std::ostringstream output;
    EXPECT_EQ(testEverySize(output), 0);
    EXPECT_EQ(output.str(), expected);
}

}  // namespace
