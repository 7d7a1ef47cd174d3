// The styled spans behind a cue's markup, for writers whose format shows inline styles with
// tags (SubRip, WebVTT). Thread-safe; close to linear in the markup.
#pragma once

#include <string>
#include <string_view>

#include "readers/cue.h"
#include "text/styled_text.h"

namespace tav {

// The spans of SAMI or SubRip markup as the ASS conversion reads it (samiMarkupToAss):
// b, i, u, s/strike and font colours, nested tags returning to what encloses them; with
// `classBold`, bold from the start, never closed by the markup's own tags. Sizes are left out.
StyledText markupSpans(std::u16string_view markup, bool classBold);

// The text a SubRip document shows for `cue`: when its markup (or `classBold`) gives any
// style, the spans as SubRip tags; otherwise its plain `text`. The text is written as players
// show it (appendShownSubRipText). Lines joined by LF.
std::u16string subRipText(const SubtitleCue& cue, bool classBold);

// subRipText without a copy: a view of the cue's `text`, or of `styled` when the tags are made
// there (valid until `styled` or the cue changes).
std::u16string_view subRipTextView(const SubtitleCue& cue, bool classBold, std::u16string& styled);

}  // namespace tav
