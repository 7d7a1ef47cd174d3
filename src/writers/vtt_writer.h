// WebVTT writer: one language group of cues as a WebVTT document, for browsers and the web
// players of media servers.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "readers/cue.h"
#include "readers/smi_style_sheet.h"
#include "text/output_text.h"

namespace tav {

// "WEBVTT", a STYLE block with one "::cue(.NAME) { color: #RRGGBB }" rule per colour class the
// cues use, then one cue per cue in list order: a blank line, "start --> end" (max(startMs, 0)
// and effectiveEndMs) and the cue text (vttCueText). LF line ends; the document ends with one
// LF. Overlapping cues stay as they are: WebVTT shows them together. A cue whose SAMI class is
// bold in `styleSheet` is bold throughout. Never fails.
std::u16string renderVtt(const CueList& cues, const SmiStyleSheet& styleSheet = {});
// renderVtt appended to `out`.
void writeVtt(const CueList& cues, const SmiStyleSheet& styleSheet, OutputText& out);

// "HH:MM:SS.mmm" (hours widen past 99); negative times are written as 0.
std::u16string formatVttTime(int64_t ms);

// The text of one cue as WebVTT cue text: its markup's styling through vttStyledText when it
// has markup (and that leaves text), else its text with & < > escaped (in <b> with
// `classBold`). The names of the colour classes used are added to `colourClasses`.
std::u16string vttCueText(const SubtitleCue& cue, bool classBold, std::set<std::u16string>& colourClasses);

// SAMI or SubRip markup (read by markup_tokens) as WebVTT cue text: <b> <i> <u> kept
// (properly nested, as WebVTT wants), a font colour other than white as the class
// <c.Clr_RRGGBB>, "<br>" and raw line ends as line breaks, every other tag and "{\...}"
// override block dropped, entities decoded and & < > escaped again; lines trimmed and empty
// ones dropped. Adds the colour classes used to `colourClasses`. With `classBold` (the cue's
// SAMI class is bold) everything is bold: the class's bold holds through the cue's own "</b>".
std::u16string vttStyledText(std::u16string_view markup, bool classBold, std::set<std::u16string>& colourClasses);

}  // namespace tav
