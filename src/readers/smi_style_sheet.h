// The bold settings of a SAMI STYLE element, carried into ASS styles.
#pragma once

#include <string_view>

namespace tav {

struct SmiStyleSheet {};

// The style sheet of a decoded SAMI document. Never fails; empty when there is none.
SmiStyleSheet parseSmiStyleSheet(std::u16string_view text);

}  // namespace tav
