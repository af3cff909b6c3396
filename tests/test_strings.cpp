/*
 * Checks conversions between numbers and text, case mapping, trimming, and the writing and reading
 * of quoted strings. Real numbers are compared with what the C library prints, besides a table of
 * fixed texts. The quoted form is tested from both sides: against spelled-out literals, and by
 * reading back what was written, so writer and reader have to change together. The tests share no
 * state and can run in any order.
 */
#include "support/strings.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <vector>

#include "support/error.h"
#include "tests/error-message.h"

namespace {

// Reference text for realToString. The default precision of six digits keeps results short, as in
// -2.22507E-308 with 13 characters, so the buffer has ample room.
std::string printfG(double d) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%G", d);
    return buffer;
}

std::string quoted(const std::string& s) {
    std::ostringstream out;
    writeQuotedString(out, s);
    return out.str();
}

}  // namespace

TEST(IntegerToString, WritesPlainDecimal) {
    EXPECT_EQ(integerToString(-5), "-5");
    EXPECT_EQ(integerToString(0), "0");
    // The minimum has no positive counterpart in int, so a conversion that negates first and then
    // takes digits would overflow here.
    EXPECT_EQ(integerToString(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(integerToString(std::numeric_limits<int>::max()), "2147483647");
}

TEST(RealToString, KnownTexts) {
    // Plain notation holds while the decimal exponent lies between -4 and 5, judged after rounding
    // to six digits. So 100000 stays plain, while 999999.5 rounds up to 1000000 and becomes 1E+06.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},         {100.0, "100"},       {3.0, "3"},      {1.0 / 3, "0.333333"},
        {1000000.0, "1E+06"}, {100000.0, "100000"}, {1e20, "1E+20"}, {123456789.0, "1.23457E+08"},
        {0.00001, "1E-05"},   {0.0001, "0.0001"},   {-2.5, "-2.5"},  {999999.5, "1E+06"},
        {HUGE_VAL, "INF"},    {-HUGE_VAL, "-INF"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(realToString(value), text) << text;
}

TEST(RealToString, MatchesPrintfOnHardValues) {
    const double values[] = {
        0.1,
        100.0,
        3.0,
        1.0 / 3,
        1e6,
        1e5,
        1e20,
        123456789.0,
        1e-5,
        1e-4,
        -2.5,
        0.0,
        -0.0,
        0.5e-4,
        123456.5,
        999999.5,
        99999.95,
        1e15,
        DBL_MAX,
        DBL_MIN,
        DBL_MIN / 1024,  // denormal
        std::numeric_limits<double>::denorm_min(),
        0.000123456789,
        -1e-300,
        HUGE_VAL,
        -HUGE_VAL,
        std::nan(""),
    };
    // Comparing texts rather than numbers lets the list hold NaN, which is unequal to itself, and
    // tell -0.0 from 0.0, which compare equal.
    for (double d : values) EXPECT_EQ(realToString(d), printfG(d)) << printfG(d);
}

TEST(StringToInteger, AcceptsOneIntegerWithBlanksAround) {
    // The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int,
    // and the minus sign is applied only afterwards.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"\t\n42\r\v\f", 42},
        {"+7", 7},
        {"-0", 0},
        {"-2147483648", -2147483647 - 1},
        {"007", 7},
        {"2147483647", 2147483647},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(stringToInteger(text), value) << text;
}

TEST(StringToInteger, RejectsAnythingElseWithTheWholeText) {
    // Values one step outside the int range must raise just like malformed text, not wrap around
    // or be clamped.
    const char* bad[] = {"42x",         "4 2", "0x10", "",    "   ", "2147483648",
                         "-2147483649", "+",   "- 1",  "1.5", "x42", "1e3"};
    for (const char* text : bad) {
        // The message carries the input untrimmed, so three blanks appear as three blanks between
        // the parentheses.
        EXPECT_EQ(messageOf([&] { stringToInteger(text); }),
                  std::string("stringToInteger: Illegal integer format (") + text + ")");
    }
}

TEST(StringToReal, AcceptsOneNumberWithBlanksAround) {
    const std::pair<const char*, double> cases[] = {
        {"3.5e2", 350}, {" -0.25", -0.25}, {"+7", 7},      {"1E3 ", 1000},
        {".5", 0.5},    {"5.", 5},         {"1e-2", 0.01}, {" 12 \n", 12},
    };
    // This comparison allows a few units in the last place, so the last bit of a value such as
    // 0.01 is not pinned down.
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(stringToReal(text), value) << text;
}

TEST(StringToReal, RejectsAnythingElseWithTheWholeText) {
    // "1e400" is well formed but too large for a double; it gets the format error too, not
    // infinity. "1e" must not be read as 1 with a letter left over.
    const char* bad[] = {"1.5.2", "", "  ", "abc", "1e", "3.5 x", "- 1", "1e400"};
    for (const char* text : bad) {
        EXPECT_EQ(messageOf([&] { stringToReal(text); }),
                  std::string("stringToReal: Illegal floating-point format (") + text + ")");
    }
}

TEST(CaseMapping, OnlyAsciiLettersChange) {
    std::string all;
    for (int b = 0; b < 256; b++) all += static_cast<char>(b);
    std::string upper = toUpperCase(all), lower = toLowerCase(all);
    for (int b = 0; b < 256; b++) {
        char c = static_cast<char>(b);
        // The range is tested on b, since char may be signed and bytes from 128 up may then be
        // negative. For 'a', 97 - 32 gives 65, which is 'A'.
        EXPECT_EQ(upper[b], (b >= 'a' && b <= 'z') ? c - 32 : c) << b;
        EXPECT_EQ(lower[b], (b >= 'A' && b <= 'Z') ? c + 32 : c) << b;
    }
    EXPECT_TRUE(equalsIgnoreCase("ABC", "abc"));
    EXPECT_TRUE(equalsIgnoreCase("", ""));
    EXPECT_FALSE(equalsIgnoreCase("ab", "abc"));
    // These two bytes differ by 32, just like an ASCII letter pair, so a mapping without a range
    // check would make them equal.
    EXPECT_FALSE(equalsIgnoreCase("\xC9", "\xE9"));  // no case outside ASCII
}

TEST(StartsEndsWith, CharAndStringForms) {
    EXPECT_FALSE(startsWith("", 'a'));
    EXPECT_FALSE(endsWith("", 'a'));
    EXPECT_TRUE(startsWith("abc", 'a'));
    EXPECT_TRUE(endsWith("abc", 'c'));
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_TRUE(endsWith("abc", ""));
    EXPECT_TRUE(startsWith("abc", "ab"));
    EXPECT_TRUE(endsWith("abc", "bc"));
    EXPECT_FALSE(startsWith("abc", "bc"));
    EXPECT_FALSE(endsWith("abc", "ab"));
    // The suffix is longer than the text, so a start computed as 1 - 3 in an unsigned type would
    // wrap around.
    EXPECT_FALSE(endsWith("c", "abc"));
    EXPECT_FALSE(startsWith("a", "abc"));
}

TEST(Trim, DropsAsciiWhitespaceAtBothEnds) {
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim("\t\r\n\v\fx\f"), "x");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(""), "");
    // 0xA0 is the no-break space in Latin-1, but it lies outside ASCII and must stay.
    EXPECT_EQ(trim("\xA0x\xA0"), "\xA0x\xA0");
}

TEST(WriteQuotedString, EscapesByTable) {
    EXPECT_EQ(quoted(std::string("a\n\x01", 3)), "\"a\\n\\1\"");
    EXPECT_EQ(quoted("it's"), "\"it's\"");
    EXPECT_EQ(quoted("\a\b\t\n\v\f\r\"\\"), R"("\a\b\t\n\v\f\r\"\\")");
    // The explicit length is needed because the text begins with a zero byte, where a C string
    // would end. Bytes without a named escape are written in octal without padding: 0x1b is 33 and
    // 0xe9 is 351.
    EXPECT_EQ(quoted(std::string("\0\x1b\x7f\xe9", 4)), R"("\0\33\177\351")");
}

TEST(WriteQuotedString, EscapesAnOctalDigitAfterANumericEscape) {
    // Written as "\17" the pair would read back as the single byte 15.
    EXPECT_EQ(quoted("\x01"
                     "7"),
              R"("\1\67")");
    // 8 is no octal digit, so it ends the escape by itself and can stay plain.
    EXPECT_EQ(quoted("\x01"
                     "8"),
              R"("\18")");
    EXPECT_EQ(quoted("\n7"), R"("\n7")");
}

TEST(QuotedStrings, EveryByteAndEveryPairRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; b++) all += static_cast<char>(b);
    std::vector<std::string> samples = {all, "", "'\"'"};
    for (int a = 0; a < 256; a++) {
        for (int b = 0; b < 256; b++) {
            // The braces build a string of exactly two bytes, zeros included. Pairs matter because
            // an escape may run into the byte after it.
            samples.push_back({static_cast<char>(a), static_cast<char>(b)});
        }
    }
    for (const std::string& s : samples) {
        // The text right after the closing quote shows that the reader takes nothing beyond the
        // literal.
        std::istringstream in(quoted(s) + "rest");
        std::string back;
        readQuotedString(in, back);
        // Stops at the first mismatch instead of reporting up to 65539 of them.
        ASSERT_EQ(back, s) << quoted(s);
        std::string rest;
        in >> rest;
        ASSERT_EQ(rest, "rest");
    }
}

