// ASS writer: one language group of cues becomes a complete ASS (v4.00+) document, with
// inline styles that recur turned into named styles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "markup/style_state.h"
#include "readers/cue.h"
#include "readers/smi_style_sheet.h"
#include "text/output_text.h"

namespace tav {

// The whole document for `cues` (read only) with the given play resolution and base font
// size. Every style stands at the bottom centre; a cue placed elsewhere begins with "{\anN}"
// (its alignment) unless its text places itself already. Never fails.
std::u16string renderAss(const CueList& cues, int32_t playResX, int32_t playResY, int32_t fontSize,
                         const SmiStyleSheet& styleSheet);
// renderAss appended to `out`.
void writeAss(const CueList& cues, int32_t playResX, int32_t playResY, int32_t fontSize,
              const SmiStyleSheet& styleSheet, OutputText& out);

// The dialogue text of one cue before the style analysis: its SAMI markup converted to
// override tags (or, without markup, assPlainText of its text), "{\b1}" in front
// when the style sheet makes its class bold, trailing and immediately undone resets removed.
std::u16string assDialogueText(const SubtitleCue& cue, int32_t fontSize, const SmiStyleSheet& styleSheet);

// The document for `cues` whose dialogue texts are already made (dialogueTexts[i] belongs to
// cues[i]; a missing one counts as empty): the recurring states that a style line can show
// (canBeNamedStyle) become named styles, then header, styles and one dialogue line per cue.
// renderAss is assDialogueText for every cue, then this.
std::u16string renderAssDialogues(const CueList& cues, const std::vector<std::u16string>& dialogueTexts,
                                  int32_t playResX, int32_t playResY, int32_t fontSize);

// "H:MM:SS.CC" (hours unpadded, as many digits as they take; centiseconds truncated); negative times are written as 0.
std::u16string formatAssTime(int64_t ms);

// One "Style: ..." line, CR LF included, for a style named `name` showing `state`; the size
// is the state's own when above 0, else `fontSize`.
std::u16string assStyleLine(std::u16string_view name, const StyleState& state, int32_t fontSize);

}  // namespace tav
