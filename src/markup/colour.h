// Colour values of SAMI color attributes as ASS colours.
#pragma once

#include <string>
#include <string_view>

namespace tav {

// The ASS colour of a color attribute value, or "" when it is not a colour. Never throws.
std::u16string toAssColour(std::u16string_view value);

}  // namespace tav
