// SAMI reader: SYNC time points and classed paragraphs become cues that keep both their
// plain text and their source markup.
#pragma once

#include <string>
#include <string_view>

#include "readers/cue.h"

namespace tav {

// Cues of a decoded SAMI document, sorted by start. Each SYNC tag with a Start value (bare or
// in double or single quotes) that fits 32 bits opens a segment that runs to just after the
// next such tag (to just before it when that one starts at the same time); every classed
// paragraph of the segment with visible text is one cue, and a segment without one is one
// unclassed cue when it has visible text. SYNCs in a row with the same start are one time
// point (a file may give each language its own): their cues end one millisecond before the
// next SYNC after them when that starts later, else 300 ms after their start; those of the
// file's last time point end at -1. Each cue keeps its lower-cased class; its language is
// left pending. Never fails; empty when nothing is found.
CueList readSmi(std::u16string_view text);

// !readSmi(text).empty(), stopping at the first cue.
bool hasSmiCue(std::u16string_view text);

}  // namespace tav
