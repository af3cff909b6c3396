// Colour names and values. An RGB value is 0xRRGGBB in an int, -1 for no
// colour; a colour string is "" or "#" + six upper-case hexadecimal digits,
// the one form the back end is sent.
#ifndef SUPPORT_COLOURS_H
#define SUPPORT_COLOURS_H

#include <string>

// Fills the table of named colours; done on the first name looked up.
void initColorTable();
// Without white space and underscores, in lower case: "Dark_Gray" gives
// "darkgray".
std::string canonicalColorName(std::string str);
// "" gives -1; "#" + hexadecimal digits is read as a number; anything else
// is looked up by its canonical name.
int convertColorToRGB(std::string colorName);
// -1 gives ""; bits above the lowest 24 are dropped.
std::string convertRGBToColor(int rgb);

#endif
