/*
 * Derives the end time each cue is written with: its source end when after the start, else a
 * default set by the next start, and optionally moved onto that start.
 */
#include "writers/end_time.h"

#include <algorithm>

namespace tav {

int64_t effectiveEndMs(const CueList& cues, size_t index) {
  const int64_t start = std::max<int64_t>(cues[index].startMs, 0);
  if (cues[index].endMs > start) return cues[index].endMs;
  if (index + 1 >= cues.size()) return addMs(start, 2000);
  // Start 9900 with next start 10000 gives max(9999, 10200) = 10200, so a cue stays at least 300
  // ms even if it overlaps the next.
  return std::max(addMs(cues[index + 1].startMs, -1), addMs(start, 300));
}

int64_t meetingEndMs(const CueList& cues, size_t index) {
  const int64_t end = effectiveEndMs(cues, index);
  if (index + 1 >= cues.size()) return end;
  const int64_t next = std::max<int64_t>(cues[index + 1].startMs, 0);
  return end == next || addMs(end, 1) == next ? next : end;
}

}  // namespace tav
