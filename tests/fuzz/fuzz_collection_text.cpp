// The text form of the collections: any text either fails to read or reads
// into a collection that prints as text reading back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/error.h"
#include "support/grid.h"
#include "support/map.h"
#include "support/priorityqueue.h"
#include "support/set.h"
#include "support/vector.h"

namespace {

template <typename C>
void roundTrip(const std::string& text) {
    std::istringstream in(text);
    C read;
    try {
        if (!(in >> read)) return;
    } catch (const ErrorException&) {
        return;  // an unterminated string
    }
    std::stringstream printed;
    printed << read;
    C back;
    if (!(printed >> back) || !(back == read)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    roundTrip<Vector<std::string>>(text);
    roundTrip<Map<std::string, Vector<int>>>(text);
    roundTrip<Set<char>>(text);
    roundTrip<Grid<std::string>>(text);
    roundTrip<PriorityQueue<std::string>>(text);
    roundTrip<Vector<double>>(text);
    return 0;
}
