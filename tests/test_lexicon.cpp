/*
 * Checks Lexicon, and the command line tool that builds its binary files, against expected word
 * lists and a std::set reference. Many tests write a text list, have the tool turn it into a graph
 * file, load that and compare what the iterators give with the expected words in order. Malformed
 * and very large graphs are put together edge by edge with edge() and dawg(), which also spell out
 * the file format: a text header, then one big-endian 32-bit value per edge. Files go into the
 * working directory under names taken from the running test, so the helpers that name files work
 * only inside a test body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/foreach.h"
#include "support/lexicon.h"
#include "tests/error-message.h"

namespace {

// Tests run in parallel in one folder: every file name carries the test's name.
std::string fileName(const std::string& suffix) {
    // Google Test returns null here when no test is running, so this must not be called from a
    // static initialiser.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name) {
        // Names of parameterised tests hold '/', which would turn the file name into a path
        // through a folder.
        if (ch == '/') ch = '_';
    }
    return "lexicon-" + name + suffix;
}

void writeFile(const std::string& name, const std::string& bytes) {
    // Binary mode keeps carriage returns and high bytes as given. The stream closes on return, so
    // the file is complete before the tool or a Lexicon reads it.
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

std::string wordList(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += word + "\n";
    return text;
}

// The tool's command line, quoted so that a build folder may hold blanks.
std::string toolCommand(const std::string& list, const std::string& output) {
    // The single quotes also keep the shell from expanding anything in the names; a name must not
    // hold a single quote itself.
    return "'" + std::string(MAKE_LEXICON) + "' '" + list + "' '" + output + "'";
}

int runTool(const std::string& list, const std::string& output) {
    // The result is the status std::system gives, not a plain exit code, so callers compare it
    // with 0 and nothing else.
    return std::system((toolCommand(list, output) + " >/dev/null 2>&1").c_str());
}

// Writes the words as a text list, turns it into a lexicon file and names that.
std::string makeLexiconFile(const std::vector<std::string>& words, const std::string& tag = "") {
    // A test that needs several lexicon files passes different tags; with equal tags the second
    // call would overwrite the files of the first.
    std::string list = fileName(tag + ".txt");
    std::string dawg = fileName(tag + ".dawg");
    writeFile(list, wordList(words));
    // An ASSERT macro returns without a value and cannot be used in a function that returns one,
    // so a failed tool run is recorded and the test goes on.
    EXPECT_EQ(runTool(list, dawg), 0);
    return dawg;
}

std::vector<std::string> walk(const Lexicon& lex) {
    std::vector<std::string> words;
    for (Lexicon::iterator it = lex.begin(); it != lex.end(); ++it) words.push_back(*it);
    return words;
}

std::vector<std::string> sorted(const std::set<std::string>& words) {
    return std::vector<std::string>(words.begin(), words.end());
}

bool hasPrefix(const std::set<std::string>& words, const std::string& prefix) {
    // Words sharing a prefix stand together in the set, beginning at the first word not less than
    // the prefix, so one comparison is enough. In {"cat", "dog"}, "do" finds "dog" and matches,
    // while "cb" also finds "dog" and does not. An empty prefix matches unless the set is empty.
    auto it = words.lower_bound(prefix);
    return it != words.end() && it->compare(0, prefix.size(), prefix) == 0;
}

// Words over a small alphabet, so that they share many prefixes and suffixes.
std::set<std::string> generatedWords(int count, unsigned seed) {
    std::set<std::string> words;
    std::uint32_t state = seed;
    auto next = [&state](std::uint32_t bound) {
        // The unsigned arithmetic wraps at 2^32, so a seed gives the same words on every platform.
        // The low eight bits are dropped because in such a generator they repeat after a short
        // period.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    // A repeated word does not grow the set, so the loop runs on until count different words are
    // there.
    while (int(words.size()) < count) {
        std::string word;
        std::uint32_t length = 1 + next(9);
        // Positions 0, 3 and 6 take any of 26 letters, the others only a to e; with lengths from 1
        // to 9 this gives many words that begin or end alike.
        for (std::uint32_t i = 0; i < length; i++) word += char('a' + next(i % 3 == 0 ? 26 : 5));
        words.insert(word);
    }
    return words;
}

// Checks every query against the reference on the words, their prefixes and
// near misses.
void expectSameAs(const Lexicon& lex, const std::set<std::string>& words) {
    EXPECT_EQ(lex.size(), int(words.size()));
    EXPECT_EQ(walk(lex), sorted(words));
    std::set<std::string> probes;
    for (const std::string& word : words) {
        // For "cat" the probes are "", "c", "ca", "cat", "cata", "catz" and "cau". Some of them
        // may be words of the list too, so the answer is looked up in the reference rather than
        // assumed.
        for (std::size_t n = 0; n <= word.size(); n++) probes.insert(word.substr(0, n));
        probes.insert(word + "a");
        probes.insert(word + "z");
        std::string changed = word;
        // back() needs a non-empty word, so the reference set must not hold "". Turning 'z' into
        // 'a' keeps the changed word within the letters.
        changed.back() = changed.back() == 'z' ? 'a' : char(changed.back() + 1);
        probes.insert(changed);
    }
    for (const std::string& probe : probes) {
        // ASSERT leaves at the first mismatch, which saves thousands of follow-up failures on the
        // large lists.
        ASSERT_EQ(lex.contains(probe), words.count(probe) == 1) << '"' << probe << '"';
        ASSERT_EQ(lex.containsPrefix(probe), hasPrefix(words, probe)) << '"' << probe << '"';
    }
}

std::string bigEndian(std::uint32_t value) {
    // Each cast keeps the low eight bits, so 0x00000261 becomes the bytes 00 00 02 61.
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// Siblings lie next to one another in the file, and LAST marks the edge that closes their list.
// ENDS marks an edge at which a word is complete, whether or not longer words go on below it.
const std::uint32_t LAST = 1u << 5;
const std::uint32_t ENDS = 1u << 6;

std::uint32_t edge(char letter, std::uint32_t flags, std::uint32_t child = 0) {
    // The low five bits hold the letter's ordinal, 1 to 26, and the bits from 8 up hold the index
    // of the first edge in the child list. Child 0 stands for no children. For example, edge('b',
    // LAST | ENDS, 2) is 2 + 32 + 64 + 512 = 610.
    return std::uint32_t(letter - 'a' + 1) | flags | (child << 8);
}

// The start is an index into the edges, while the size in the header counts bytes: one edge
// starting at 0 gives "DAWG:0:4:" and four bytes. Nothing is checked here, so that tests can write
// graphs that must be refused.
std::string dawg(int start, const std::vector<std::uint32_t>& edges) {
    std::string bytes =
        "DAWG:" + std::to_string(start) + ":" + std::to_string(edges.size() * 4) + ":";
    for (std::uint32_t e : edges) bytes += bigEndian(e);
    return bytes;
}

std::string messageOf(Lexicon& lex, const std::string& file) {
    try {
        lex.addWordsFromFile(file);
    } catch (const ErrorException& e) {
        return e.getMessage();
    }
    // A load that succeeds gives an empty text, so comparing the result with a message fails if
    // nothing was thrown.
    return "";
}

TEST(LexiconGraph, MatchesStdSetOnGeneratedLists) {
    // The lists cover both ends of the alphabet, words that are prefixes of other words, and sizes
    // where many words share edges.
    const std::vector<std::set<std::string>> lists = {
        {"a"},
        {"z"},
        {"do", "dog", "dogs", "cat", "cats", "catsup"},
        generatedWords(3000, 1),
        generatedWords(500, 7),
    };
    for (std::size_t i = 0; i < lists.size(); i++) {
        SCOPED_TRACE("list " + std::to_string(i));
        // The words go to the tool in descending order, so the sorted walk cannot come from the
        // order of the input.
        std::vector<std::string> words(lists[i].rbegin(), lists[i].rend());
        Lexicon lex(makeLexiconFile(words, std::to_string(i)));
        expectSameAs(lex, lists[i]);
    }
}

TEST(LexiconGraph, LookupsIgnoreCase) {
    Lexicon lex(makeLexiconFile({"cat"}));
    for (const char* word : {"cat", "Cat", "CAT"}) EXPECT_TRUE(lex.contains(word)) << word;
    EXPECT_TRUE(lex.containsPrefix("cA"));
    // "cat" is already in the graph, so adding it in capitals must not count a second word.
    lex.add("CAT");
    EXPECT_EQ(lex.size(), 1);
}

TEST(LexiconGraph, NonLettersNeverMatch) {
    // '`' and '{' sit next to 'a' and 'z' and would map to ordinals 0 and 27.
    Lexicon lex(makeLexiconFile({"a", "z"}));
    // '@' and '[' are the neighbours of 'A' and 'Z', and 0xe1 has the same low five bits as 'a',
    // so a lookup that merely masked the character would take it for a word.
    for (const char* word : {"`", "{", "@", "[", "a`", "\xe1"}) {
        EXPECT_FALSE(lex.contains(word)) << word;
        EXPECT_FALSE(lex.containsPrefix(word)) << word;
    }
}

TEST(LexiconAdded, MergeWithGraphInOrder) {
    struct Case {
        std::vector<std::string> graph;
        std::vector<std::string> added;
        std::vector<std::string> expected;
    };
    // Added words fall before, between, below and after the words of the file. In the last case
    // "Cat" is there already and only "CATS" is new, so the size is 2 and not 3.
    const std::vector<Case> cases = {
        {{"cz"}, {"ca"}, {"ca", "cz"}},
        {{"cat", "dog"}, {"cow"}, {"cat", "cow", "dog"}},
        {{"ab", "abc"}, {"a", "abcd", "abd", "b"}, {"a", "ab", "abc", "abcd", "abd", "b"}},
        {{"cat"}, {"Cat", "CATS"}, {"cat", "cats"}},
    };
    for (std::size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE("case " + std::to_string(i));
        Lexicon lex(makeLexiconFile(cases[i].graph, std::to_string(i)));
        for (const std::string& word : cases[i].added) lex.add(word);
        EXPECT_EQ(walk(lex), cases[i].expected);
        EXPECT_EQ(lex.size(), int(cases[i].expected.size()));
    }
}

TEST(LexiconAdded, LargeInterleavingMatchesStdSet) {
    std::set<std::string> graphWords = generatedWords(2000, 3);
    std::set<std::string> addedWords = generatedWords(800, 4);  // overlaps the graph words
    Lexicon lex(makeLexiconFile(std::vector<std::string>(graphWords.begin(), graphWords.end())));
    for (const std::string& word : addedWords) lex.add(word);
    // The union counts a shared word once, so the size check fails if adding a word already in the
    // graph raises the count.
    std::set<std::string> all = graphWords;
    all.insert(addedWords.begin(), addedWords.end());
    expectSameAs(lex, all);
}

TEST(LexiconAdded, WithoutGraph) {
    Lexicon lex;
    EXPECT_TRUE(lex.isEmpty());
    EXPECT_TRUE(lex.begin() == lex.end());
    // The empty prefix is found even when there are no words, while the empty word is found only
    // once it has been added.
    EXPECT_TRUE(lex.containsPrefix(""));
    EXPECT_FALSE(lex.contains(""));

    lex.add("b");
    lex.add("Dog");
    lex.add("a");
    lex.add("A");
    EXPECT_EQ(walk(lex), (std::vector<std::string>{"a", "b", "dog"}));
    EXPECT_TRUE(lex.contains("DOG"));
    EXPECT_TRUE(lex.containsPrefix("Do"));
    EXPECT_FALSE(lex.containsPrefix("c"));  // between "b" and "dog": the walk stops at "dog"
    EXPECT_FALSE(lex.containsPrefix("e"));  // beyond every word
    EXPECT_FALSE(lex.containsPrefix("dogs"));
}

TEST(LexiconAdded, EmptyWordComesFirstAndKeepsTheMerge) {
    Lexicon lex(makeLexiconFile({"b", "d"}));
    EXPECT_FALSE(lex.contains(""));
    lex.add("c");
    // The empty word sorts before all others, so the walk must give it first and still merge "a"
    // and "c" with the "b" and "d" of the file.
    lex.add("");
    lex.add("a");
    EXPECT_TRUE(lex.contains(""));
    EXPECT_EQ(walk(lex), (std::vector<std::string>{"", "a", "b", "c", "d"}));
    EXPECT_EQ(lex.size(), 5);
}

TEST(LexiconTextFile, LinesBecomeWords) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    // A final newline closes the last line and does not start another, so it adds no empty word,
    // whereas a blank line in the middle adds "". Text that differs from the magic in one letter
    // must still be read as a list, and letters become lower case.
    const std::vector<Case> cases = {
        {"ab", {"ab"}},  // shorter than the magic, no newline
        {"DAW", {"daw"}},
        {"DAWX:0:4:", {"dawx:0:4:"}},  // not the magic: a word list
        {"b\nA\nb\n", {"a", "b"}},
        {"x\r\ny\n", {"x\r", "y"}},  // a carriage return stays in the word
        {"one\n\ntwo\n", {"", "one", "two"}},
        {"", {}},
    };
    for (std::size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE("case " + std::to_string(i));
        std::string name = fileName(std::to_string(i) + ".txt");
        writeFile(name, cases[i].text);
        Lexicon lex(name);
        EXPECT_EQ(walk(lex), cases[i].expected);
    }
}

TEST(LexiconTextFile, AddsToWhatIsThere) {
    std::string name = fileName("-more.txt");
    writeFile(name, "cat\ndog\n");
    // "cat" is in both places and must come out once.
    Lexicon lex(makeLexiconFile({"cat", "cow"}));
    lex.addWordsFromFile(name);
    EXPECT_EQ(walk(lex), (std::vector<std::string>{"cat", "cow", "dog"}));
}

TEST(LexiconFile, UnreadableFileIsReported) {
    const std::string missing = fileName(".absent");
    // A directory opens for reading but yields no bytes: no silent empty list.
    const std::string folder = fileName(".dir");
    // The result is not looked at, since a folder left by an earlier run serves just as well.
    mkdir(folder.c_str(), 0755);
    // Paths, which are looked for nowhere else (a bare name is: see below).
    for (const std::string& name : {"./" + missing, "./" + folder}) {
        SCOPED_TRACE(name);
        const std::string message = "Couldn't open lexicon file " + name;
        // The constructor and addWordsFromFile must report the same message, so both ways of
        // loading are tried on the same name.
        try {
            Lexicon lex(name);
            ADD_FAILURE() << "no error";
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.getMessage(), message);
        }
        Lexicon lex;
        EXPECT_EQ(messageOf(lex, name), message);
    }
}

TEST(LexiconFile, BinaryNeedsAnEmptyLexicon) {
    std::string file = makeLexiconFile({"cat", "dog"});
    // The tag is needed: without it this call would overwrite the file named by the first.
    std::string other = makeLexiconFile({"emu"}, "other");

    Lexicon withGraph(file);
    EXPECT_EQ(messageOf(withGraph, other), "Binary files require an empty lexicon");
    // The refused load must leave the words that were there untouched.
    EXPECT_EQ(walk(withGraph), (std::vector<std::string>{"cat", "dog"}));

    Lexicon withWord;
    withWord.add("x");
    EXPECT_EQ(messageOf(withWord, file), "Binary files require an empty lexicon");

    // After clear() the lexicon counts as empty again, so a binary file that was refused before is
    // now accepted.
    withGraph.clear();
    EXPECT_TRUE(withGraph.isEmpty());
    EXPECT_FALSE(withGraph.contains("cat"));
    withGraph.addWordsFromFile(other);
    EXPECT_EQ(walk(withGraph), (std::vector<std::string>{"emu"}));
}

TEST(LexiconFile, MalformedFilesAreRejectedAndLeaveNoGraph) {
    // A list of one edge, 'a', that is valid by itself (1 + 32 + 64 = 97). The header cases put it
    // behind a broken header, so the edge cannot be the reason for the refusal.
    const std::uint32_t a = edge('a', LAST | ENDS);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case is to be refused for the reason it names. The count of 6 is followed by six bytes,
    // so the length fits and only the division by 4 fails. The longer cycle goes from edge 0 to 1,
    // on to 2 and back to 1, which would spell words without end. In the last case 'b' neither
    // ends a word nor has children, so following it reaches nothing.
    const std::vector<Case> cases = {
        {"magic only", "DAWG"},
        {"no byte count", "DAWG:0"},
        {"no separator before the data", "DAWG:0:4"},
        {"letters for the start", "DAWG:x:4:" + bigEndian(a)},
        {"negative start", "DAWG:-1:4:" + bigEndian(a)},
        {"negative byte count", "DAWG:0:-4:" + bigEndian(a)},
        {"start beyond an int", "DAWG:99999999999:4:" + bigEndian(a)},
        {"byte count not a multiple of 4", "DAWG:0:6:" + bigEndian(a) + "xx"},
        {"truncated edges", "DAWG:0:8:" + bigEndian(a)},
        {"huge claimed byte count", "DAWG:0:2000000000:" + bigEndian(a)},
        {"no edges", "DAWG:0:0:"},
        {"start outside the edges", dawg(1, {a})},
        {"child outside the edges", dawg(0, {edge('a', LAST | ENDS, 2), a})},
        {"list without a last edge", dawg(0, {edge('a', ENDS), edge('b', ENDS)})},
        {"child list without a last edge", dawg(0, {edge('a', LAST, 1), edge('b', ENDS)})},
        {"list pointing to itself", dawg(0, {edge('a', LAST, 1), edge('b', LAST | ENDS, 1)})},
        {"two lists in a cycle",
         dawg(0, {edge('a', LAST, 1), edge('b', LAST | ENDS, 2), edge('c', LAST | ENDS, 1)})},
        {"letter 0", dawg(0, {0u | LAST | ENDS})},
        {"letter 27", dawg(0, {27u | LAST | ENDS})},
        {"siblings out of order", dawg(0, {edge('b', ENDS), edge('a', LAST | ENDS)})},
        {"siblings repeated", dawg(0, {edge('a', ENDS), edge('a', LAST | ENDS)})},
        {"edge leading to no word", dawg(0, {edge('a', ENDS), edge('b', LAST)})},
    };
    // Its name has no number in the tag, so none of the numbered case files overwrites it.
    const std::string good = makeLexiconFile({"ok"});
    for (std::size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(cases[i].what);
        std::string name = fileName(std::to_string(i) + ".dawg");
        writeFile(name, cases[i].bytes);
        Lexicon lex;
        EXPECT_EQ(messageOf(lex, name), "Improperly formed lexicon file " + name);
        EXPECT_TRUE(lex.isEmpty());
        EXPECT_TRUE(lex.begin() == lex.end());
        EXPECT_FALSE(lex.containsPrefix("a"));
        // A graph left behind would make this a second binary load.
        lex.addWordsFromFile(good);
        EXPECT_EQ(walk(lex), std::vector<std::string>{"ok"});
    }
}

// Level i is a list of two edges, "a" and "b", both leading to level i + 1:
// 2^levels words built from 2 * levels edges.
std::string doublingGraph(int levels) {
    std::vector<std::uint32_t> edges;
    for (int i = 0; i < levels; i++) {
        // A level takes two edges, so the list of level i + 1 begins at index 2 * (i + 1). With
        // two levels, edges 0 and 1 both lead to edge 2, and edges 2 and 3 end the words "aa",
        // "ab", "ba" and "bb".
        std::uint32_t child = i + 1 < levels ? std::uint32_t(2 * (i + 1)) : 0;
        // Only the last level ends words, so each word has exactly as many letters as there are
        // levels.
        std::uint32_t flags = child == 0 ? ENDS : 0;
        edges.push_back(edge('a', flags, child));
        edges.push_back(edge('b', flags | LAST, child));
    }
    return dawg(0, edges);
}

TEST(LexiconFile, SharedListsAreCountedOncePerPath) {
    std::string name = fileName("30.dawg");
    writeFile(name, doublingGraph(30));
    Lexicon lex(name);
    // Sixty edges stand for 1073741824 words, so the count has to be worked out per list and
    // reused; going through the words one at a time would take far too long.
    EXPECT_EQ(lex.size(), 1 << 30);
    EXPECT_TRUE(lex.contains(std::string(15, 'a') + std::string(15, 'b')));
    // Twenty-nine letters stop one level short, which makes them a prefix but not a word.
    EXPECT_FALSE(lex.contains(std::string(29, 'a')));
    EXPECT_TRUE(lex.containsPrefix(std::string(29, 'b')));
    EXPECT_EQ(*lex.begin(), std::string(30, 'a'));
    // Reading the first words must not depend on going through the rest, so two steps are enough
    // to check the order.
    EXPECT_EQ(*++lex.begin(), std::string(29, 'a') + "b");

    std::string tooMany = fileName("31.dawg");
    writeFile(tooMany, doublingGraph(31));  // 2^31 words do not fit the count
    Lexicon over;
    EXPECT_EQ(messageOf(over, tooMany), "Improperly formed lexicon file " + tooMany);
}

// Level i holds "a", which ends a word, and "b", which does not; both lead to
// level i + 1, whose only edge is "a" at the last level: 2^levels - 1 words.
std::string halvingGraph(int levels) {
    std::vector<std::uint32_t> edges;
    // A level adds one word for its own "a" and two for each word of the level below: 1, 3, 7 and
    // so on, which is 2^31 - 1 at 31 levels. The words are the strings of a and b, up to that
    // length, that end in "a".
    for (int i = 0; i + 1 < levels; i++) {
        const std::uint32_t child = std::uint32_t(2 * (i + 1));
        edges.push_back(edge('a', ENDS, child));
        edges.push_back(edge('b', LAST, child));
    }
    // The last level starts at index 2 * (levels - 1), where the edges of the level before it
    // point.
    edges.push_back(edge('a', ENDS | LAST));
    return dawg(0, edges);
}

TEST(LexiconAdded, NoWordPastTheLargestCount) {
    const std::string name = fileName(".dawg");
    writeFile(name, halvingGraph(31));
    Lexicon lex(name);
    // The checks below make sense only at exactly this count, so the test stops here if it is
    // wrong.
    ASSERT_EQ(lex.size(), INT_MAX);
    const std::string full = "the lexicon already holds 2147483647 words, as many as it can count";
    // The leading :: picks the messageOf of the global namespace, which is given a callable;
    // without it the lookup would find the helper above, which takes a lexicon and a file. The
    // message shows the word in lower case.
    EXPECT_EQ(::messageOf([&] { lex.add("C"); }), "Lexicon::add: cannot add \"c\": " + full);
    const std::string list = fileName(".txt");
    // "ba" ends in "a" and so is in the graph already: it must pass without an error, leaving "d"
    // as the first word that does not fit.
    writeFile(list, "ba\nd\n");
    EXPECT_EQ(messageOf(lex, list), "Lexicon::add: cannot add \"d\": " + full);
    lex.add("BA");  // already a word: nothing to count
    EXPECT_EQ(lex.size(), INT_MAX);
    EXPECT_FALSE(lex.contains("c"));
    EXPECT_FALSE(lex.contains("d"));
}

TEST(LexiconCopy, IsDeepAndIndependent) {
    Lexicon source(makeLexiconFile({"cat", "dog"}));
    source.add("cow");
    Lexicon copy(source);
    Lexicon assigned;
    // Assignment must drop what the target held, so "old" may not show up in the walk.
    assigned.add("old");
    assigned = source;
    // Added after both copies were made, so it must appear in neither.
    source.add("emu");
    source.clear();  // releases the source's graph: the copies must own theirs
    const std::vector<std::string> expected = {"cat", "cow", "dog"};
    EXPECT_EQ(walk(copy), expected);
    EXPECT_EQ(walk(assigned), expected);
    EXPECT_TRUE(copy.contains("dog"));
    EXPECT_TRUE(source.isEmpty());

    Lexicon& self = assigned;
    // Assigning a lexicon to itself must not release its words before they are copied.
    assigned = self;
    EXPECT_EQ(walk(assigned), expected);

    Lexicon graphTarget(makeLexiconFile({"zebra"}, "target"));
    graphTarget = copy;  // the old graph goes
    EXPECT_EQ(walk(graphTarget), expected);
}

// The two callbacks below are plain functions and cannot capture anything, so they record into
// this shared list; it must be cleared before each walk.
std::vector<std::string> seen;
void byReference(const std::string& word) { seen.push_back(word); }
void byValue(std::string word) { seen.push_back(word); }

TEST(LexiconWalk, MapAllAndForEachFollowIterationOrder) {
    Lexicon lex(makeLexiconFile({"b", "d"}));
    lex.add("c");
    lex.add("a");
    const std::vector<std::string> expected = {"a", "b", "c", "d"};

    seen.clear();
    lex.mapAll(byReference);
    EXPECT_EQ(seen, expected);
    seen.clear();
    // mapAll has to accept a callback that takes the word by value as well as one that takes a
    // reference.
    lex.mapAll(byValue);
    EXPECT_EQ(seen, expected);

    std::vector<std::string> visited;
    FOR_EACH(std::string word, lex) {
        visited.push_back(word);
        lex.add("e");  // the loop walks a copy
        // FOR_EACH is a macro, so this also checks that break leaves the whole walk; otherwise "d"
        // would be visited too.
        if (word == "c") break;
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(lex.contains("e"));
}

TEST(LexiconWalk, EndsAfterSizeSteps) {
    Lexicon lex(makeLexiconFile({"ab", "abc", "b"}));
    lex.add("aa");
    Lexicon::iterator it = lex.begin();
    // The four words are "aa", "ab", "abc" and "b": the iterator may not reach the end before the
    // fourth step and must be there after it, so size() and the walk have to agree.
    for (int i = 0; i < lex.size(); i++) {
        EXPECT_FALSE(it == lex.end());
        ++it;
    }
    EXPECT_TRUE(it == lex.end());
    Lexicon other(lex);
    EXPECT_FALSE(other.end() == lex.end());  // iterators of different lexicons differ
}

TEST(MakeLexicon, ReportsWordsWithOtherCharacters) {
    std::string list = fileName(".txt");
    std::string output = fileName(".dawg");
    writeFile(list, "good\nbad1\nit's\nok\n");
    EXPECT_NE(runTool(list, output), 0);
    // "good" and "ok" are valid, yet one bad line is enough to stop the tool from writing
    // anything.
    EXPECT_FALSE(std::ifstream(output).good()) << "no file is written";

    // This run keeps the error output instead of discarding it. The log name stands unquoted,
    // which works because it holds no blanks.
    std::string log = fileName(".log");
    std::string command = toolCommand(list, output) + " 2>" + log;
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream in(log);
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lines are counted from 1. Finding the third line reported as well shows that the tool reads
    // on after the first bad one.
    EXPECT_NE(report.find(":2: not a word of letters a-z: bad1"), std::string::npos) << report;
    EXPECT_NE(report.find(":3: not a word of letters a-z: it's"), std::string::npos) << report;

    // Blank lines are skipped, so this list has nothing left to build from.
    writeFile(list, "\n\n");
    EXPECT_NE(runTool(list, output), 0) << "a list without words";
}

TEST(MakeLexicon, LettersOnlyKeepsWholeLinesOfLettersAndNoFragments) {
    const std::string list = fileName(".txt");
    const std::string output = fileName(".dawg");
    // The lines mix apostrophes, a hyphen, and accented letters in both UTF-8 and Latin-1. Cutting
    // at such characters would leave fragments such as "caf", "na" and "ve", so the whole line
    // must be dropped.
    writeFile(list,
              "Aaron\nAaron's\ncaf\xc3\xa9\nAsunci\xc3\xb3n\nco-op\nzebra\nna\xefve\n\xe9t\xe9\n");
    const std::string command =
        "'" + std::string(MAKE_LEXICON) + "' --letters-only '" + list + "' '" + output + "'";
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0);
    Lexicon lex(output);
    EXPECT_EQ(walk(lex), (std::vector<std::string>{"aaron", "zebra"}));
}

TEST(LexiconFile, ABareNameIsLookedForBesideTheProgramAndTheMessageSaysWhere) {
    char exe[4096];
    // readlink does not write a closing zero byte, so the length it returns is what bounds the
    // string below.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(length, 0);
    const std::string self(exe, static_cast<size_t>(length));
    // The program's folder may be shared by several runs at once, so the process id keeps their
    // files apart.
    const std::string name = "lexicon-beside-" + std::to_string(getpid()) + ".txt";
    // The part up to and including the last '/' is kept, so the name can be appended directly.
    const std::string beside = self.substr(0, self.rfind('/') + 1) + name;
    writeFile(beside, "beside\n");
    Lexicon found(name);
    // The words are in memory by now. Removing the file first also makes the same name fail in the
    // second half of the test.
    std::remove(beside.c_str());
    EXPECT_TRUE(found.contains("beside"));

    try {
        Lexicon lex(name);
        ADD_FAILURE() << "no error";
    } catch (const ErrorException& e) {
        // The working directory differs from run to run, so the message is checked in two pieces
        // around it.
        EXPECT_THAT(e.getMessage(), testing::StartsWith("Couldn't open lexicon file " + name +
                                                        "; looked in the working directory "));
        EXPECT_THAT(e.getMessage(), testing::HasSubstr(beside + " (beside the program)"));
    }
}

TEST(MakeLexicon, NormalisesWordsAndSharesSuffixes) {
    std::string list = fileName(".txt");
    std::string output = fileName(".dawg");
    // The eight words over {a, b} of length 3, mixed case, repeated, CRLF lines.
    writeFile(list, "BBB\r\naaa\r\naab\naba\nabb\n\nbaa\r\nbab\nbba\nAab\nbbb\n");
    ASSERT_EQ(runTool(list, output), 0);
    Lexicon lex(output);
    EXPECT_EQ(walk(lex),
              (std::vector<std::string>{"aaa", "aab", "aba", "abb", "baa", "bab", "bba", "bbb"}));
    // Minimal: one list of "a" and "b" per level, so 6 edges.
    std::ifstream in(output, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so tellg() gives its size: 10 bytes of header and 6 edges of
    // 4 bytes, 34 in all. Without shared suffixes the levels would need 2 + 4 + 8 = 14 edges.
    EXPECT_EQ(int(in.tellg()), int(std::string("DAWG:0:24:").size()) + 24);
}

}  // namespace
