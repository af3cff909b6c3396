// Lexicon beside the standard containers on about 100,000 generated words:
// loading the lexicon file against reading the text list, and word and prefix
// lookups per second. Needs the make-lexicon tool built in the build root.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/lexicon.h"

namespace fs = std::filesystem;

namespace {

const std::size_t WORD_COUNT = 100000;
const std::size_t QUERY_COUNT = 4096;

// Filled once by prepare, then only read by the benchmarks, so they all work on the same words,
// queries and prefixes.
struct Data {
    std::string textFile;
    std::string lexiconFile;
    std::vector<std::string> words;
    std::vector<std::string> queries;  // half words, half near misses
    std::vector<std::string> prefixes;
};
Data data;

// One generator state serves the words, the queries and the prefixes. Adding or moving a draw
// therefore changes all the data made after it.
std::uint32_t state = 12345;
std::uint32_t next(std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    // Drops the low eight bits, since the low bits of a generator modulo a power of two repeat
    // after short periods. What remains is below 2^24, so bound must be nonzero and should stay
    // well under that.
    return (state >> 8) % bound;
}

// Stems with common prefixes and endings, so that words share both ends as a
// natural word list does.
std::vector<std::string> generateWords() {
    // The draws below use 10 and 11 as literal bounds, so they must change together with the
    // lengths of these two arrays. The same holds for the 9000 stems.
    const char* heads[] = {"", "", "", "re", "un", "pre", "dis", "over", "in", "sub"};
    const char* tails[] = {"", "", "s", "ed", "ing", "er", "ers", "ly", "ness", "able", "ment"};
    const std::string letters = "etaoinshrdlcumwfgypbvkjxqz";
    std::vector<std::string> stems;
    for (int i = 0; i < 9000; i++) {
        std::string stem;
        std::uint32_t length = 3 + next(5);
        // The inner draw picks a limit from 1 to 26 and the outer one an index below it, which
        // favours the front of letters. Index 0 is possible under each limit, while index 25 needs
        // the limit 26.
        for (std::uint32_t j = 0; j < length; j++) stem += letters[next(next(26) + 1)];
        stems.push_back(stem);
    }
    // The set drops repeated combinations, so the loop runs until there are WORD_COUNT distinct
    // words, and it hands them back sorted.
    std::set<std::string> words;
    while (words.size() < WORD_COUNT) {
        words.insert(std::string(heads[next(10)]) + stems[next(9000)] + tails[next(11)]);
    }
    return std::vector<std::string>(words.begin(), words.end());
}

std::size_t fileSize(const std::string& name) { return std::size_t(fs::file_size(name)); }

// Makes the input files and the query lists. It must succeed before a benchmark runs, because the
// benchmarks read data without checking it.
bool prepare(const char* argv0) {
    // Goes up two levels from the executable: started as ./bench/bench_lexicon, it looks for
    // make-lexicon in the folder that holds bench.
    fs::path tool = fs::absolute(argv0).parent_path().parent_path() / "make-lexicon";
    if (!fs::exists(tool)) {
        std::cerr << "bench_lexicon: build the make-lexicon tool first ("
                  << tool.filename().string() << " beside the bench folder)\n";
        return false;
    }
    fs::path base = fs::temp_directory_path() / "bench_lexicon";
    data.textFile = base.string() + ".txt";
    data.lexiconFile = base.string() + ".dawg";
    data.words = generateWords();
    {
        // The enclosing block closes the stream, so the whole list is flushed to disk before the
        // tool reads it.
        std::ofstream out(data.textFile);
        for (const std::string& word : data.words) out << word << "\n";
    }
    // The quotes keep a path with spaces as one argument. Only standard output is discarded, so
    // the tool's error messages still appear.
    std::string command =
        "'" + tool.string() + "' '" + data.textFile + "' '" + data.lexiconFile + "' >/dev/null";
    if (std::system(command.c_str()) != 0) return false;

    for (std::size_t i = 0; i < QUERY_COUNT; i++) {
        std::string word = data.words[next(std::uint32_t(data.words.size()))];
        // Odd entries get a random last letter. It can happen to be the same letter or form
        // another word, so slightly more than half of the queries may hit. Stems have at least
        // three letters, so back() has a character to replace.
        if (i % 2 == 1) word.back() = char('a' + next(26));
        data.queries.push_back(word);
        // The length runs from 1 to the whole word, and the cut is made after the letter change,
        // so a full-length prefix of a near miss may be absent.
        data.prefixes.push_back(word.substr(0, 1 + next(std::uint32_t(word.size()))));
    }
    std::cout << "text list " << fileSize(data.textFile) << " bytes, lexicon file "
              << fileSize(data.lexiconFile) << " bytes (ratio "
              << double(fileSize(data.lexiconFile)) / double(fileSize(data.textFile)) << ")\n";
    return true;
}

void BM_LoadLexiconFile(benchmark::State& st) {
    for (auto _ : st) {
        Lexicon lex(data.lexiconFile);
        benchmark::DoNotOptimize(lex.size());
    }
}
BENCHMARK(BM_LoadLexiconFile)->Unit(benchmark::kMillisecond);

void BM_LoadTextListIntoLexicon(benchmark::State& st) {
    for (auto _ : st) {
        Lexicon lex(data.textFile);
        benchmark::DoNotOptimize(lex.size());
    }
}
BENCHMARK(BM_LoadTextListIntoLexicon)->Unit(benchmark::kMillisecond);

void BM_LoadTextListIntoUnorderedSet(benchmark::State& st) {
    for (auto _ : st) {
        std::unordered_set<std::string> words;
        std::ifstream in(data.textFile);
        std::string line;
        while (std::getline(in, line)) words.insert(line);
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(BM_LoadTextListIntoUnorderedSet)->Unit(benchmark::kMillisecond);

// Taking the lambda by its own type lets the compiler inline the lookup, so the loop adds little
// to what is measured. The caller builds its container first, outside the timed loop.
template <typename Query>
void runQueries(benchmark::State& st, const std::vector<std::string>& queries, Query query) {
    std::size_t found = 0;
    for (auto _ : st) {
        for (const std::string& q : queries) found += query(q);
    }
    benchmark::DoNotOptimize(found);
    st.SetItemsProcessed(std::int64_t(st.iterations()) * std::int64_t(queries.size()));
}

void BM_ContainsLexicon(benchmark::State& st) {
    Lexicon lex(data.lexiconFile);
    runQueries(st, data.queries, [&](const std::string& q) { return lex.contains(q); });
}
BENCHMARK(BM_ContainsLexicon);

void BM_ContainsUnorderedSet(benchmark::State& st) {
    std::unordered_set<std::string> set(data.words.begin(), data.words.end());
    runQueries(st, data.queries, [&](const std::string& q) { return set.count(q) == 1; });
}
BENCHMARK(BM_ContainsUnorderedSet);

void BM_ContainsStdSet(benchmark::State& st) {
    std::set<std::string> set(data.words.begin(), data.words.end());
    runQueries(st, data.queries, [&](const std::string& q) { return set.count(q) == 1; });
}
BENCHMARK(BM_ContainsStdSet);

void BM_ContainsPrefixLexicon(benchmark::State& st) {
    Lexicon lex(data.lexiconFile);
    runQueries(st, data.prefixes, [&](const std::string& q) { return lex.containsPrefix(q); });
}
BENCHMARK(BM_ContainsPrefixLexicon);

// An unordered set answers prefix questions only if it holds every prefix.
void BM_ContainsPrefixUnorderedSet(benchmark::State& st) {
    // Stores each word's prefixes from one letter up to the full word: "sub" adds "s", "su" and
    // "sub". Prefixes shared between words are kept once.
    std::unordered_set<std::string> prefixes;
    for (const std::string& word : data.words) {
        for (std::size_t n = 1; n <= word.size(); n++) prefixes.insert(word.substr(0, n));
    }
    runQueries(st, data.prefixes, [&](const std::string& q) { return prefixes.count(q) == 1; });
}
BENCHMARK(BM_ContainsPrefixUnorderedSet);

void BM_ContainsPrefixStdSet(benchmark::State& st) {
    std::set<std::string> set(data.words.begin(), data.words.end());
    runQueries(st, data.prefixes, [&](const std::string& q) {
        // Words that begin with q sort together, starting at the first one not less than q.
        // Checking that single word is enough: if it does not start with q, none does.
        auto it = set.lower_bound(q);
        return it != set.end() && it->compare(0, q.size(), q) == 0;
    });
}
BENCHMARK(BM_ContainsPrefixStdSet);

}  // namespace

// The order matters: Initialize takes the library's own flags out of argv, prepare fills data, and
// only then do the registered benchmarks run. The temporary files go last, since the load
// benchmarks reopen them on each iteration.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!prepare(argv[0])) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(data.textFile.c_str());
    std::remove(data.lexiconFile.c_str());
    return 0;
}
