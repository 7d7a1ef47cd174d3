#include "markup/markup_spans.h"

#include "markup/sami_to_ass.h"

namespace tav {

StyledText markupSpans(std::u16string_view markup, bool classBold) {
  // Sizes are not kept, so any base size will do.
  constexpr int32_t kAnyBaseSize = 75;
  StyledText spans = spansOfAssText(samiMarkupToAss(markup, kAnyBaseSize, classBold), SpanStyle(), true);
  // A style that holds only a line break or white space shows nothing.
  normalizeSpanLines(spans);
  return spans;
}

std::u16string subRipText(const SubtitleCue& cue, bool classBold) {
  if (cue.markup.empty() && !classBold) return cue.text;
  SpanStyle bold;
  bold.bold = true;
  const StyledText spans = cue.markup.empty() ? StyledText{{cue.text, bold}} : markupSpans(cue.markup, classBold);
  return hasStyling(spans) ? spansToSubRipTags(spans, false) : cue.text;
}

}  // namespace tav
