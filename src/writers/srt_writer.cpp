#include "writers/srt_writer.h"

#include <algorithm>
#include <iterator>

#include "markup/markup_spans.h"
#include "text/strings.h"
#include "writers/class_bold.h"
#include "writers/end_time.h"

namespace tav {

namespace {

// Per-cue pieces as views: their lengths are known without counting them on every append.
constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kArrow = u" --> ";
constexpr std::u16string_view kBlockEnd = u"\r\n\r\n";

// Writes the decimal digits of `value`, zero-padded to `width`, ending just before `end`;
// returns where they start.
char16_t* putPadded(char16_t* end, uint64_t value, int width) {
  char16_t* p = end;
  do {
    *--p = char16_t(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (end - p < width) *--p = u'0';
  return p;
}

// Appends "HH:MM:SS,mmm" with one append: two times per cue would otherwise cost eight
// temporary strings. Only the hours vary in width; the rest is written digit by digit.
void appendSrtTime(std::u16string& out, int32_t ms) {
  const uint32_t t = uint32_t(std::max(ms, 0));
  const uint32_t minutes = t / 60000 % 60, seconds = t / 1000 % 60, millis = t % 1000;
  const auto digit = [](uint32_t value) { return char16_t(u'0' + value); };
  char16_t buffer[24];
  char16_t* const end = buffer + 24;
  char16_t* p = end - 10;
  const char16_t tail[10] = {u':', digit(minutes / 10), digit(minutes % 10),  // ":MM"
                             u':', digit(seconds / 10), digit(seconds % 10),  // ":SS"
                             u',', digit(millis / 100), digit(millis / 10 % 10), digit(millis % 10)};
  std::copy(std::begin(tail), std::end(tail), p);
  p = putPadded(p, t / 3600000, 2);
  out.append(p, size_t(end - p));
}
}  // namespace

std::u16string formatSrtTime(int32_t ms) {
  std::u16string out;
  appendSrtTime(out, ms);
  return out;
}

std::u16string renderSrt(const CueList& cues, const SmiStyleSheet& styleSheet) {
  std::u16string out;
  size_t size = 0;
  for (const SubtitleCue& cue : cues) size += cue.text.size() + 48;  // number, times and line ends
  out.reserve(size);
  ClassBold classBold(styleSheet);
  std::u16string styled;  // the tags of the styled cue at hand
  for (size_t i = 0; i < cues.size(); ++i) {
    char16_t number[24];
    char16_t* const numberEnd = number + 24;
    const char16_t* digits = putPadded(numberEnd, uint64_t(i) + 1, 1);
    out.append(digits, size_t(numberEnd - digits));
    out += kLineEnd;
    appendSrtTime(out, cues[i].startMs);
    out += kArrow;
    appendSrtTime(out, effectiveEndMs(cues, i));
    out += kLineEnd;
    const std::u16string_view text = subRipTextView(cues[i], classBold(cues[i].className), styled);
    size_t copied = 0;
    for (size_t lf = findUnit(text, u'\n'); lf != std::u16string_view::npos; lf = findUnit(text, u'\n', copied)) {
      out.append(text.substr(copied, lf - copied));
      out += kLineEnd;
      copied = lf + 1;
    }
    out.append(text.substr(copied));
    out += kBlockEnd;
  }
  return out;
}

}  // namespace tav
