/*
 * Checks the path helpers and the filename matcher against fixed tables, the process environment
 * and a second matcher. The path tests compare whole results, and those that depend on HOME set it
 * through a guard or inside a forked child, so later tests see the old value. The matcher tests
 * start with hand-written cases, go on to random names and patterns whose outcome must equal that
 * of the recursive matcher, and end with very large inputs whose answers can be worked out by
 * counting. Errors are compared by their message text.
 */
#include "support/paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "support/error.h"
#include "tests/error-message.h"
#include "tests/recursive-match.h"

namespace {

// Sets or unsets HOME for one test and puts the old value back.
class HomeGuard {
public:
    explicit HomeGuard(const char* value) {
        // Copies the text into a string, because the pointer from getenv may no longer be valid
        // once setenv or unsetenv has run.
        if (const char* old = std::getenv("HOME")) saved = old;
        if (value) {
            setenv("HOME", value, 1);
        } else {
            unsetenv("HOME");
        }
    }
    ~HomeGuard() {
        if (saved) {
            setenv("HOME", saved->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }

private:
    // Without a value when HOME was unset at construction, which differs from HOME set to an empty
    // string; the destructor needs the difference to choose between unsetenv and setenv.
    std::optional<std::string> saved;
};

}  // namespace

TEST(Paths, TakingNamesApart) {
    struct Case {
        const char* name;
        const char* root;
        const char* extension;
        const char* head;
        const char* tail;
    };
    // In each row root plus extension gives back the name. A dot counts only after the last
    // separator, slash or backslash, so "a.b/c" has no extension, while ".bashrc" is all
    // extension. The head drops the separator unless it is the root directory, as in "/c".
    const Case cases[] = {
        {"a/b.c.d", "a/b.c", ".d", "a", "b.c.d"},
        {"a.b/c", "a.b/c", "", "a.b", "c"},
        {"a.b\\c", "a.b\\c", "", "a.b", "c"},
        {".bashrc", "", ".bashrc", "", ".bashrc"},
        {"x.tar.gz", "x.tar", ".gz", "", "x.tar.gz"},
        {"a/b/c", "a/b/c", "", "a/b", "c"},
        {"/c", "/c", "", "/", "c"},
        {"c", "c", "", "", "c"},
        {"a/", "a/", "", "a", ""},
        {"a\\b", "a\\b", "", "a", "b"},
        {"dir.d/", "dir.d/", "", "dir.d", ""},
        {"file.", "file", ".", "", "file."},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getRoot(c.name), c.root) << c.name;
        EXPECT_EQ(getExtension(c.name), c.extension) << c.name;
        EXPECT_EQ(getHead(c.name), c.head) << c.name;
        EXPECT_EQ(getTail(c.name), c.tail) << c.name;
    }
    EXPECT_EQ(getDirectoryPathSeparator(), "/");
    EXPECT_EQ(getSearchPathSeparator(), ":");
}

TEST(Paths, DefaultExtension) {
    // Each row is name, extension, result. A plain extension is added only where there is none; a
    // leading star replaces the last one, so "x.tar.gz" with "*.zip" gives "x.tar.zip", and a lone
    // star just removes it.
    const char* cases[][3] = {
        {"file", ".txt", "file.txt"},      {"file.dat", ".txt", "file.dat"},
        {"file.dat", "*.txt", "file.txt"}, {"file", "*.txt", "file.txt"},
        {"a.b/c", ".txt", "a.b/c.txt"},    {"x.tar.gz", "*.zip", "x.tar.zip"},
        {"file.dat", "*", "file"},         {"file", "", "file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaultExtension(c[0], c[1]), c[2]) << c[0] << " " << c[1];
    }
}

TEST(ExpandPathname, HomeDirectoryFromTheEnvironment) {
    HomeGuard home("/home/someone");
    EXPECT_EQ(expandPathname("~/notes"), "/home/someone/notes");
    EXPECT_EQ(expandPathname("~"), "/home/someone");
    // Backslashes come out as slashes with or without a tilde, and a tilde is special only as the
    // first character.
    EXPECT_EQ(expandPathname("~\\a\\b"), "/home/someone/a/b");
    EXPECT_EQ(expandPathname("a\\b"), "a/b");
    EXPECT_EQ(expandPathname("a~/b"), "a~/b");
    EXPECT_EQ(expandPathname(""), "");
}

TEST(ExpandPathname, HomeDirectoryFromTheUserDatabase) {
    const passwd* me = getpwuid(getuid());
    if (!me) GTEST_SKIP() << "no user database entry for this user";
    // getpwuid returns storage that a later user lookup may overwrite, so both fields are copied
    // before expandPathname runs.
    const std::string myHome = me->pw_dir;
    const std::string myName = me->pw_name;
    // With HOME unset, the expected directory can come only from the user database entry.
    HomeGuard home(nullptr);
    EXPECT_EQ(expandPathname("~/x"), myHome + "/x");
    EXPECT_EQ(expandPathname("~" + myName + "/x"), myHome + "/x");
    EXPECT_EQ(expandPathname("~" + myName), myHome);
}

TEST(ExpandPathname, UnknownUserRaises) {
    EXPECT_EQ(messageOf([] { expandPathname("~nosuchuser-xq7/x"); }),
              "expandPathname: No such user");
}

TEST(ExpandPathname, TildeStaysWhenNoHomeIsKnown) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run as a user with no database entry";
    uid_t stranger = 54321;
    while (getpwuid(stranger)) stranger++;
    // A child does the work because root cannot take back setuid, and the changed user and
    // environment must not reach the other tests.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        unsetenv("HOME");
        if (setuid(stranger) != 0) _exit(2);
        // _exit skips the exit handlers and stdio buffers inherited from the test process. Status
        // 1 means a wrong result and 2 a failed setuid.
        _exit(expandPathname("~\\x") == "~/x" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by exiting, not by a signal, so this
    // comes first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(MatchFilenamePattern, Matches) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A set closes at the first bracket, so "[]]" is an empty set followed by a literal "]" and
    // cannot match one byte, while "[^]" accepts any byte. After a dash the bracket is the end of
    // the range instead, as in "[a-]]". An unclosed set is no error if the name runs out before
    // it, as with "a" against "a[".
    const Case cases[] = {
        {"a.txt", "*.txt", true},
        {"a.txt", "?.txt", true},
        {"a.txt", "[a-c].txt", true},
        {"a.txt", "[^a-c].txt", false},
        {"d.txt", "[^a-c].txt", true},
        {"dir/a.txt", "*.txt", true},
        {"", "*", true},
        {"", "?", false},
        {"", "", true},
        {"a", "", false},
        {"]", "[]]", false},
        {"", "[a", false},
        {"abc", "a*c", true},
        {"ac", "a*c", true},
        {"abcb", "a*b", true},
        {"abcd", "a*b", false},
        {"abc", "a**c", true},
        {"A.txt", "a.txt", false},
        {"b", "[abc]", true},
        {"-", "[a-]]", false},
        {"x", "[^]", true},
        {"a", "[^]", true},
        {"abc", "???", true},
        {"ab", "???", false},
        {"a", "a[", false},
        {"xyz", "*[z]", true},
        {"\xE9", "[\x80-\xFF]", true},
        {"e", "[\x80-\xFF]", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "*a*a*a*a*a*b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchFilenamePattern(c.name, c.pattern), c.matches)
            << '"' << c.name << "\" against \"" << c.pattern << '"';
    }
}

TEST(MatchFilenamePattern, UnclosedSetRaisesWhenReached) {
    // Here a byte of the name is left when the open set is reached. In "[a-]" the bracket is taken
    // as the end of the range, so nothing closes the set.
    const char* cases[][2] = {
        {"a", "[a"},  {"b", "[a-]"},  {"a", "["},     {"a", "[^"},
        {"ab", "*["}, {"xy", "?*[x"}, {"-", "[a-]x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf([&] { matchFilenamePattern(c[0], c[1]); }),
                  "matchFilenamePattern: missing ]")
            << c[0] << " against " << c[1];
    }
}

namespace {

// The length runs from 0 to maxLength inclusive. The alphabet must not be empty, and repeating a
// character makes it likelier: "aaab" gives an a three times in four.
std::string randomText(std::mt19937& rnd, const std::string& alphabet, std::size_t maxLength) {
    std::string text(rnd() % (maxLength + 1), ' ');
    for (char& c : text) c = alphabet[rnd() % alphabet.size()];
    return text;
}

void expectSameOutcomes(const std::string& name, const std::string& pattern) {
    ASSERT_EQ(outcome(matchFilenamePattern, name, pattern), outcome(recursiveMatch, name, pattern))
        << '"' << name << "\" against \"" << pattern << '"';
}

}  // namespace

// Short patterns over the characters that mean something, set syntax
// included, against names over bytes that those sets can hold.
TEST(MatchFilenamePattern, AgreesWithTheRecursiveMatcherOnRandomPatterns) {
    // The fixed seed lets a failing case come up again when the same build is rerun.
    std::mt19937 rnd(2024);
    for (int i = 0; i < 200000; i++) {
        expectSameOutcomes(randomText(rnd, "ab-]^", 8), randomText(rnd, "ab*?[]^-", 10));
    }
}

// Parts between stars longer than one 64-bit word of the automaton, against
// random names and against names built to fit them.
TEST(MatchFilenamePattern, AgreesWithTheRecursiveMatcherOnLongParts) {
    const char* elements[] = {"a", "a", "a", "a", "?", "[ab]", "[^a]", "b"};
    std::mt19937 rnd(99);
    for (int i = 0; i < 300; i++) {
        std::string pattern;
        std::string fitting;  // each element as a byte it accepts, each star as ""
        for (int part = 0; part < 4; part++) {
            if (part > 0) pattern += "*";
            // The first part has 0 to 2 elements and the later ones 0 to 140, so many pass 64.
            const std::size_t length = part == 0 ? rnd() % 3 : rnd() % 141;
            for (std::size_t j = 0; j < length; j++) {
                const std::string element = elements[rnd() % 8];
                pattern += element;
                fitting += element == "[^a]" ? 'b' : element == "b" ? 'b' : 'a';
            }
        }
        expectSameOutcomes(fitting, pattern);
        expectSameOutcomes(randomText(rnd, "aaab", 300), pattern);
        // If the first part is empty, the pattern begins with a star that can absorb the random
        // prefix; otherwise the prefix shifts the name against a fixed start.
        expectSameOutcomes(randomText(rnd, "aaab", 60) + fitting, pattern);
    }
}

// Inputs that took the recursive matcher exponential time or overflowed its
// stack; each answer follows from the shape of the case.
TEST(MatchFilenamePattern, ManyStarsAndLongNames) {
    std::string stars;
    for (int i = 0; i < 20; i++) stars += "*a";
    EXPECT_FALSE(matchFilenamePattern(std::string(100, 'a'), stars + "*b"));
    EXPECT_TRUE(matchFilenamePattern(std::string(100, 'a') + "b", stars + "*b"));
    EXPECT_TRUE(matchFilenamePattern("x", std::string(100000, '*')));
    EXPECT_FALSE(matchFilenamePattern("x", std::string(100000, '*') + "y"));
    std::string starA;
    for (int i = 0; i < 100000; i++) starA += "*a";
    // Each "*a" needs one a of its own, so 100000 of them just fit and 99999 fall one short.
    EXPECT_TRUE(matchFilenamePattern(std::string(100000, 'a'), starA));
    EXPECT_FALSE(matchFilenamePattern(std::string(99999, 'a'), starA));
    std::string alternating;
    for (int i = 0; i < 50000; i++) alternating += "*?";
    EXPECT_TRUE(matchFilenamePattern(std::string(50000, 'q'), alternating));
    EXPECT_FALSE(matchFilenamePattern(std::string(49999, 'q'), alternating));
    // The pairs can use up 50000 bytes, which leaves one byte for the open set to be tested
    // against, and that raises.
    EXPECT_EQ(messageOf([&] { matchFilenamePattern(std::string(50001, 'q'), alternating + "["); }),
              "matchFilenamePattern: missing ]");
    // For the match, the first star takes 95000 bytes, the question marks the next 5000, then
    // comes the b, and the last star takes nothing.
    const std::string longPart = "*" + std::string(5000, '?') + "b*";
    EXPECT_FALSE(matchFilenamePattern(std::string(100000, 'a'), longPart));
    EXPECT_TRUE(matchFilenamePattern(std::string(100000, 'a') + "b", longPart));
}
