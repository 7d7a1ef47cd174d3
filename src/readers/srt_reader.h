// SubRip reader: numbered blocks with a timing line become cues.
#pragma once

#include <cstdint>
#include <string_view>

#include "readers/cue.h"
#include "text/regex.h"

namespace tav {

// Cues of a decoded SubRip document, sorted by start. Never fails.
CueList readSrt(std::u16string_view text);

// Milliseconds of "HH:MM:SS,mmm" (the whole string), or -1.
int32_t parseSrtTime(std::u16string_view text);

// The block pattern shared with same-format cleaning: group 1 start, 2 end, 3 text.
const Regex& srtBlockPattern();

}  // namespace tav
