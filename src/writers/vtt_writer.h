// WebVTT writer: one language group of cues as a WebVTT document, for browsers and the web
// players of media servers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "readers/cue.h"
#include "readers/smi_style_sheet.h"
#include "text/output_text.h"

namespace tav {

// "WEBVTT", then one cue per cue in list order: a blank line, "start --> end" (max(startMs, 0)
// and effectiveEndMs) with the cue's settings (vttCueSettings) and the cue text (vttCueText).
// No STYLE block: ffmpeg before 6.1, and the players built on it, stop reading at one. LF line
// ends; the document ends with one LF. Overlapping cues stay as they are: WebVTT shows them
// together. A cue whose SAMI class is bold in `styleSheet` is bold throughout. Never fails.
std::u16string renderVtt(const CueList& cues, const SmiStyleSheet& styleSheet = {});
// renderVtt appended to `out`.
void writeVtt(const CueList& cues, const SmiStyleSheet& styleSheet, OutputText& out);

// "HH:MM:SS.mmm" (hours widen past 99); negative times are written as 0.
std::u16string formatVttTime(int64_t ms);

// The cue settings, with a space in front, that place the cue where its alignment says:
// "line:0" at the top, "line:50%" in the middle, nothing at the bottom; "position:0%
// align:start" at the left, "position:100% align:end" at the right. "" at the bottom centre.
std::u16string_view vttCueSettings(const SubtitleCue& cue);

// The text of one cue as WebVTT cue text: its markup's styling through vttStyledText when it
// has markup (and that leaves text), else its text with & < > escaped (in <b> with
// `classBold`).
std::u16string vttCueText(const SubtitleCue& cue, bool classBold);

// SAMI or SubRip markup (read by markup_tokens) as WebVTT cue text: <b> <i> <u> kept
// (properly nested, as WebVTT wants); a font colour as the class of its nearest colour name
// (nearestColourName: <c.red>, <c.yellow>; none for white, the default colour) and <s> or
// <strike> as the class <c.strike>, both in one tag when together (<c.red.strike>): a page
// styles them with "::cue(.red)" and "::cue(.strike)" rules, a player shows the text; "<br>"
// and raw line ends as line breaks, every other tag and "{\...}" override block dropped,
// entities decoded and & < > escaped again; lines trimmed and empty ones dropped. With
// `classBold` (the cue's SAMI class is bold) everything is bold: the class's bold holds
// through the cue's own "</b>".
std::u16string vttStyledText(std::u16string_view markup, bool classBold);

// The one of white, lime, cyan, red, yellow, magenta, blue and black (WebVTT's colour classes,
// CSS colour names) nearest to a colour of 0-255 channels, by the distance between the
// channels; a tie goes to the first in that order.
std::u16string_view nearestColourName(int32_t red, int32_t green, int32_t blue);

}  // namespace tav
