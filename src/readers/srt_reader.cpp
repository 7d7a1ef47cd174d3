#include "readers/srt_reader.h"

#include "text/strings.h"

namespace tav {

const Regex& srtBlockPattern() {
  static const Regex pattern(
      u"(?:^|\\r?\\n)\\s*\\d+\\s*\\r?\\n\\s*(\\d{2}:\\d{2}:\\d{2},\\d{3})\\s*-->\\s*"
      u"(\\d{2}:\\d{2}:\\d{2},\\d{3})\\s*\\r?\\n([\\s\\S]*?)(?=\\r?\\n\\s*\\r?\\n|$)",
      Regex::kIgnoreCase);
  return pattern;
}

int32_t parseSrtTime(std::u16string_view text) {
  // Exactly "dd:dd:dd,ddd"; at most 99:99:99,999, which fits 32 bits.
  if (text.size() != 12 || text[2] != u':' || text[5] != u':' || text[8] != u',') return -1;
  int32_t value[4] = {0, 0, 0, 0};
  const int starts[4] = {0, 3, 6, 9}, lengths[4] = {2, 2, 2, 3};
  for (int f = 0; f < 4; ++f)
    if (!parseDigits32(text.substr(starts[f], lengths[f]), value[f])) return -1;
  return ((value[0] * 60 + value[1]) * 60 + value[2]) * 1000 + value[3];
}

CueList readSrt(std::u16string_view text) {
  CueList cues;
  srtBlockPattern().forEach(text, [&](const RegexMatch& m) {
    const int32_t start = parseSrtTime(trimView(m.str(text, 1)));
    const int32_t end = parseSrtTime(trimView(m.str(text, 2)));
    if (start < 0 || start >= end) return;
    std::u16string body = normalizeLines(m.str(text, 3));
    if (body.empty()) return;
    cues.push_back(SubtitleCue{start, end, std::move(body), {}, "?", {}});
  });
  sortCuesByStart(cues);
  return cues;
}

}  // namespace tav
