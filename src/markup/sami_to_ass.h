// SAMI markup to ASS dialogue text with override tags, and its clean-up passes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// The dialogue text for one cue's SAMI markup, with base font size `baseFontSize`. Never fails.
std::u16string samiMarkupToAss(std::u16string_view markup, int32_t baseFontSize);

// The value of attribute `name` in the raw text of a tag (between "<" and ">"), without
// quotes and in the letter case written; "" when absent or empty.
std::u16string attributeValue(std::u16string_view tag, std::u16string_view name);

// The text without trailing reset blocks.
std::u16string stripTrailingResets(std::u16string_view text, int32_t baseFontSize);

// The text without reset blocks that are immediately undone.
std::u16string tidyOverrides(std::u16string_view text, int32_t baseFontSize);

}  // namespace tav
