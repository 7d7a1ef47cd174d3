// The end time the writers give a cue whose source end is missing or not after its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "readers/cue.h"

namespace tav {

// a + b for times, held at the ends of the 64-bit range.
inline int64_t addMs(int64_t a, int64_t b) {
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
  if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
  return a + b;
}

// The end written for cue i: its end when after its (non-negative) start, else start + 2000
// for the last cue, else max(next start - 1, start + 300). Sums hold at INT64_MAX.
int64_t effectiveEndMs(const CueList& cues, size_t index);

// The end the ASS writer gives cue i: effectiveEndMs, except that an end at the next cue's
// written start (max(startMs, 0)) or one millisecond before it becomes that start, so that
// back-to-back cues meet on one centisecond: no blank frame between them, and no overlap.
int64_t meetingEndMs(const CueList& cues, size_t index);

}  // namespace tav
