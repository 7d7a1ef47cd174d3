#include "writers/srt_writer.h"

#include <algorithm>

#include "text/strings.h"
#include "writers/end_time.h"

namespace tav {

namespace {
// Appends the decimal digits of `value` (not negative), zero-padded to `width`, straight into
// `out`: two times per cue would otherwise cost eight temporary strings.
void appendPadded(std::u16string& out, uint64_t value, int width) {
  char16_t digits[20];
  int count = 0;
  do {
    digits[count++] = char16_t(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = count; i < width; ++i) out.push_back(u'0');
  while (count > 0) out.push_back(digits[--count]);
}

void appendSrtTime(std::u16string& out, int32_t ms) {
  const uint32_t t = uint32_t(std::max(ms, 0));
  appendPadded(out, t / 3600000, 2);
  out.push_back(u':');
  appendPadded(out, t % 3600000 / 60000, 2);
  out.push_back(u':');
  appendPadded(out, t % 60000 / 1000, 2);
  out.push_back(u',');
  appendPadded(out, t % 1000, 3);
}
}  // namespace

std::u16string formatSrtTime(int32_t ms) {
  std::u16string out;
  appendSrtTime(out, ms);
  return out;
}

std::u16string renderSrt(const CueList& cues) {
  std::u16string out;
  size_t size = 0;
  for (const SubtitleCue& cue : cues) size += cue.text.size() + 48;  // number, times and line ends
  out.reserve(size);
  for (size_t i = 0; i < cues.size(); ++i) {
    appendPadded(out, uint64_t(i) + 1, 1);
    out += u"\r\n";
    appendSrtTime(out, cues[i].startMs);
    out += u" --> ";
    appendSrtTime(out, effectiveEndMs(cues, i));
    out += u"\r\n";
    out += cues[i].text;
    out += u"\r\n\r\n";
  }
  return out;
}

}  // namespace tav