TEST(ReadQuotedString, Examples) {
    struct Case {
        std::string input, result;
        int next;  // next character left in the stream, or EOF
    };
    // An unquoted word keeps inner blanks, loses outer ones, and leaves its terminator in the
    // stream. A doubled quote is no escape: 'it''s' ends after "it". Numeric escapes take digits
    // as long as they come, so octal 1234567 is cut to its low byte, 0x77.
    const Case cases[] = {
        {"  hello world , x", "hello world", ','},
        {"x)", "x", ')'},
        {"a:b", "a", ':'},
        {"w \t\n", "w", '\n'},
        {"'it''s'", "it", '\''},
        {R"("a\x41-b")", "aA-b", EOF},
        {R"("a\101")", "aA", EOF},
        {R"("\x41b")", "\x1b", EOF},
        {R"("\x")", std::string(1, '\0'), EOF},
        {R"("\9")",
         std::string("\0"
                     "9",
                     2),
         EOF},
        {R"("\q\'\"\\")", "q'\"\\", EOF},
        {R"("\a\b\f\n\r\t\v")", "\a\b\f\n\r\t\v", EOF},
        {R"('say "hi"' tail)", "say \"hi\"", ' '},
        {R"("\1234567")", "\x77", EOF},  // any number of digits, low 8 bits kept
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        // Old content shows that the result is replaced, not appended to.
        std::string result = "stale";
        readQuotedString(in, result);
        EXPECT_EQ(result, c.result) << c.input;
        EXPECT_EQ(in.peek(), c.next) << c.input;
    }
}

// A word that meets the end of input instead of a terminator is still delivered, so a failed
// stream alone does not mean that nothing was read.
TEST(ReadQuotedString, WordAtEndOfInputLeavesTheStreamFailed) {
    std::istringstream in("  last word  ");
    std::string result;
    EXPECT_TRUE(readQuotedString(in, result).fail());
    EXPECT_EQ(result, "last word");
}

TEST(ReadQuotedString, BlankInputGivesEmptyResultAndFailure) {
    std::istringstream in(" \t\n ");
    std::string result = "stale";
    EXPECT_TRUE(readQuotedString(in, result).fail());
    EXPECT_EQ(result, "");
}

TEST(ReadQuotedString, UnterminatedLiterals) {
    // A literal closes only with the quote that opened it, so 'abc" stays open. The other inputs
    // stop inside or right after an escape.
    const char* inputs[] = {R"("abc)", R"('abc")", R"("ab\)", R"("\x)", R"("\x4)", R"("\12)"};
    for (const char* input : inputs) {
        std::istringstream in(input);
        std::string result;
        EXPECT_EQ(messageOf([&] { readQuotedString(in, result); }), "Unterminated string") << input;
    }
}
