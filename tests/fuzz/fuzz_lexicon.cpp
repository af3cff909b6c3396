// Loads arbitrary bytes as a lexicon file (or text word list) and checks that a
// lexicon that loads answers consistently: iteration is ascending, has size()
// words, and every word it yields is found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/error.h"
#include "support/lexicon.h"

namespace {

const int MAX_WALK = 20000;

const std::string& inputFile() {
    static const std::string name =
        (std::filesystem::temp_directory_path() / ("fuzz_lexicon_" + std::to_string(getpid())))
            .string();
    return name;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(inputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    Lexicon lex;
    try {
        lex.addWordsFromFile(inputFile());
    } catch (const ErrorException&) {
        check(lex.isEmpty());
        return 0;
    }
    if (lex.size() > MAX_WALK) return 0;  // shared lists can hold 2^31 words
    Lexicon copy(lex);
    int count = 0;
    std::string previous;
    for (Lexicon::iterator it = copy.begin(); it != copy.end(); ++it, ++count) {
        std::string word = *it;
        check(count == 0 || previous < word);
        check(lex.contains(word) && lex.containsPrefix(word));
        previous = word;
    }
    check(count == lex.size());
    return 0;
}
