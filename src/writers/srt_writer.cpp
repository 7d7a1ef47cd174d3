#include "writers/srt_writer.h"

#include <algorithm>

#include "text/strings.h"
#include "writers/end_time.h"

namespace tav {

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
