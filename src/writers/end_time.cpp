#include "writers/end_time.h"

#include <algorithm>

#include "text/strings.h"

namespace tav {

int32_t effectiveEndMs(const CueList& cues, size_t index) {
  const int32_t start = std::max(cues[index].startMs, 0);
  if (cues[index].endMs > start) return cues[index].endMs;
  if (index + 1 >= cues.size()) return saturatingAdd(start, 2000);
  return std::max(saturatingAdd(cues[index + 1].startMs, -1), saturatingAdd(start, 300));
}

int32_t meetingEndMs(const CueList& cues, size_t index) {
  const int32_t end = effectiveEndMs(cues, index);
  if (index + 1 >= cues.size()) return end;
  const int32_t next = std::max(cues[index + 1].startMs, 0);
  return end == next || saturatingAdd(end, 1) == next ? next : end;
}

}  // namespace tav
