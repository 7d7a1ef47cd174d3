#include "markup/sami_to_ass.h"

namespace tav {

std::u16string samiMarkupToAss(std::u16string_view, int32_t) { return {}; }
std::u16string attributeValue(std::u16string_view, std::u16string_view) { return {}; }
std::u16string stripTrailingResets(std::u16string_view text, int32_t) { return std::u16string(text); }
std::u16string tidyOverrides(std::u16string_view text, int32_t) { return std::u16string(text); }

}  // namespace tav
