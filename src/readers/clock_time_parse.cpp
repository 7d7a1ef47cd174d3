#include "readers/clock_time_parse.h"

#include <algorithm>

#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

struct ClockAt {
  ClockTime time;
  size_t end = 0;
};

// Up to `most` fields of digits separated by ':' at `pos`, the last `most` of them being
// hours, minutes and seconds; at least `least`. Each field is held at a cap far above any time
// that is kept, so that a field of any length neither overflows nor passes.
std::optional<ClockAt> readFields(std::u16string_view s, size_t pos, int least, int most) {
  constexpr int64_t kCap = kLatestClockMs + 1;
  int64_t fields[3] = {0, 0, 0};
  int count = 0;
  for (;;) {
    const size_t first = pos;
    int64_t value = 0;
    while (pos < s.size() && isDigit(s[pos])) value = std::min<int64_t>(value * 10 + (s[pos++] - u'0'), kCap);
    if (pos == first) return std::nullopt;
    fields[count++] = value;
    if (count == most || pos + 1 >= s.size() || s[pos] != u':' || !isDigit(s[pos + 1])) break;
    ++pos;
  }
  if (count < least) return std::nullopt;
  const int64_t hours = count == 3 ? fields[0] : 0, minutes = fields[count - 2], seconds = fields[count - 1];
  if (hours > kLatestClockMs / 3600000 || minutes > kLatestClockMs / 60000 || seconds > kLatestClockMs / 1000)
    return std::nullopt;
  const int64_t ms = hours * 3600000 + minutes * 60000 + seconds * 1000;
  if (ms > kLatestClockMs) return std::nullopt;
  return ClockAt{{ms, 0, 0}, pos};
}

// The fraction's digits after the separator at `pos`, `least` to three of them and no fourth.
std::optional<ClockAt> readFraction(std::u16string_view s, ClockAt at, uint32_t least) {
  size_t pos = at.end + 1;
  while (pos < s.size() && isDigit(s[pos]) && at.time.fractionDigits < 3) {
    at.time.fraction = at.time.fraction * 10 + uint32_t(s[pos++] - u'0');
    ++at.time.fractionDigits;
  }
  if (at.time.fractionDigits < least || (pos < s.size() && isDigit(s[pos]))) return std::nullopt;
  at.end = pos;
  return at;
}

std::optional<ClockAt> readSrtClock(std::u16string_view s, size_t pos) {
  std::optional<ClockAt> at = readFields(s, pos, 3, 3);
  if (!at || at->end >= s.size() || (s[at->end] != u',' && s[at->end] != u'.')) return at;
  return readFraction(s, *at, 1);
}

std::optional<ClockAt> readVttClock(std::u16string_view s, size_t pos) {
  std::optional<ClockAt> at = readFields(s, pos, 2, 3);
  if (!at || at->end >= s.size() || s[at->end] != u'.') return std::nullopt;
  return readFraction(s, *at, 3);
}

size_t skipSpace(std::u16string_view s, size_t pos) {
  while (pos < s.size() && isSpace(s[pos])) ++pos;
  return pos;
}

// SubRip's arrow at `pos`: one or two dashes and '>', white space between them allowed; the
// position after it, or none.
std::optional<size_t> srtArrowEnd(std::u16string_view s, size_t pos) {
  int dashes = 0;
  for (; pos < s.size(); ++pos) {
    if (s[pos] == u'-' && dashes < 2) ++dashes;
    else if (s[pos] == u'>' && dashes > 0) return pos + 1;
    else if (!isSpace(s[pos]) || dashes == 0) return std::nullopt;
  }
  return std::nullopt;
}

template <typename ReadClock, typename ArrowEnd>
std::optional<TimingLine> parseTiming(std::u16string_view line, ReadClock readClock, ArrowEnd arrowEnd) {
  const std::optional<ClockAt> start = readClock(line, skipSpace(line, 0));
  if (!start) return std::nullopt;
  const std::optional<size_t> arrow = arrowEnd(line, skipSpace(line, start->end));
  if (!arrow) return std::nullopt;
  const std::optional<ClockAt> end = readClock(line, skipSpace(line, *arrow));
  if (!end) return std::nullopt;
  return TimingLine{start->time, end->time, end->end};
}

enum class RunKind { Clock, Arrow, Other };

RunKind runKind(char16_t c) {
  if (isDigit(c) || c == u':' || c == u',' || c == u'.' || c == u';') return RunKind::Clock;
  if (c == u'-' || c == u'=' || c == u'>' || c == u'\u2013' || c == u'\u2014' || isSpace(c)) return RunKind::Arrow;
  return RunKind::Other;
}

}  // namespace

int64_t clockMs(const ClockTime& time, ShortFraction shortFraction) {
  if (time.fractionDigits == 0) return time.wholeMs;
  if (time.fractionDigits == 3 || shortFraction == ShortFraction::Count) return time.wholeMs + time.fraction;
  return time.wholeMs + time.fraction * (time.fractionDigits == 1 ? 100 : 10);
}

std::optional<ClockTime> parseSrtClock(std::u16string_view text) {
  const std::optional<ClockAt> at = readSrtClock(text, 0);
  if (!at || at->end != text.size()) return std::nullopt;
  return at->time;
}

std::optional<ClockTime> parseVttClock(std::u16string_view text) {
  const std::optional<ClockAt> at = readVttClock(text, 0);
  if (!at || at->end != text.size()) return std::nullopt;
  return at->time;
}

std::optional<TimingLine> parseSrtTimingLine(std::u16string_view line) {
  return parseTiming(line, readSrtClock, srtArrowEnd);
}

std::optional<TimingLine> parseVttTimingLine(std::u16string_view line) {
  return parseTiming(line, readVttClock, [](std::u16string_view s, size_t pos) -> std::optional<size_t> {
    if (s.substr(pos, 3) != u"-->") return std::nullopt;
    return pos + 3;
  });
}

bool looksLikeTimingLine(std::u16string_view line) {
  // Most text lines hold no ':' or no dash and '>' at all: passed over without the walk below.
  if (findUnit(line, u':') == npos) return false;
  if (findUnit(line, u'>') == npos && findUnit(line, u'-') == npos && findUnit(line, u'\u2013') == npos &&
      findUnit(line, u'\u2014') == npos)
    return false;
  // The line as runs of one kind; a clock run, an arrow run and a clock run in a row.
  struct Run {
    RunKind kind = RunKind::Other;
    bool fits = false;  // a clock-like number, or an arrow-like run
  };
  Run before[2];  // the two runs before the current one, the nearer last
  size_t pos = 0;
  while (pos < line.size()) {
    const RunKind kind = runKind(line[pos]);
    int digits = 0, separators = 0, dashes = 0;
    bool point = false, colon = false;
    for (; pos < line.size() && runKind(line[pos]) == kind; ++pos) {
      const char16_t c = line[pos];
      if (isDigit(c)) ++digits;
      else if (kind == RunKind::Clock) ++separators;
      if (c == u'>') point = true;
      if (c == u':') colon = true;
      if (c == u'-' || c == u'\u2013' || c == u'\u2014') ++dashes;
    }
    Run run{kind, false};
    if (kind == RunKind::Clock) run.fits = digits > 0 && colon && separators >= 2;
    if (kind == RunKind::Arrow) run.fits = point || dashes >= 2;
    if (run.kind == RunKind::Clock && run.fits && before[1].kind == RunKind::Arrow && before[1].fits &&
        before[0].kind == RunKind::Clock && before[0].fits)
      return true;
    before[0] = before[1];
    before[1] = run;
  }
  return false;
}

}  // namespace tav
