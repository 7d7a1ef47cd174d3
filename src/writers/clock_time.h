// Pieces of the timing lines SubRip and WebVTT share, written back to front into a buffer on
// the stack: a writer appends a whole line at once, with no string per time. Inline: each
// cue writes two times.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tav {

// Writes the decimal digits of `value`, zero-padded to `width`, ending just before `end`;
// returns where they start.
inline char16_t* putPadded(char16_t* end, uint64_t value, int width) {
  char16_t* p = end;
  do {
    *--p = char16_t(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (end - p < width) *--p = u'0';
  return p;
}

// Writes `piece` so that it ends just before `end`; returns where it starts.
inline char16_t* putBefore(char16_t* end, std::u16string_view piece) {
  return std::copy_backward(piece.begin(), piece.end(), end);
}

// The most units putClockTime writes: the hours of a 64-bit time have up to 13 digits.
inline constexpr size_t kClockTimeUnits = 23;

// Writes "HH:MM:SS" + `separator` + "mmm" (SubRip's ",", WebVTT's ".") so that it ends just
// before `end`, a negative time as 0, hours of as many digits as they take (both formats hold
// any hours); returns where it starts. Only the hours vary in width.
inline char16_t* putClockTime(char16_t* end, int64_t ms, char16_t separator) {
  const uint64_t t = uint64_t(std::max<int64_t>(ms, 0));
  const auto minutes = t / 60000 % 60, seconds = t / 1000 % 60, millis = t % 1000;
  const auto digit = [](uint64_t value) { return char16_t(u'0' + value); };
  const char16_t tail[10] = {u':',      digit(minutes / 10), digit(minutes % 10),  // ":MM"
                             u':',      digit(seconds / 10), digit(seconds % 10),  // ":SS"
                             separator, digit(millis / 100), digit(millis / 10 % 10), digit(millis % 10)};
  return putPadded(std::copy_backward(std::begin(tail), std::end(tail), end), t / 3600000, 2);
}

}  // namespace tav
