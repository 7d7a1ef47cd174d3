#include "readers/cue.h"

#include <algorithm>

#include "readers/ass_reader.h"
#include "readers/smi_reader.h"
#include "readers/srt_reader.h"
#include "text/strings.h"

namespace tav {

void sortCuesByStart(CueList& cues) {
  std::stable_sort(cues.begin(), cues.end(),
                   [](const SubtitleCue& a, const SubtitleCue& b) { return a.startMs < b.startMs; });
}

CueList readSubtitle(std::u16string_view extension, std::u16string_view text) {
  const std::u16string ext = lowerCase(extension);
  if (ext == u".smi") return readSmi(text);
  if (ext == u".srt") return readSrt(text);
  if (ext == u".ass") return readAss(text);
  return {};
}

}  // namespace tav
