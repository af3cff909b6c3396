/*
 * Turns colour text into numbers and back. Strings go through readColor, which splits them into an
 * RGB value and an opacity: text starting with "#" is parsed as hexadecimal, other text is looked
 * up by canonical name in one shared table, filled at the first lookup. convertColorToRGB keeps
 * just the RGB part, while normalColor writes both parts back as a uniform string. rgbColor and
 * requireLineWidth check numbers instead and raise an error for those out of range.
 */
#include "support/colours.h"

#include <climits>
#include <cmath>
#include <sstream>

#include "support/error.h"
#include "support/internal/ascii.h"
#include "support/internal/colours.h"
#include "support/map.h"
#include "support/strings.h"

namespace {

// One row of the tables below. The name must already be canonical, in lower case without blanks or
// underscores, because initColorTable stores it unchanged while lookups use the canonical form.
struct NamedColor {
    const char* name;
    int rgb;
};

// The library's own thirteen, whose values differ from the web's for some
// (gray, green, orange, pink), with their other spellings.
const NamedColor OWN_COLORS[] = {
    {"black", 0x000000}, {"darkgray", 0x595959}, {"gray", 0x999999},    {"lightgray", 0xBFBFBF},
    {"white", 0xFFFFFF}, {"red", 0xFF0000},      {"yellow", 0xFFFF00},  {"green", 0x00FF00},
    {"cyan", 0x00FFFF},  {"blue", 0x0000FF},     {"magenta", 0xFF00FF}, {"orange", 0xFFC800},
    {"pink", 0xFFAFAF},  {"darkgrey", 0x595959}, {"grey", 0x999999},    {"lightgrey", 0xBFBFBF},
};

// The rest of the web's colour names.
const NamedColor WEB_COLORS[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"blanchedalmond", 0xFFEBCD},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgreen", 0x006400},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"greenyellow", 0xADFF2F},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgreen", 0x90EE90},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"whitesmoke", 0xF5F5F5},
    {"yellowgreen", 0x9ACD32},
};

// The opacity of a named colour, and of a "#" text that does not have exactly eight digits.
const int OPAQUE = 255;

// Being local to the function, the table is constructed at the first call, so it exists however
// early in the program a colour is looked up.
Map<std::string, int>& colorTable() {
    static Map<std::string, int> table;
    return table;
}

using qob::detail::isSpace;

// The result is 0 to 15, or -1 for any other character, which parseHexColor takes as the end of
// the number.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What readColor makes of a colour string, with the opacity held apart from the RGB value.
struct Color {
    // -1 for none.
    int rgb;
    // From 0, invisible, to 255, opaque.
    int alpha;
};

// The digits after "#": blanks may surround them, but nothing else may, not
// even a sign, which would let "#-1" pass for no colour. Exactly eight
// digits are "#AARRGGBB"; any other count is one number, which must fit an
// int. False when illegal.
bool parseHexColor(const std::string& str, Color& color) {
    // Starts past the "#", which the caller has already checked.
    size_t i = 1;
    while (i < str.size() && isSpace(str[i])) i++;
    size_t first = i;
    long long value = 0;
    for (; i < str.size(); i++) {
        int digit = hexDigitValue(str[i]);
        if (digit < 0) break;
        value = value * 16 + digit;
        // Tested after every digit, so value never exceeds 16 times UINT_MAX plus 15 and a text of
        // any length cannot overflow the long long.
        if (value > UINT_MAX) return false;
    }
    // Leading zeros count as digits: "#0000FF" has six and is opaque blue, "#000000FF" has eight
    // and is blue with opacity 0.
    size_t digits = i - first;
    if (digits == 0) return false;
    while (i < str.size() && isSpace(str[i])) i++;
    if (i != str.size()) return false;
    if (digits == 8) {
        // The top byte is the opacity: "#80FF0000" gives rgb 0xFF0000 and alpha 0x80, which is
        // 128.
        color = {static_cast<int>(value & 0xFFFFFF), static_cast<int>(value >> 24)};
        return true;
    }
    // The loop lets values up to UINT_MAX through for the eight-digit form. Here "#0FFFFFFFF",
    // nine digits, must be refused, as the cast would turn it into -1, which means no colour.
    if (value > INT_MAX) return false;
    color = {static_cast<int>(value), OPAQUE};
    return true;
}

