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

// Writes `piece` so that it ends just before `end`; returns where it starts.
char16_t* putBefore(char16_t* end, std::u16string_view piece) {
  return std::copy_backward(piece.begin(), piece.end(), end);
}

// Writes "HH:MM:SS,mmm" so that it ends just before `end` (at most 16 units: the hours of a
// 32-bit time have three digits); returns where it starts. Only the hours vary in width.
char16_t* putSrtTime(char16_t* end, int32_t ms) {
  const uint32_t t = uint32_t(std::max(ms, 0));
  const uint32_t minutes = t / 60000 % 60, seconds = t / 1000 % 60, millis = t % 1000;
  const auto digit = [](uint32_t value) { return char16_t(u'0' + value); };
  const char16_t tail[10] = {u':', digit(minutes / 10), digit(minutes % 10),  // ":MM"
                             u':', digit(seconds / 10), digit(seconds % 10),  // ":SS"
                             u',', digit(millis / 100), digit(millis / 10 % 10), digit(millis % 10)};
  return putPadded(std::copy_backward(std::begin(tail), std::end(tail), end), t / 3600000, 2);
}

void appendSrtTime(std::u16string& out, int32_t ms) {
  char16_t buffer[24];
  const char16_t* start = putSrtTime(std::end(buffer), ms);
  out.append(start, size_t(std::end(buffer) - start));
}
}  // namespace

std::u16string formatSrtTime(int32_t ms) {
  std::u16string out;
  appendSrtTime(out, ms);
  return out;
}

std::u16string renderSrt(const CueList& cues, const SmiStyleSheet& styleSheet) {
  OutputText out;
  writeSrt(cues, styleSheet, out);
  return out.takeUtf16();
}

void writeSrt(const CueList& cues, const SmiStyleSheet& styleSheet, OutputText& out) {
  size_t size = 0;
  for (const SubtitleCue& cue : cues) size += cue.text.size() + 48;  // number, times and line ends
  out.reserve(size);
  ClassBold classBold(styleSheet);
  std::u16string styled;  // the tags of the styled cue at hand
  for (size_t i = 0; i < cues.size(); ++i) {
    // The number line and the timing line, written back to front into one buffer (at most 20
    // digits, two times and 9 units between them) and appended at once.
    char16_t head[64];
    char16_t* p = putBefore(std::end(head), kLineEnd);
    p = putSrtTime(p, effectiveEndMs(cues, i));
    p = putBefore(p, kArrow);
    p = putSrtTime(p, cues[i].startMs);
    p = putBefore(p, kLineEnd);
    p = putPadded(p, uint64_t(i) + 1, 1);
    out.append(p, size_t(std::end(head) - p));
    const std::u16string_view text = subRipTextView(cues[i], classBold(cues[i].className), styled);
    appendWithLineBreaks(out, text, kLineEnd);
    out += kBlockEnd;
  }
}

}  // namespace tav
