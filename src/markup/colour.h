// Colour values of SAMI color attributes as ASS colours.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

// The ASS colour of a color attribute value, or "" when it is not a colour. Never throws.
// Accepted: one of the 84 colour names (any letter case), "#RRGGBB", "#RGB", or six or three
// bare hexadecimal digits; white space around the value and one pair of matching quotes are
// ignored. The result is "&H" + blue, green, red as two upper-case hex digits each + "&".
// A hexadecimal part that starts with a minus sign ("#-1-1-1") is not a colour.
std::u16string toAssColour(std::u16string_view value);

}  // namespace tav
