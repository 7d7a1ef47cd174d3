// What the SubRip and WebVTT readers could not carry over from a file, for the run's account.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tav {

// A line a reader could not understand: its 1-based line number and its text as written.
struct UnreadLine {
  size_t line = 0;
  std::u16string text;
};

// What a reader did not carry over. Filled by the reader that is given one; never read by it.
struct ReadNotes {
  std::vector<UnreadLine> unreadTimings;  // timing lines not understood, in text order
  size_t timingLines = 0;                 // every timing line seen, understood or not
  size_t unreadCues = 0;                  // cues dropped with them
};

}  // namespace tav
