// The end time the writers give a cue whose source end is missing or not after its start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "readers/cue.h"

namespace tav {

// The end written for cue i: its end when after its (non-negative) start, else start + 2000
// for the last cue, else max(next start - 1, start + 300). Sums hold at INT32_MAX.
int32_t effectiveEndMs(const CueList& cues, size_t index);

}  // namespace tav
