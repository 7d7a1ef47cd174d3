/*
 * Turns subtitle markup into plain text. markupToPlainText makes each <br> a line break and strips
 * every other tag. decodeEntities then replaces six fixed entities and each decimal &#N;
 * reference, and normalizeLines finishes the text. replaceEvery and appendCodePoint are the
 * helpers for the two decoding passes.
 */
#include "cleanup/plain_text.h"

#include "text/regex.h"
#include "text/strings.h"

namespace tav {
namespace {

// Builds a new buffer only when there is at least one match. The search resumes after each
// replacement, so text inserted from `to` is never searched again.
void replaceEvery(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  size_t pos = text.find(from);
  if (pos == std::u16string::npos) return;
  std::u16string out;
  out.reserve(text.size());
  size_t copied = 0;
  while (pos != std::u16string::npos) {
    out.append(text, copied, pos - copied);
    out.append(to);
    copied = pos + from.size();
    pos = text.find(from, copied);
  }
  out.append(text, copied, std::u16string::npos);
  text.swap(out);
}

// Worked example: &#128512; gives 0x1F600. Less 0x10000 that is 0xF600, so the pair written is
// 0xD800+0x3D and 0xDC00+0x200.
void appendCodePoint(std::u16string& out, std::u16string_view digits) {
  uint64_t value = 0;
  for (char16_t c : digits) {
    value = value * 10 + (c - u'0');
    // Stops as soon as the digits pass this bound, so a long run of digits cannot overflow value.
    // It gives U+FFFD, as any value above 0x10FFFF does.
    if (value > 0x7FFFFFFF) {
      out.push_back(0xFFFD);
      return;
    }
  }
  if (value > 0x10FFFF) {
    out.push_back(0xFFFD);
  } else if (value >= 0x10000) {
    value -= 0x10000;
    out.push_back(char16_t(0xD800 + (value >> 10)));
    out.push_back(char16_t(0xDC00 + (value & 0x3FF)));
  } else {
    out.push_back(char16_t(value));
  }
}

}  // namespace

std::u16string decodeEntities(std::u16string_view input) {
  static constexpr std::u16string_view kEntities[][2] = {
      {u"&nbsp;", u" "}, {u"&amp;", u"&"}, {u"&lt;", u"<"},
      {u"&gt;", u">"},   {u"&quot;", u"\""}, {u"&#39;", u"'"}};
  std::u16string text(input);
  // Without an ampersand there is nothing to decode, so the copy is returned without any
  // replacement or regex pass.
  if (text.find(u'&') == std::u16string::npos) return text;
  for (const auto& entity : kEntities) replaceEvery(text, entity[0], entity[1]);

  static const Regex numeric(u"&#(\\d+);");
  std::u16string out;
  out.reserve(text.size());
  size_t copied = 0;
  numeric.forEach(text, [&](const RegexMatch& m) {
    out.append(text, copied, m.position() - copied);
    appendCodePoint(out, m.str(text, 1));
    copied = m.end();
  });
  out.append(text, copied, std::u16string::npos);
  return out;
}

std::u16string markupToPlainText(std::u16string_view markup) {
  // Line breaks become newlines before the generic tag pass, which would otherwise delete them
  // without a trace.
  static const Regex lineBreak(u"<br\\s*/?>", Regex::kIgnoreCase);
  static const Regex tag(u"<[^>]+>");
  std::u16string text = lineBreak.replaceAll(markup, u"\n");
  text = tag.replaceAll(text, u"");
  // Entities are decoded only after tags are stripped, so an escaped &lt;b&gt; stays as visible
  // text instead of being removed as a tag.
  return normalizeLines(decodeEntities(text));
}

}  // namespace tav
