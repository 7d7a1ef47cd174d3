#include "writers/srt_writer.h"

#include <algorithm>

#include "text/strings.h"

namespace tav {

int32_t effectiveEndMs(const CueList& cues, size_t index) {
  const int32_t start = std::max(cues[index].startMs, 0);
  if (cues[index].endMs > start) return cues[index].endMs;
  if (index + 1 >= cues.size()) return saturatingAdd(start, 2000);
  return std::max(saturatingAdd(cues[index + 1].startMs, -1), saturatingAdd(start, 300));
}

namespace {
void appendPadded(std::u16string& out, int32_t value, int width) {
  std::u16string digits = toDecimal(value);
  for (int i = int(digits.size()); i < width; ++i) out.push_back(u'0');
  out += digits;
}
}  // namespace

std::u16string formatSrtTime(int32_t ms) {
  const int32_t t = std::max(ms, 0);
  std::u16string out;
  appendPadded(out, t / 3600000, 2);
  out.push_back(u':');
  appendPadded(out, t % 3600000 / 60000, 2);
  out.push_back(u':');
  appendPadded(out, t % 60000 / 1000, 2);
  out.push_back(u',');
  appendPadded(out, t % 1000, 3);
  return out;
}

std::u16string renderSrt(const CueList& cues) {
  std::u16string out;
  size_t size = 0;
  for (const SubtitleCue& cue : cues) size += cue.text.size() + 40;
  out.reserve(size);
  for (size_t i = 0; i < cues.size(); ++i) {
    out += toDecimal(int64_t(i) + 1);
    out += u"\r\n";
    out += formatSrtTime(std::max(cues[i].startMs, 0));
    out += u" --> ";
    out += formatSrtTime(effectiveEndMs(cues, i));
    out += u"\r\n";
    out += cues[i].text;
    out += u"\r\n\r\n";
  }
  return out;
}

}  // namespace tav
