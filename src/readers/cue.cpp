#include "readers/cue.h"

#include <algorithm>

namespace tav {

void sortCuesByStart(CueList& cues) {
  auto byStart = [](const SubtitleCue& a, const SubtitleCue& b) { return a.startMs < b.startMs; };
  // Readers sort their result and the pipeline sorts each group again: the second time, and
  // for most files the first, the list is already in order.
  if (std::is_sorted(cues.begin(), cues.end(), byStart)) return;
  std::stable_sort(cues.begin(), cues.end(), byStart);
}

}  // namespace tav
