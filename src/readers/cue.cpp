#include "readers/cue.h"

#include <algorithm>

#include "readers/ass_reader.h"
#include "readers/smi_reader.h"
#include "readers/srt_reader.h"
#include "readers/vtt_reader.h"
#include "text/strings.h"

namespace tav {

void sortCuesByStart(CueList& cues) {
  auto byStart = [](const SubtitleCue& a, const SubtitleCue& b) { return a.startMs < b.startMs; };
  // Readers sort their result and the pipeline sorts each group again: the second time, and
  // for most files the first, the list is already in order.
  if (std::is_sorted(cues.begin(), cues.end(), byStart)) return;
  std::stable_sort(cues.begin(), cues.end(), byStart);
}

SubtitleFormat subtitleFormatOf(std::u16string_view extension) {
  const std::u16string ext = lowerCase(extension);
  if (ext == u".smi" || ext == u".sami") return SubtitleFormat::Sami;
  if (ext == u".srt") return SubtitleFormat::SubRip;
  if (ext == u".ass") return SubtitleFormat::Ass;
  if (ext == u".ssa") return SubtitleFormat::Ssa;
  if (ext == u".vtt") return SubtitleFormat::WebVtt;
  return SubtitleFormat::None;
}

bool isSubtitleExtension(std::u16string_view extension) {
  return subtitleFormatOf(extension) != SubtitleFormat::None;
}

CueList readSubtitle(std::u16string_view extension, std::u16string_view text) {
  switch (subtitleFormatOf(extension)) {
    case SubtitleFormat::Sami: return readSmi(text);
    case SubtitleFormat::SubRip: return readSrt(text);
    case SubtitleFormat::Ass:
    case SubtitleFormat::Ssa: return readAss(text);
    case SubtitleFormat::WebVtt: return readVtt(text);
    default: return {};
  }
}

}  // namespace tav
