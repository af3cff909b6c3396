/*
 * Pins the draws that follow a seed, checks their ranges and errors, and starts a probe program to
 * see when a whole run repeats. Tests of particular draws call setRandomSeed first, so their
 * outcome is the same each time. probeRun starts the program through a shell with a controlled
 * environment and returns its output, which lets runs be compared as strings.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "support/random.h"
#include "tests/error-message.h"

namespace {

// Reseeds, then makes 20 lines with an integer, a real, a chance and a colour in each, so
// comparing two lists covers all four functions.
std::vector<std::string> draws(int seed) {
    setRandomSeed(seed);
    std::vector<std::string> out;
    for (int i = 0; i < 20; i++) {
        out.push_back(std::to_string(randomInteger(-5, 5)) + " " +
                      std::to_string(randomReal(-1, 1)) + " " +
                      (randomChance(0.5) ? "heads" : "tails") + " " + randomColor());
    }
    return out;
}

// The draws of a seed are fixed, whatever the compiler and its library: the
// first ones are pinned here.
TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    setRandomSeed(1);
    std::vector<int> dice;
    for (int i = 0; i < 8; i++) dice.push_back(randomInteger(1, 6));
    EXPECT_EQ(dice, (std::vector<int>{2, 6, 1, 3, 2, 2, 6, 6}));
    // Seeded again so that the colour is the first draw and not one that follows the dice.
    setRandomSeed(1);
    EXPECT_EQ(randomColor(), "#6AC1F4");
}

TEST(Random, DrawsStayInTheirRangeAndReachAllOfIt) {
    setRandomSeed(3);
    std::map<int, int> faces;
    for (int i = 0; i < 6000; i++) faces[randomInteger(1, 6)]++;
    // Six distinct faces, together with the bounds checked below, mean that each of 1 to 6 came
    // up.
    ASSERT_EQ(faces.size(), 6u);
    for (const auto& [face, times] : faces) {
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 6);
        EXPECT_GT(times, 800) << face;  // 1000 expected; far below is a bias
    }
    for (int i = 0; i < 1000; i++) {
        const double x = randomReal(2, 2.5);
        ASSERT_TRUE(x >= 2 && x < 2.5) << x;
        // The range holds 2^32 values, more than an int can count. Any int is a right answer, so
        // the test is that the call returns.
        const int any = randomInteger(INT_MIN, INT_MAX);
        (void)any;
        ASSERT_FALSE(randomChance(0));
        ASSERT_TRUE(randomChance(1));
        const std::string colour = randomColor();
        ASSERT_EQ(colour.size(), 7u);
        ASSERT_EQ(colour.find_first_not_of("#0123456789ABCDEF"), std::string::npos) << colour;
    }
    // Equal ends are a valid range of one value, for reals too, although their upper end is
    // otherwise left out.
    EXPECT_EQ(randomInteger(4, 4), 4);
    EXPECT_EQ(randomReal(1.5, 1.5), 1.5);
    // The width of this range, twice the largest double, overflows to infinity, so a draw computed
    // as low + width * fraction would not be finite.
    const double huge = std::numeric_limits<double>::max();
    EXPECT_TRUE(std::isfinite(randomReal(-huge, huge)));
}

TEST(Random, EmptyRangesAndBadProbabilitiesRaise) {
    // Comparisons with NaN are false, so a check such as low > high would let it through; it has
    // to raise all the same.
    const double nan = std::nan("");
    const struct {
        std::function<void()> draw;
        const char* message;
    } cases[] = {
        {[] { randomInteger(6, 1); }, "randomInteger: no number lies from 6 to 1"},
        {[] { randomReal(1, 0); }, "randomReal: no number lies from 1 to 0"},
        {[&] { randomReal(0, nan); }, "randomReal: no number lies from 0 to nan"},
        {[] { randomReal(0, INFINITY); }, "randomReal: no number lies from 0 to inf"},
        {[] { randomChance(1.5); }, "randomChance: the probability 1.5 is not from 0 to 1"},
        {[] { randomChance(-0.1); }, "randomChance: the probability -0.1 is not from 0 to 1"},
        {[&] { randomChance(nan); }, "randomChance: the probability nan is not from 0 to 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(messageOf(c.draw), c.message);
}

// The probe's line of draws, run with the environment given.
std::string probeRun(const std::vector<std::pair<std::string, std::string>>& env) {
    std::string command;
    // Settings inherited from the tester's shell would reach the probe: a QOBSEED there would make
    // the two unseeded runs below alike.
    for (const char* name : {"QOBEVENTS", "QOBSEED", "DISPLAY", "QOBCONSOLE"})
        command += "unset " + std::string(name) + "; ";
    for (const auto& [name, value] : env) command += name + "='" + value + "' ";
    // Standard error joins the output so that warnings are returned too, and /dev/null gives the
    // probe an immediate end of input.
    command += "QOBCONSOLE=terminal '" RANDOM_PROBE "' 2>&1 < /dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    EXPECT_EQ(pclose(pipe), 0) << out;
    return out;
}

TEST(RandomRuns, ASeedOrAnEventScriptMakesARunRepeat) {
    const std::string seven = probeRun({{"QOBSEED", "7"}});
    EXPECT_EQ(probeRun({{"QOBSEED", "7"}}), seven);
    EXPECT_NE(probeRun({{"QOBSEED", "8"}}), seven);
    EXPECT_NE(probeRun({}), probeRun({}));
    const std::string warned = probeRun({{"QOBSEED", "seven"}});
    // rfind with position 0 can match only at the very start, so the warning has to come before
    // the draws.
    EXPECT_EQ(warned.rfind("Warning: QOBSEED is \"seven\", not a whole number; ignored\n", 0), 0u)
        << warned;
#ifdef QOB_JAR
    std::string folder = (std::filesystem::temp_directory_path() / "random-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string script = folder + "/nothing.events";
    FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("# a user who does nothing\n", file);
    std::fclose(file);
    // No seed is set here: the script alone must make the two runs alike.
    const std::vector<std::pair<std::string, std::string>> scripted = {{"QOBEVENTS", script},
                                                                       {"QOBJAR", QOB_JAR}};
    const std::string first = probeRun(scripted);
    EXPECT_EQ(probeRun(scripted), first);
    // rmdir takes only an empty directory, so the script goes first.
    std::remove(script.c_str());
    rmdir(folder.c_str());
#endif
}

}  // namespace
