/*
 * Checks the translation between colour strings and RGB integers in both directions. Tables of
 * inputs and expected results run through canonicalColorName, convertColorToRGB and
 * convertRGBToColor; rejected strings pass through failureOf, which turns the exception into text
 * a table can hold. The last test chains both conversions, so names and hexadecimal spellings of
 * one colour must meet in a single form.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/colours.h"
#include "support/error.h"

namespace {

// Gives the message of the ErrorException that the conversion raises. When nothing is thrown it
// returns a text that matches no expected message, so the comparison in the caller fails.
std::string failureOf(const std::string& color) {
    try {
        convertColorToRGB(color);
    } catch (const ErrorException& e) {
        return e.getMessage();
    }
    return "no error";
}

TEST(CanonicalColorName, DropsBlanksAndUnderscoresAndLowersTheRest) {
    EXPECT_EQ(canonicalColorName("Dark Gray"), "darkgray");
    EXPECT_EQ(canonicalColorName("DARK_GRAY"), "darkgray");
    EXPECT_EQ(canonicalColorName(" \t_Light__Gray\n"), "lightgray");
    EXPECT_EQ(canonicalColorName("#Ab-1"), "#ab-1");
    EXPECT_EQ(canonicalColorName(""), "");
}

TEST(ConvertColorToRGB, EveryNameOfTheTable) {
    const struct {
        const char* name;
        int rgb;
    } table[] = {
        {"black", 0x000000}, {"darkgray", 0x595959}, {"gray", 0x999999},    {"lightgray", 0xBFBFBF},
        {"white", 0xFFFFFF}, {"red", 0xFF0000},      {"yellow", 0xFFFF00},  {"green", 0x00FF00},
        {"cyan", 0x00FFFF},  {"blue", 0x0000FF},     {"magenta", 0xFF00FF}, {"orange", 0xFFC800},
        {"pink", 0xFFAFAF},
    };
    for (const auto& entry : table)
        EXPECT_EQ(convertColorToRGB(entry.name), entry.rgb) << entry.name;
}

// The value limits a number, not its digit count: ten digits pass in "#00000000FF" because they
// amount to 0xFF, and 0x7FFFFFFF is the largest value a 32-bit int holds.
TEST(ConvertColorToRGB, NamesInAnySpellingAndHexadecimalNumbers) {
    const struct {
        const char* color;
        int rgb;
    } cases[] = {
        {"", -1},
        {"Light_Gray", 0xBFBFBF},
        {"  RED ", 0xFF0000},
        {"Dark Gray", 0x595959},
        {"#ff8000", 0xFF8000},
        {"#FF8000", 0xFF8000},
        // Read as a number, not as a short form of red.
        {"#F00", 0x000F00},
        {"#0", 0},
        {"# 12", 0x12},
        {"#12 ", 0x12},
        {"#00000000FF", 0xFF},
        {"#7FFFFFFF", 0x7FFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertColorToRGB(c.color), c.rgb) << '"' << c.color << '"';
}

// A '#' must come first to start a number, so " #FF0000" is looked up as a name. Messages quote
// the argument with its blanks and capitals, not the canonical form.
TEST(ConvertColorToRGB, IllegalNumbersAndUnknownNamesNameTheStringAsPassed) {
    const struct {
        const char* color;
        const char* message;
    } cases[] = {
        {"#12G456", "setColor: Illegal color - #12G456"},
        {"#", "setColor: Illegal color - #"},
        {"#xyz", "setColor: Illegal color - #xyz"},
        {"#FF@", "setColor: Illegal color - #FF@"},
        {"#FF 00", "setColor: Illegal color - #FF 00"},
        // A sign would pass "#-1" off as no colour.
        {"#-1", "setColor: Illegal color - #-1"},
        {"#+FF", "setColor: Illegal color - #+FF"},
        {"#0xFF", "setColor: Illegal color - #0xFF"},
        {"#80000000", "setColor: Illegal color - #80000000"},
        {"#FFFFFFFFFFFFFFFFFF", "setColor: Illegal color - #FFFFFFFFFFFFFFFFFF"},
        {"purple", "setColor: Undefined color - purple"},
        {"Dark Purple ", "setColor: Undefined color - Dark Purple "},
        {" #FF0000", "setColor: Undefined color -  #FF0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(failureOf(c.color), c.message) << '"' << c.color << '"';
}

// The low 24 bits make the digits: 0x7F123456 gives 123456, and -2, which is 0xFFFFFFFE, gives
// FFFFFE. -1 is set apart as no colour.
TEST(ConvertRGBToColor, SixUpperCaseDigitsOrNothing) {
    const struct {
        int rgb;
        const char* color;
    } cases[] = {
        {-1, ""},
        {0, "#000000"},
        {255, "#0000FF"},
        {0xFFC800, "#FFC800"},
        {0x0A0B0C, "#0A0B0C"},
        {0x7F123456, "#123456"},
        {-2, "#FFFFFE"},
    };
    for (const auto& c : cases) EXPECT_EQ(convertRGBToColor(c.rgb), c.color) << c.rgb;
}

TEST(ColourNormalForm, EverySpellingEndsUpTheSame) {
    for (const char* color : {"orange", "ORANGE", "#ffc800", "#FFC800", "# FfC800"}) {
        EXPECT_EQ(convertRGBToColor(convertColorToRGB(color)), "#FFC800") << color;
    }
}

}  // namespace