// The operation is the name put in front of error messages. Empty text is a legal colour, none,
// and returns before colorName[0] is looked at.
Color readColor(const std::string& colorName, const std::string& operation) {
    if (colorName.empty()) return {-1, OPAQUE};
    Color color;
    if (colorName[0] == '#') {
        if (!parseHexColor(colorName, color)) error(operation + ": Illegal color - " + colorName);
        return color;
    }
    Map<std::string, int>& table = colorTable();
    if (table.isEmpty()) initColorTable();
    std::string name = canonicalColorName(colorName);
    // The message quotes the name as the caller wrote it, not in its canonical form. The check
    // comes before table[name], so only known names are read from the table.
    if (!table.containsKey(name)) error(operation + ": Undefined color - " + colorName);
    return {table[name], OPAQUE};
}

}  // namespace

void initColorTable() {
    Map<std::string, int>& table = colorTable();
    // The two lists share no name, so their order does not matter now; a name added to both would
    // make it matter.
    for (const NamedColor& color : WEB_COLORS) table.put(color.name, color.rgb);
    for (const NamedColor& color : OWN_COLORS) table.put(color.name, color.rgb);
}

std::string canonicalColorName(std::string str) {
    std::string name;
    // Blanks and underscores go wherever they stand, so " Steel_Blue " finds "steelblue". Other
    // punctuation stays, so "steel-blue" is not found.
    for (char c : str) {
        if (!isSpace(c) && c != '_') name += c;
    }
    return toLowerCase(name);
}

int convertColorToRGB(std::string colorName) { return readColor(colorName, "setColor").rgb; }

std::string convertRGBToColor(int rgb) {
    // Must come first: the lowest 24 bits of -1 are all ones and would come out as "#FFFFFF",
    // white.
    if (rgb == -1) return "";
    static const char digits[] = "0123456789ABCDEF";
    std::string color = "#";
    // One digit for each four bits, highest first: 0xFF8000 gives F, F, 8, 0, 0, 0 at shifts 20
    // down to 0.
    for (int shift = 20; shift >= 0; shift -= 4) color += digits[(rgb >> shift) & 15];
    return color;
}

namespace qob::detail {

// Gives different spellings of a colour one string: "red" and "#FFFF0000" both become "#FF0000",
// as an opaque colour needs no opacity digits. "#80ff0000" becomes "#80FF0000".
std::string normalColor(const std::string& colorName, const std::string& operation) {
    Color color = readColor(colorName, operation);
    std::string rgb = convertRGBToColor(color.rgb);
    if (color.rgb == -1 || color.alpha == OPAQUE) return rgb;
    static const char digits[] = "0123456789ABCDEF";
    // An alpha of 128 gives the digits 8 and 0; substr(1) skips the "#" that rgb already starts
    // with.
    return "#" + std::string{digits[color.alpha >> 4], digits[color.alpha & 15]} + rgb.substr(1);
}

std::string rgbColor(int red, int green, int blue, const std::string& operation) {
    for (int value : {red, green, blue}) {
        if (value < 0 || value > 255) {
            error(operation + ": red, green and blue must each be 0 to 255, not (" +
                  integerToString(red) + ", " + integerToString(green) + ", " +
                  integerToString(blue) + ")");
        }
    }
    // The range check above keeps each value in its own byte; a green of 256 would spill into red.
    // For example 255, 200, 0 packs to 0xFFC800.
    return convertRGBToColor(red << 16 | green << 8 | blue);
}

void requireLineWidth(double width) {
    // Also refuses NaN, which no outline can be drawn with.
    if (width > 0 && !std::isinf(width)) return;
    std::ostringstream text;
    text << width;
    error("setLineWidth: the width must be finite and more than 0, not " + text.str());
}

}  // namespace qob::detail
