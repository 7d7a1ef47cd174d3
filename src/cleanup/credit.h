// Credit and advertisement detection: makers' credits (staff lines in the languages subtitles
// come in, fansub groups and their IRC channels), e-mail addresses and download-site notes at
// the start and end of a subtitle file. Thread-safe; tables are built once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "readers/cue.h"

namespace tav {

// Lower-cased text with every run of characters other than 0-9, a-z and Hangul syllables
// turned into one space, trimmed.
std::u16string normalizeCreditText(std::u16string_view text);

// True when one cue text is a credit or advertisement line.
bool isCreditText(std::u16string_view text);

// isCreditText, reading the normalised text `window` code units at a time, each window after
// the first beginning with the last kCreditTextOverlap units of the one before: a cue of any
// size costs one such buffer, not a copy of itself. The answer is the same for every window
// size; exposed so that tests can put matches across the windows' edges cheaply.
bool isCreditTextInWindows(std::u16string_view text, size_t window);
constexpr size_t kCreditTextWindow = size_t(1) << 14;  // what isCreditText uses
constexpr size_t kCreditTextOverlap = 65;

// The bounds [first, end) of what stays after the leading and trailing runs of credits are
// dropped from n items; textAt(i) gives item i's text. Credit removal never takes every
// item: when the two runs together would, nothing goes (first 0, end n).
template <typename TextAt>
void creditRunBounds(size_t n, TextAt&& textAt, size_t& first, size_t& end) {
  first = 0;
  while (first < n && isCreditText(textAt(first))) ++first;
  end = n;
  while (end > first && isCreditText(textAt(end - 1))) --end;
  if (first == end) first = 0, end = n;
}

// Drops the leading and trailing runs of credit cues, unless they are every cue; every
// other cue stays as it was. Gives the text of each cue dropped, in list order.
std::vector<std::u16string> removeCreditCues(CueList& cues);

}  // namespace tav
