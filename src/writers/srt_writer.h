// SubRip writer and the end-time rule shared with the ASS writer.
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

// The end written for cue i: its end when after its (non-negative) start, else start + 2000
// for the last cue, else max(next start - 1, start + 300). Sums hold at INT32_MAX.
int32_t effectiveEndMs(const CueList& cues, size_t index);

}  // namespace tav
