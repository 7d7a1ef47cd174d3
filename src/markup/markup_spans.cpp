#include "markup/markup_spans.h"

#include "markup/sami_to_ass.h"
#include "text/strings.h"

namespace tav {
namespace {

// False when the markup surely converts to ASS text without an override block, so that its
// spans carry no style: no "{" (nor "#", which a character reference to one needs) and no tag
// whose name, after an optional "/", is b, i, u, s, strike or font. Tags pair as
// samiMarkupToAss pairs them: a "<" with the first ">" after it.
bool markupMayStyle(std::u16string_view markup) {
  if (findUnit(markup, u'{') != std::u16string_view::npos || findUnit(markup, u'#') != std::u16string_view::npos)
    return true;
  for (size_t open = findUnit(markup, u'<'); open != std::u16string_view::npos; open = findUnit(markup, u'<', open)) {
    const size_t close = findUnit(markup, u'>', open + 1);
    if (close == std::u16string_view::npos) return false;
    size_t p = open + 1;
    while (p < close && isSpace(markup[p])) ++p;
    if (p < close && markup[p] == u'/') ++p;
    size_t nameEnd = p;
    while (nameEnd < close && ((markup[nameEnd] >= u'a' && markup[nameEnd] <= u'z') ||
                               (markup[nameEnd] >= u'A' && markup[nameEnd] <= u'Z')))
      ++nameEnd;
    const std::u16string_view name = markup.substr(p, nameEnd - p);
    using namespace std::string_view_literals;
    for (std::u16string_view styling : {u"b"sv, u"i"sv, u"u"sv, u"s"sv, u"strike"sv, u"font"sv})
      if (equalsIgnoreCase(name, styling)) return true;
    open = close + 1;
  }
  return false;
}

}  // namespace

StyledText markupSpans(std::u16string_view markup, bool classBold) {
  // Sizes are not kept, so any base size will do.
  constexpr int32_t kAnyBaseSize = 75;
  StyledText spans = spansOfAssText(samiMarkupToAss(markup, kAnyBaseSize, classBold), SpanStyle(), true);
  // A style that holds only a line break or white space shows nothing.
  normalizeSpanLines(spans);
  return spans;
}

std::u16string_view subRipTextView(const SubtitleCue& cue, bool classBold, std::u16string& styled) {
  if (!classBold && !markupMayStyle(cue.markup)) return cue.text;
  SpanStyle bold;
  bold.bold = true;
  const StyledText spans = cue.markup.empty() ? StyledText{{cue.text, bold}} : markupSpans(cue.markup, classBold);
  if (!hasStyling(spans)) return cue.text;
  styled = spansToSubRipTags(spans, false);
  return styled;
}

std::u16string subRipText(const SubtitleCue& cue, bool classBold) {
  std::u16string styled;
  return std::u16string(subRipTextView(cue, classBold, styled));
}

}  // namespace tav
