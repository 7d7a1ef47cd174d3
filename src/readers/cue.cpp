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

void reserveForNextCue(CueList& cues, size_t done, size_t total) {
  const size_t count = cues.size();
  if (count < cues.capacity()) return;
  size_t grown = count < 64 ? std::max<size_t>(2 * count, 16) : count + count / 4;
  // A few cues project nothing; at the end of the document there is nothing left to project.
  // The cap (twice the document's bytes, room for a 56-byte cue, above the densest real film)
  // keeps a dense start before a huge last cue from reserving for cues that never come.
  if (count >= 64 && done > 0 && done < total) {
    const double projected = double(count) / double(done) * double(total) * 1.25;
    const double cap = 2.0 * double(total) * sizeof(char16_t) / sizeof(SubtitleCue);
    grown = std::max(grown, size_t(std::min(projected, cap)));
  }
  cues.reserve(grown);
}

}  // namespace tav
