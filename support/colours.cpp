/*
 * Translates between colour text and 0xRRGGBB integers. Text that starts with "#" is parsed as
 * hexadecimal, and other non-empty text is reduced to a canonical name and looked up in a table
 * that is filled on first need. Failures leave through error(), so a caller that gets -1 back
 * knows the text was empty. The table is shared, unlocked state.
 */
#include "support/colours.h"

#include <climits>

#include "support/error.h"
#include "support/map.h"
#include "support/strings.h"

namespace {

// A local static is built on the first call, so the table is ready even if a static initializer
// elsewhere asks for a colour.
Map<std::string, int>& colorTable() {
    static Map<std::string, int> table;
    return table;
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The digits after "#": blanks may surround them, but nothing else may, not
// even a sign, which would let "#-1" pass for no colour. -1 when illegal.
int parseHexColor(const std::string& str) {
    // Starts at 1 to pass over the "#".
    size_t i = 1;
    while (i < str.size() && isSpace(str[i])) i++;
    size_t first = i;
    long long value = 0;
    for (; i < str.size(); i++) {
        int digit = hexDigitValue(str[i]);
        // Not yet a failure: blanks may follow the digits, and the last line checks that nothing
        // else does.
        if (digit < 0) break;
        value = value * 16 + digit;
        // Testing after each digit stops a long text before it can overflow value. "#7FFFFFFF"
        // still passes; "#80000000" does not.
        if (value > INT_MAX) return -1;
    }
    // No digits at all, as in "#" or "# ".
    if (i == first) return -1;
    while (i < str.size() && isSpace(str[i])) i++;
    return i == str.size() ? static_cast<int>(value) : -1;
}

}  // namespace

void initColorTable() {
    Map<std::string, int>& table = colorTable();
    table.put("black", 0x000000);
    table.put("darkgray", 0x595959);
    table.put("gray", 0x999999);
    table.put("lightgray", 0xBFBFBF);
    table.put("white", 0xFFFFFF);
    table.put("red", 0xFF0000);
    table.put("yellow", 0xFFFF00);
    table.put("green", 0x00FF00);
    table.put("cyan", 0x00FFFF);
    table.put("blue", 0x0000FF);
    table.put("magenta", 0xFF00FF);
    table.put("orange", 0xFFC800);
    table.put("pink", 0xFFAFAF);
}

std::string canonicalColorName(std::string str) {
    std::string name;
    // Table keys must already be in this form, lower case without blanks or underscores, or no
    // lookup will find them.
    for (char c : str) {
        if (!isSpace(c) && c != '_') name += c;
    }
    return toLowerCase(name);
}

int convertColorToRGB(std::string colorName) {
    if (colorName.empty()) return -1;
    if (colorName[0] == '#') {
        int rgb = parseHexColor(colorName);
        if (rgb < 0) error("setColor: Illegal color - " + colorName);
        return rgb;
    }
    Map<std::string, int>& table = colorTable();
    if (table.isEmpty()) initColorTable();
    std::string name = canonicalColorName(colorName);
    if (!table.containsKey(name)) error("setColor: Undefined color - " + colorName);
    return table[name];
}

std::string convertRGBToColor(int rgb) {
    // Must come first, as the loop below would turn -1 into "#FFFFFF".
    if (rgb == -1) return "";
    static const char digits[] = "0123456789ABCDEF";
    std::string color = "#";
    // Takes four bits at a time from the top: 0x0000FF gives 0, 0, 0, 0, F, F. The mask also
    // removes the sign bits that shifting a negative value brings in.
    for (int shift = 20; shift >= 0; shift -= 4) color += digits[(rgb >> shift) & 15];
    return color;
}
