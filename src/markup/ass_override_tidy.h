// The tidy pass over converted ASS dialogue text: reset blocks that are undone at once go.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// The text without reset blocks that are immediately undone: a reset block is removed when,
// after it, only "\N" breaks and override blocks lead to a block that sets the same property
// again. Gives the fixpoint of repeating, until nothing changes, one pass of six
// left-to-right replacements (colour, italic, bold, underline, strike-out, size), but in
// close to linear time.
std::u16string tidyOverrides(std::u16string_view text, int32_t baseFontSize);

}  // namespace tav
