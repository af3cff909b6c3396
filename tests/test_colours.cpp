/*
 * Checks how colour strings become numbers and normal forms, how numbers become strings again, and
 * what is said of a string, a component or a line width that cannot be used. Nearly every test is
 * a table of inputs with expected results, looped over with the input printed on a failure. The
 * error tests go through failureOfCall, which turns a thrown ErrorException into its message, so
 * that failures compare as plain text. Those messages begin with the name of an operation, which
 * normalColor and rgbColor are told by their caller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/colours.h"
#include "support/error.h"
#include "support/internal/colours.h"

using qob::detail::normalColor;
using qob::detail::requireLineWidth;
using qob::detail::rgbColor;

namespace {

// Gives the message of the ErrorException that the operation throws, or "no error" when it returns
// normally. No other type is caught here, so a different exception leaves the helper and fails the
// test instead of passing for a message.
template <typename Operation>
std::string failureOfCall(Operation operation) {
    try {
        operation();
    } catch (const ErrorException& e) {
        return e.getMessage();
    }
    return "no error";
}

// The converted number is dropped, so a string that is accepted gives "no error" and not its
// value.
std::string failureOf(const std::string& color) {
    return failureOfCall([&] { convertColorToRGB(color); });
}

TEST(CanonicalColorName, DropsBlanksAndUnderscoresAndLowersTheRest) {
    EXPECT_EQ(canonicalColorName("Dark Gray"), "darkgray");
    EXPECT_EQ(canonicalColorName("DARK_GRAY"), "darkgray");
    // Blanks include the tab and the newline, and they go at the ends as well as in the middle, as
    // do repeated underscores.
    EXPECT_EQ(canonicalColorName(" \t_Light__Gray\n"), "lightgray");
    EXPECT_EQ(canonicalColorName("#Ab-1"), "#ab-1");
    EXPECT_EQ(canonicalColorName(""), "");
}

// The values are the library's own: orange is FFC800 here where the web's is FFA500, so a value
// taken over from a web list would fail.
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

// What follows the hash is read as one hexadecimal number, so leading zeros change nothing and a
// short number fills from the right: "#F00" is 0x000F00, a dark green. The empty string gives -1,
// which no real colour has and which stands for no colour.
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
        {"#7FFFFFF", 0x7FFFFFF},
        // Eight digits are an opacity and a colour: the value is the colour's.
        {"#7FFFFFFF", 0xFFFFFF},
        {"#80000000", 0},
    };
    // One digit more changes the result: the seven digits of "#7FFFFFF" stay whole although they
    // need more than 24 bits, while eight lose their top two, so "#7FFFFFFF" drops the 7F and
    // gives 0xFFFFFF.
    for (const auto& c : cases)
        EXPECT_EQ(convertColorToRGB(c.color), c.rgb) << '"' << c.color << '"';
}

// The message ends with the string untouched, so "Dark Bluish " keeps its capitals and its last
// blank though the lookup ignores both. A blank in front of the hash makes the string a name,
// hence Undefined and not Illegal for " #FF0000".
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
        {"#800000000", "setColor: Illegal color - #800000000"},
        {"#FFFFFFFFFFFFFFFFFF", "setColor: Illegal color - #FFFFFFFFFFFFFFFFFF"},
        {"bluish", "setColor: Undefined color - bluish"},
        {"Dark Bluish ", "setColor: Undefined color - Dark Bluish "},
        {" #FF0000", "setColor: Undefined color -  #FF0000"},
    };
    // The limit is on the value, not on the count of digits: "#800000000" needs 36 bits and is
    // refused, while the ten digits of "#00000000FF" pass in the test above.
    for (const auto& c : cases) EXPECT_EQ(failureOf(c.color), c.message) << '"' << c.color << '"';
}

// Only -1 means no colour. Other numbers give their low 24 bits, so -2 is #FFFFFE and 0x7F123456
// loses its 7F, and small ones are padded with zeros.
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

// Going to a number and back leaves one text for each colour, so two colours can be compared as
// strings however they were spelt.
TEST(ColourNormalForm, EverySpellingEndsUpTheSame) {
    for (const char* color : {"orange", "ORANGE", "#ffc800", "#FFC800", "# FfC800"}) {
        EXPECT_EQ(convertRGBToColor(convertColorToRGB(color)), "#FFC800") << color;
    }
}

TEST(ConvertColorToRGB, TheWebsNamesBesideTheLibrarysOwn) {
    const struct {
        const char* name;
        int rgb;
    } cases[] = {
        {"purple", 0x800080},
        {"Steel Blue", 0x4682B4},
        {"REBECCA_PURPLE", 0x663399},
        {"lightgoldenrodyellow", 0xFAFAD2},
        {"aqua", 0x00FFFF},
        {"yellowgreen", 0x9ACD32},
        // The thirteen keep their values where the web's differ, under either spelling.
        {"gray", 0x999999},
        {"Grey", 0x999999},
        {"dark grey", 0x595959},
        {"LightGrey", 0xBFBFBF},
        {"green", 0x00FF00},
        {"orange", 0xFFC800},
        {"pink", 0xFFAFAF},
    };
    for (const auto& c : cases) EXPECT_EQ(convertColorToRGB(c.name), c.rgb) << c.name;
}

// Unlike the number from convertColorToRGB, the normal form keeps an opacity, so "#80ff0000" stays
// eight digits long. "#00000000" stays distinct from the empty string: fully transparent is a
// colour, empty is none. Seven digits carry no opacity, and only their last six remain.
TEST(NormalColor, OpaqueColoursAreSixDigitsAndOthersKeepTheirOpacity) {
    const struct {
        const char* color;
        const char* normal;
    } cases[] = {
        {"", ""},
        {"tomato", "#FF6347"},
        {"#80ff0000", "#80FF0000"},
        {"# 8000ff00 ", "#8000FF00"},
        {"#00000000", "#00000000"},
        // Fully opaque is the plain form.
        {"#FF123456", "#123456"},
        {"#7FFFFFF", "#FFFFFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalColor(c.color, "setColor"), c.normal) << '"' << c.color << '"';
}

TEST(NormalColor, AFailureNamesTheOperationThatWasCalled) {
    EXPECT_EQ(failureOfCall([] { normalColor("bluish", "setFillColor"); }),
              "setFillColor: Undefined color - bluish");
    EXPECT_EQ(failureOfCall([] { normalColor("#80FF00G0", "setFillColor"); }),
              "setFillColor: Illegal color - #80FF00G0");
}

TEST(RgbColor, EachValueFrom0To255) {
    EXPECT_EQ(rgbColor(255, 128, 0, "setColor"), "#FF8000");
    EXPECT_EQ(rgbColor(0, 0, 0, "setColor"), "#000000");
    // Each row breaks the range in another component and in that one alone, so a check left out
    // for red, green or blue would show.
    for (const auto& rgb : {std::vector<int>{256, 0, 0}, {0, -1, 0}, {0, 0, 1000}}) {
        const std::string text = "(" + std::to_string(rgb[0]) + ", " + std::to_string(rgb[1]) +
                                 ", " + std::to_string(rgb[2]) + ")";
        EXPECT_EQ(failureOfCall([&] { rgbColor(rgb[0], rgb[1], rgb[2], "setColor"); }),
                  "setColor: red, green and blue must each be 0 to 255, not " + text);
    }
}

TEST(RequireLineWidth, OnlyFiniteWidthsAboveZero) {
    EXPECT_EQ(failureOfCall([] { requireLineWidth(0.5); }), "no error");
    // HUGE_VAL is infinite yet more than 0, and every ordered comparison with NAN is false, so a
    // test for "not above 0" alone would let both through. Only the start of the message is
    // compared, which leaves open how such values print.
    for (double width : std::initializer_list<double>{0.0, -2.0, HUGE_VAL, NAN}) {
        EXPECT_THAT(
            failureOfCall([&] { requireLineWidth(width); }),
            testing::StartsWith("setLineWidth: the width must be finite and more than 0, not "))
            << width;
    }
}

}  // namespace
