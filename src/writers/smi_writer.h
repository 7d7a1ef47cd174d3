// SAMI writer: a minimal SAMI body with one KRCC paragraph per start time, and a clearing
// SYNC wherever the screen should go blank.
#pragma once

#include <string>
#include <string_view>

#include "readers/cue.h"

namespace tav {

// The document for `cues` (read only, sorted by start). Cues that share a written start
// (max(startMs, 0)) go into one SYNC, their paragraphs joined by "<br>" in list order, so
// that none hides another. After each SYNC whose latest effective end (effectiveEndMs) comes
// before the next SYNC's start - 1, and after the last one, a clearing line
// "<SYNC Start=end+1><P Class=KRCC>&nbsp;" follows: a SAMI reader ends a cue one millisecond
// before the next SYNC, so the end reads back exactly. Never fails.
std::u16string renderSmi(const CueList& cues);

// The paragraph content of one cue: its SubRip markup through srtMarkupToSami when it has
// markup, else toSamiText of its text.
std::u16string samiParagraph(const SubtitleCue& cue);

// SubRip markup (lines joined by LF, tags and entities as written) as SAMI paragraph content:
// <b> <i> <u> <s> and their closing tags in lower case without attributes; a font tag with
// only its color, size and face attributes, in that order, values quoted; "</font>"; LF and
// <br> as "<br>"; every other tag and every "{\...}" override block dropped; the text between
// tags through escapeHtml.
std::u16string srtMarkupToSami(std::u16string_view markup);

// escapeHtml of the text with every LF turned into "<br>".
std::u16string toSamiText(std::u16string_view text);
// & < > " as entities; everything else unchanged.
std::u16string escapeHtml(std::u16string_view text);

}  // namespace tav
