// Two languages in one document: stacked in shared cues for SubRip, WebVTT and SAMI, or in
// two ASS styles, the first at the bottom and the second at the top.
#pragma once

#include <cstdint>
#include <string>

#include "readers/cue.h"
#include "readers/smi_style_sheet.h"

namespace tav {

// The cues of both languages (each sorted by start) on one timeline. Each cue lasts from its
// start (at least 0) to its effectiveEndMs within its own list; the timeline is cut at every
// start and end, and each piece where some cue shows becomes one cue holding the lines of the
// first language's cues shown then and, below them, the second language's lines in italics,
// each cue keeping its own styles (markupSpans; every line closes its tags); where more than 8
// cues of one language show, only those of them that start in the piece (every line is in the
// document, and its size grows with the cues, not with the cues times the cues on screen).
// Neighbouring pieces with the same lines that meet become one cue. `text` holds these lines as
// SubRip writes them (SubRipText::Shown), `markup` the same with the texts escaped
// (SubRipText::Escaped).
CueList stackLanguages(const CueList& first, const CueList& second);

// An ASS document with both languages, each keeping its own cues and timing: the first in the
// "Default" style at the bottom, the second in the style "Top" (top centre, Alignment 8, font
// size fourth fifths of `fontSize`, at least 10). Dialogue texts as assDialogueText gives them
// (inline override tags; no named styles), events in order of start, the first language first
// at equal starts. Never fails.
std::u16string renderDualAss(const CueList& first, const CueList& second, int32_t playResX, int32_t playResY,
                             int32_t fontSize, const SmiStyleSheet& styleSheet);

// The font size of the "Top" style for a base size.
int32_t topFontSize(int32_t fontSize);

}  // namespace tav
