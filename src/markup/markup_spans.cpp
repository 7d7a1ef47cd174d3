#include "markup/markup_spans.h"

#include "markup/sami_to_ass.h"
#include "text/markup_tokens.h"
#include "text/strings.h"

namespace tav {
namespace {

// False when the markup surely converts to ASS text without an override block, so that its
// spans carry no style: no "{" (nor "#", which a character reference to one needs) and no
// b, i, u, s, strike or font tag.
bool markupMayStyle(std::u16string_view markup) {
  if (findUnit(markup, u'{') != std::u16string_view::npos || findUnit(markup, u'#') != std::u16string_view::npos)
    return true;
  if (findUnit(markup, u'<') == std::u16string_view::npos) return false;
  MarkupTokens tokens(markup);
  while (const std::optional<MarkupToken> token = tokens.next()) {
    if (token->kind != MarkupToken::Kind::Open && token->kind != MarkupToken::Kind::Close) continue;
    using namespace std::string_view_literals;
    for (std::u16string_view styling : {u"b"sv, u"i"sv, u"u"sv, u"s"sv, u"strike"sv, u"font"sv})
      if (token->isTag(styling)) return true;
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
  // The plain text as players show it.
  const auto plain = [&]() -> std::u16string_view {
    if (!needsShownSubRipText(cue.text)) return cue.text;
    styled.clear();
    appendShownSubRipText(styled, cue.text);
    return styled;
  };
  if (!classBold && !markupMayStyle(cue.markup)) return plain();
  SpanStyle bold;
  bold.bold = true;
  const StyledText spans = cue.markup.empty() ? StyledText{{cue.text, bold}} : markupSpans(cue.markup, classBold);
  if (!hasStyling(spans)) return plain();
  styled = spansToSubRipTags(spans, SubRipText::Shown);
  return styled;
}

std::u16string subRipText(const SubtitleCue& cue, bool classBold) {
  std::u16string styled;
  return std::u16string(subRipTextView(cue, classBold, styled));
}

}  // namespace tav
