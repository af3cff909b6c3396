// matchFilenamePattern on arbitrary names and patterns, against the recursive
// matcher wherever that one finishes quickly. The first byte splits the rest
// into the name and the pattern.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/paths.h"
#include "tests/recursive-match.h"

namespace {

// The recursive matcher tries every split of the name at each run of stars.
const std::size_t MAX_REFERENCE_NAME = 16;
const int MAX_REFERENCE_STAR_RUNS = 4;

int starRuns(const std::string& pattern) {
    int runs = 0;
    for (std::size_t i = 0; i < pattern.size(); i++) {
        if (pattern[i] == '*' && (i == 0 || pattern[i - 1] != '*')) runs++;
    }
    return runs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = data[0] % (rest.size() + 1);
    const std::string name = rest.substr(0, split);
    const std::string pattern = rest.substr(split);
    const std::string answer = outcome(matchFilenamePattern, name, pattern);
    if (answer != "true" && answer != "false" && answer != "matchFilenamePattern: missing ]") {
        std::abort();
    }
    if (name.size() <= MAX_REFERENCE_NAME && starRuns(pattern) <= MAX_REFERENCE_STAR_RUNS &&
        answer != outcome(recursiveMatch, name, pattern)) {
        std::abort();
    }
    return 0;
}
