#include "support/hashmap.h"

int hashCode(int key) { return key & 0x7FFFFFFF; }

int hashCode(long key) { return static_cast<int>(key & 0x7FFFFFFF); }

int hashCode(char key) { return static_cast<signed char>(key); }

int hashCode(const std::string& key) {
    // Unsigned, so that the multiply wraps around instead of overflowing.
    const unsigned multiplier = 0x9CCF9319u;  // -1664117991 as a signed int
    unsigned hash = 0;
    for (char c : key) {
        hash = hash * multiplier + static_cast<unsigned>(static_cast<signed char>(c));
    }
    return static_cast<int>(hash & 0x7FFFFFFF);
}
