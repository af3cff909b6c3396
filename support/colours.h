/// @file
/// Colour names and values. An RGB value is an int 0xRRGGBB, -1 for no
/// colour; a colour string is "" (no colour) or "#" and six upper-case
/// hexadecimal digits, the form every shape and window stores.
///
/// The named colours are black, darkgray, gray, lightgray, white, red,
/// yellow, green, cyan, blue, magenta, orange and pink, and every other
/// colour name of the web ("purple", "steelblue", "rebeccapurple" ...);
/// names ignore case, blanks and underscores, and gray may be spelled grey.
/// Where the web gives one of the thirteen another value (gray, green,
/// orange, pink), the library's value holds.
///
/// Shapes and windows also take "#AARRGGBB", a colour with its opacity in
/// front (00 invisible, FF opaque), and keep it so; the RGB value of such a
/// colour is that of its colour alone.
/// @code
/// convertColorToRGB("Light_Gray");   // 0xBFBFBF
/// convertColorToRGB("Steel Blue");   // 0x4682B4
/// convertRGBToColor(0xFF8000);       // "#FF8000"
/// @endcode
#ifndef SUPPORT_COLOURS_H
#define SUPPORT_COLOURS_H

#include <string>

/// Fills the table of named colours. Done by the first name looked up, so a
/// program need not call it.
void initColorTable();
/// str without blanks and underscores, in lower case: "Dark_Gray" gives
/// "darkgray".
std::string canonicalColorName(std::string str);
/// The RGB value of a colour name or "#" text; "" gives -1. The digits after
/// "#" are read as one hexadecimal number, so "#F00" is 0x000F00, except that
/// exactly eight are "#AARRGGBB", whose opacity is dropped here. A "#" text
/// that is not a number raises "setColor: Illegal color - " + colorName; an
/// unknown name raises "setColor: Undefined color - " + colorName.
int convertColorToRGB(std::string colorName);
/// The colour string of rgb: "#" and six upper-case hexadecimal digits, "" for
/// -1. Bits above the lowest 24 are dropped.
std::string convertRGBToColor(int rgb);

#endif
