#include "readers/cue.h"

#include <algorithm>

#include "readers/ass_reader.h"
#include "readers/smi_reader.h"
#include "readers/srt_reader.h"
#include "text/strings.h"

namespace tav {

void sortCuesByStart(CueList& cues) {
  auto byStart = [](const SubtitleCue& a, const SubtitleCue& b) { return a.startMs < b.startMs; };
  // Readers sort their result and the pipeline sorts each group again: the second time, and
  // for most files the first, the list is already in order.
  if (std::is_sorted(cues.begin(), cues.end(), byStart)) return;
  std::stable_sort(cues.begin(), cues.end(), byStart);
}

bool isSubtitleExtension(std::u16string_view extension) {
  const std::u16string lowered = lowerCase(extension);
  return lowered == u".smi" || lowered == u".srt" || lowered == u".ass";
}

CueList readSubtitle(std::u16string_view extension, std::u16string_view text) {
  const std::u16string ext = lowerCase(extension);
  if (ext == u".smi") return readSmi(text);
  if (ext == u".srt") return readSrt(text);
  if (ext == u".ass") return readAss(text);
  return {};
}

}  // namespace tav
