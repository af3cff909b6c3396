// Token throughput of the scanner beside a plain hand-written istream
// tokenizer on the same generated text. Both split it into identical tokens.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <sstream>
#include <string>

#include "support/tokenscanner.h"

namespace {

// About a megabyte of identifiers, integers, decimals and punctuation,
// separated by blanks and newlines.
const std::string& generatedText() {
    // The text is built on the first call and kept, so both benchmarks read the very same string.
    static const std::string text = [] {
        std::mt19937 random(12345);
        const std::string letters = "abcdefghijklmnopqrstuvwxyz";
        const std::string punctuation = "+-*/=();,<>";
        std::string out;
        // The size is checked before each token, so the text can run slightly past 1048576
        // characters.
        while (out.size() < (1u << 20)) {
            switch (random() % 4) {
                case 0:
                    out += punctuation[random() % punctuation.size()];
                    break;
                case 1:
                    out += std::to_string(random() % 100000);
                    break;
                case 2:
                    out += std::to_string(random() % 1000) + "." + std::to_string(random() % 1000);
                    break;
                default:
                    for (int n = 1 + random() % 8; n > 0; n--)
                        out += letters[random() % letters.size()];
                    // A digit comes only after at least one letter, so a token that starts with a
                    // digit is a number.
                    if (random() % 3 == 0) out += std::to_string(random() % 10);
                    break;
            }
            // Every token is followed by a separator; without it, two neighbours such as 12 and 7
            // would merge into 127.
            out += random() % 10 == 0 ? '\n' : ' ';
        }
        return out;
    }();
    return text;
}

// Takes an int so that EOF from get or peek can be passed in and simply fails the test.
bool isDigit(int ch) { return ch >= '0' && ch <= '9'; }

bool isAlnum(int ch) { return isDigit(ch) || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// The reference: skip blanks, then an identifier, a number or one character.
std::string plainNextToken(std::istream& in) {
    int ch;
    do {
        ch = in.get();
    } while (ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r');
    // EOF is tested before the cast to char, and the empty string tells the caller to stop, since
    // a real token has at least one character.
    if (ch == EOF) return "";
    std::string token(1, static_cast<char>(ch));
    if (isDigit(ch)) {
        bool point = false;
        while (isDigit(in.peek()) || (!point && in.peek() == '.')) {
            // The point is noted while it is still unread, and only one is accepted: 1.2.3 splits
            // into 1.2, then a lone point, then 3.
            point = point || in.peek() == '.';
            token += static_cast<char>(in.get());
        }
    } else if (isAlnum(ch)) {
        while (isAlnum(in.peek())) token += static_cast<char>(in.get());
    }
    return token;
}

void BM_TokenScanner(benchmark::State& state) {
    std::size_t tokens = 0;
    for (auto _ : state) {
        std::istringstream in(generatedText());
        TokenScanner scanner(in);
        // Both options are set before the first token is read, to match the reference, which skips
        // blanks and keeps 12.5 whole.
        scanner.ignoreWhitespace();
        scanner.scanNumbers();
        // Starting again from 0 leaves the count of a single pass after the loop, which the totals
        // below multiply by the number of passes.
        tokens = 0;
        while (!scanner.nextToken().empty()) tokens++;
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * tokens));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * generatedText().size()));
}

void BM_PlainIstreamTokenizer(benchmark::State& state) {
    std::size_t tokens = 0;
    for (auto _ : state) {
        std::istringstream in(generatedText());
        tokens = 0;
        while (!plainNextToken(in).empty()) tokens++;
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * tokens));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * generatedText().size()));
}

}  // namespace

BENCHMARK(BM_TokenScanner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainIstreamTokenizer)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
