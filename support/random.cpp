#include "support/random.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

#include "support/error.h"
#include "support/strings.h"

namespace {

// The seed of a run that is to repeat: a grader's event script plays the
// same user every time, and the program must answer it the same way.
constexpr std::uint32_t SCRIPTED_RUN_SEED = 1;

std::uint32_t firstSeed() {
    if (const char* seed = std::getenv("QOBSEED"); seed != nullptr && *seed != '\0') {
        try {
            return static_cast<std::uint32_t>(stringToInteger(seed));
        } catch (const ErrorException&) {
            std::cerr << "Warning: QOBSEED is \"" << seed << "\", not a whole number; ignored"
                      << std::endl;
        }
    }
    if (const char* script = std::getenv("QOBEVENTS"); script != nullptr && *script != '\0') {
        return SCRIPTED_RUN_SEED;
    }
    return std::random_device()();
}

// The Mersenne twister's outputs are fixed by the standard; the standard
// distributions are not, so the numbers are made from the raw outputs here.
std::mt19937& engine() {
    static std::mt19937 generator(firstSeed());
    return generator;
}

// A number below span (from 1 to 2^32), each as likely: draws from the top
// of the range, where not every number has its full share, are thrown back.
std::uint32_t below(std::uint64_t span) {
    if (span == (std::uint64_t(1) << 32)) return engine()();
    const std::uint64_t limit = ((std::uint64_t(1) << 32) / span) * span;
    for (;;) {
        const std::uint64_t draw = engine()();
        if (draw < limit) return static_cast<std::uint32_t>(draw % span);
    }
}

// From 0 up to 1, in steps of 2^-53: every double of that form as likely.
double unit() {
    const std::uint64_t high = engine()() >> 5, low = engine()() >> 6;
    return static_cast<double>((high << 26) | low) * 0x1p-53;
}

std::string numberText(double d) {
    std::ostringstream out;
    out << d;
    return out.str();
}

}  // namespace

int randomInteger(int low, int high) {
    if (low > high) {
        error("randomInteger: no number lies from " + std::to_string(low) + " to " +
              std::to_string(high));
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(static_cast<std::int64_t>(low) + below(span));
}

double randomReal(double low, double high) {
    if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high)) {
        error("randomReal: no number lies from " + numberText(low) + " to " + numberText(high));
    }
    const double u = unit(), span = high - low;
    // A span beyond the largest double is split, so that nothing overflows.
    const double value = std::isfinite(span) ? low + u * span : low * (1 - u) + high * u;
    // Rounding can reach high itself; the bound stays out.
    return value < high || low == high ? value : std::nextafter(high, low);
}

bool randomChance(double p) {
    if (!(p >= 0 && p <= 1))
        error("randomChance: the probability " + numberText(p) + " is not from 0 to 1");
    return unit() < p;
}

std::string randomColor() {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(engine()() >> 8));
    return text;
}

void setRandomSeed(int seed) { engine().seed(static_cast<std::uint32_t>(seed)); }
