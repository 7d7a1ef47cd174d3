// The clock times and timing lines of the timed-text formats (SubRip, WebVTT), read as players
// read them. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tav {

// The latest time a reader keeps (about 312 million hours): beyond it a time is not read, so
// that the writers' sums (an end two seconds after a start) never overflow.
inline constexpr int64_t kLatestClockMs = int64_t(1) << 50;

// A clock time as written: its hours, minutes and seconds, and the digits of its fraction,
// whose meaning depends on the rest of the file (see FractionWidths).
struct ClockTime {
  int64_t wholeMs = 0;          // hours, minutes and seconds in milliseconds
  uint32_t fraction = 0;        // the fraction's digits as a number
  uint32_t fractionDigits = 0;  // 0 (none) to 3
};

// How a file's fractions of one or two digits are meant.
enum class ShortFraction {
  Decimal,  // a decimal fraction of a second: ".16" is 160 ms (a centisecond writer)
  Count,    // a count of milliseconds: ",97" is 97 ms (a writer that drops leading zeros)
};

// The milliseconds of a time; a three-digit fraction is milliseconds either way.
int64_t clockMs(const ClockTime& time, ShortFraction shortFraction);

// The fraction widths a file writes, added one time at a time, and what they make of its short
// fractions: a count of milliseconds when the file also writes three-digit fractions or mixes
// widths, a decimal fraction when every fraction has one width under three digits.
class FractionWidths {
 public:
  void add(const ClockTime& time) {
    if (time.fractionDigits != 0) seen_ |= 1u << time.fractionDigits;
  }
  ShortFraction shortFraction() const {
    const bool oneWidth = (seen_ & (seen_ - 1)) == 0;
    return oneWidth && (seen_ & (1u << 3)) == 0 ? ShortFraction::Decimal : ShortFraction::Count;
  }

 private:
  uint32_t seen_ = 0;  // bit w: a fraction of w digits was seen
};

// The two times of a timing line and where the text after the end time begins.
struct TimingLine {
  ClockTime start;
  ClockTime end;
  size_t rest = 0;
};

// A SubRip time, the whole string: hours, minutes and seconds of one or more digits each
// ("0:00:013" is 13 s) separated by ':', then optionally ',' or '.' and one to three digits.
// None for any other text or a time after kLatestClockMs.
std::optional<ClockTime> parseSrtClock(std::u16string_view text);

// A WebVTT time, the whole string: optional hours, then minutes and seconds, fields of one or
// more digits separated by ':', then '.' and three digits. None otherwise, or after
// kLatestClockMs.
std::optional<ClockTime> parseVttClock(std::u16string_view text);

// A SubRip timing line, trimmed: start time, an arrow ("-->", "->", "- >", "-- >", white space
// around and inside it), end time, and then nothing or anything that does not continue the
// number (coordinates, notes: ignored).
std::optional<TimingLine> parseSrtTimingLine(std::u16string_view line);

// A WebVTT timing line: white space, start time, white space, "-->", white space, end time, and
// then nothing or the cue settings, after white space or straight after the time
// ("00:01.000line:40%"); the settings do not begin with a digit.
std::optional<TimingLine> parseVttTimingLine(std::u16string_view line);

// True for a line plainly meant as a timing line, readable or not: two clock-like numbers
// (digits with a ':' and another of ':' ',' '.' ';' among them: "00:01.000", "0:00:01;5")
// around an arrow-like run (white space, dashes and '=' holding a '>' or two dashes), anywhere
// in the line. Text such as "9:00 - 17:00" or "1,000,000 -> 2,000,000" is not.
bool looksLikeTimingLine(std::u16string_view line);

}  // namespace tav
