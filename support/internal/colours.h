// Style values as the library's setters read them:
// colours in the normal form shapes and windows keep, and line widths, each
// failure named after the setter that was called.
#ifndef SUPPORT_INTERNAL_COLOURS_H
#define SUPPORT_INTERNAL_COLOURS_H

#include <string>

namespace qob::detail {

// "" for no colour, "#RRGGBB" for an opaque one, "#AARRGGBB" for one that
// lets what is behind it show. A colour that cannot be read raises
// operation + ": Illegal color - " or ": Undefined color - " and the text.
std::string normalColor(const std::string& color, const std::string& operation);
// "#RRGGBB" of three values from 0 to 255; any other raises operation +
// ": red, green and blue must each be 0 to 255, not (r, g, b)".
std::string rgbColor(int red, int green, int blue, const std::string& operation);
// Raises "setLineWidth: the width must be finite and more than 0, not " and
// the width, for any other width.
void requireLineWidth(double width);

}  // namespace qob::detail

#endif
