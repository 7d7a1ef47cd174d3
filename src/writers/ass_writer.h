// ASS writer: one language group of cues becomes a complete ASS document.
#pragma once

#include <cstdint>
#include <string>

#include "readers/cue.h"
#include "readers/smi_style_sheet.h"

namespace tav {

// The whole document for `cues` (read only) with the given play resolution and base font
// size. Never fails.
std::u16string renderAss(const CueList& cues, int32_t playResX, int32_t playResY, int32_t fontSize,
                         const SmiStyleSheet& styleSheet);

}  // namespace tav
