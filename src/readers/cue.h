// The cue model every reader produces and every writer consumes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readers/class_name.h"
#include "text/language_code.h"

namespace tav {

// One timed subtitle entry. A plain value: copied and moved as a whole. Times are 64-bit: a
// SubRip or WebVTT time may pass the 596 hours that 32 bits hold (readers keep times up to
// kLatestClockMs).
struct SubtitleCue {
  int64_t startMs = 0;
  int64_t endMs = -1;     // -1: the source gave no end (SAMI's last SYNC)
  std::u16string text;    // display lines joined by LF, trimmed, never empty
  std::u16string markup;  // SAMI source markup as written; SubRip text lines with tags or
                          // override blocks, joined by LF; a styled ASS event's styles as
                          // SubRip tags (assEventMarkup); else empty
  ClassName className;    // lower-cased SAMI Class, else empty
  // None while pending: resolveLanguages decides it for all cues of one className at once.
  std::optional<Language> language;
  // Where the cue stands on screen, as the numeric keypad (ASS \anN): 1-3 bottom, 4-6
  // middle, 7-9 top, each left, centre, right. 0: not given, which shows as 2 (bottom
  // centre). A byte in the record's padding: the cue keeps its size.
  uint8_t alignment = 0;
};

// The alignment a cue shows at: its own, or 2 (bottom centre) when it gives none.
inline uint8_t shownAlignment(const SubtitleCue& cue) {
  return cue.alignment >= 1 && cue.alignment <= 9 ? cue.alignment : 2;
}

using CueList = std::vector<SubtitleCue>;

// Orders by startMs only; stable, so equal starts keep their reading order.
void sortCuesByStart(CueList& cues);

// Makes room for one more cue in `cues`, which a reader fills in document order, having read
// `done` of the document's `total` units: a full list grows to the count that its cues so far
// project for the whole document, and a quarter more, instead of doubling. Growing moves the
// list and holds it twice meanwhile; so a long list moves while it is short, not at half its
// final length. The projection never reserves more than twice the document's bytes.
void reserveForNextCue(CueList& cues, size_t done, size_t total);

// True when a reader that owns its document makes a cue whose raw text is `textSize` units
// in the document's storage rather than in a copy: when the text fills nearly all of the
// `documentSize` units (at most an eighth is left over, held for as long as the cue).
inline bool fillsDocument(size_t textSize, size_t documentSize) { return textSize >= documentSize - documentSize / 8; }

}  // namespace tav
