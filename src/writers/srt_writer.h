// SubRip writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "readers/cue.h"

namespace tav {

// Numbered CR LF blocks, one per cue, in list order. An empty list gives "".
std::u16string renderSrt(const CueList& cues);

// "HH:MM:SS,mmm" (hours widen past 99); negative times are written as 0.
std::u16string formatSrtTime(int32_t ms);

}  // namespace tav
