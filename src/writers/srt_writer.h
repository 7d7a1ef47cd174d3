// SubRip writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "readers/cue.h"
#include "readers/smi_style_sheet.h"
#include "text/output_text.h"

namespace tav {

// Numbered blocks, one per cue, in list order, every line ended by CR LF (the lines of one
// cue too). A cue's text keeps the inline styles of its markup and of a class that
// `styleSheet` makes bold as <b> <i> <u> <s> <font color="#RRGGBB"> (subRipText); text
// without styles is written as it is. A cue placed elsewhere than the bottom centre begins
// with "{\anN}" (its alignment), which players read there. An empty list gives "".
std::u16string renderSrt(const CueList& cues, const SmiStyleSheet& styleSheet = {});
// renderSrt appended to `out`.
void writeSrt(const CueList& cues, const SmiStyleSheet& styleSheet, OutputText& out);

// "HH:MM:SS,mmm" (hours widen past 99); negative times are written as 0.
std::u16string formatSrtTime(int64_t ms);

}  // namespace tav
