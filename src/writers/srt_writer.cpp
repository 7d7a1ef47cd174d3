#include "writers/srt_writer.h"

#include <algorithm>
#include <iterator>

#include "markup/ass_tags.h"
#include "markup/markup_spans.h"
#include "text/strings.h"
#include "writers/class_bold.h"
#include "writers/clock_time.h"
#include "writers/end_time.h"

namespace tav {

namespace {

// Per-cue pieces as views: their lengths are known without counting them on every append.
constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kArrow = u" --> ";
constexpr std::u16string_view kBlockEnd = u"\r\n\r\n";

void appendSrtTime(std::u16string& out, int64_t ms) {
  char16_t buffer[kClockTimeUnits];
  const char16_t* start = putClockTime(std::end(buffer), ms, u',');
  out.append(start, size_t(std::end(buffer) - start));
}

// "{\anN}" for a cue that does not stand at the bottom centre, as players read it at the start
// of the text; nothing when the text already begins with one.
void appendAlignment(OutputText& out, uint8_t alignment, std::u16string_view text) {
  if (alignment == 2 || text.starts_with(u"{\\an")) return;
  appendAssAlignmentBlock(out, alignment);
}

}  // namespace

std::u16string formatSrtTime(int64_t ms) {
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
    char16_t head[20 + 2 * kClockTimeUnits + 9];
    char16_t* p = putBefore(std::end(head), kLineEnd);
    p = putClockTime(p, effectiveEndMs(cues, i), u',');
    p = putBefore(p, kArrow);
    p = putClockTime(p, cues[i].startMs, u',');
    p = putBefore(p, kLineEnd);
    p = putPadded(p, uint64_t(i) + 1, 1);
    out.append(p, size_t(std::end(head) - p));
    const std::u16string_view text = subRipTextView(cues[i], classBold(cues[i].className), styled);
    appendAlignment(out, shownAlignment(cues[i]), text);
    appendWithLineBreaks(out, text, kLineEnd);
    out += kBlockEnd;
  }
}

}  // namespace tav
