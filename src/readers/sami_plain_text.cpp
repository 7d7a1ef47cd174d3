#include "readers/sami_plain_text.h"

#include <algorithm>

#include "text/strings.h"

namespace tav {
namespace {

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

// The character of a decimal reference's digits. NUL, a
// surrogate, a C0 control other than tab and line feed, a value past U+10FFFF or one too long
// for 32 bits become U+FFFD: none of them may reach an output file.
void appendCodePoint(std::u16string& out, std::u16string_view digits) {
  uint64_t value = 0;
  for (char16_t c : digits) {
    value = value * 10 + (c - u'0');
    if (value > 0x7FFFFFFF) {
      out.push_back(0xFFFD);
      return;
    }
  }
  const bool control = value < 0x20 && value != 0x09 && value != 0x0A;
  if (value > 0x10FFFF || control || (value >= 0xD800 && value <= 0xDFFF)) {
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
  if (text.find(u'&') == std::u16string::npos) return text;
  for (const auto& entity : kEntities) replaceEvery(text, entity[0], entity[1]);

  // Decimal references "&#digits;", left to right without overlap, as "&#(\d+);" would find
  // them; hexadecimal ones stay text.
  std::u16string out;
  out.reserve(text.size());
  size_t copied = 0;
  for (size_t amp = text.find(u"&#"); amp != std::u16string::npos; amp = text.find(u"&#", amp + 1)) {
    if (amp < copied) continue;
    size_t end = amp + 2;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
    if (end == amp + 2 || end >= text.size() || text[end] != u';') continue;
    out.append(text, copied, amp - copied);
    appendCodePoint(out, std::u16string_view(text).substr(amp + 2, end - amp - 2));
    copied = end + 1;
  }
  out.append(text, copied, std::u16string::npos);
  return out;
}

namespace {

// Every "<br", white space, an optional "/" and ">" (any letter case) becomes a line feed.
std::u16string lineBreaksToNewlines(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t copied = 0;  // text before this is in `out`
  size_t i = text.find(u'<');
  while (i != std::u16string_view::npos) {
    if (i + 2 < text.size() && lowerAscii(text[i + 1]) == u'b' && lowerAscii(text[i + 2]) == u'r') {
      size_t j = i + 3;
      while (j < text.size() && isSpace(text[j])) ++j;
      if (j < text.size() && text[j] == u'/') ++j;
      if (j < text.size() && text[j] == u'>') {
        out.append(text.substr(copied, i - copied));
        out.push_back(u'\n');
        copied = j + 1;
        i = text.find(u'<', copied);
        continue;
      }
    }
    i = text.find(u'<', i + 1);
  }
  out.append(text.substr(copied));
  return out;
}

// Removes every "<", one or more characters other than ">", and ">"; a "<" without a later ">"
// stays, and so does "<>".
std::u16string removeTags(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t lt = text.find(u'<', i);
    if (lt == std::u16string_view::npos) break;
    const size_t gt = text.find(u'>', lt + 1);
    if (gt == std::u16string_view::npos) break;
    if (gt == lt + 1) {
      out.append(text.substr(i, gt - i));  // "<>" is no tag; the ">" is copied on the next round
      i = gt;
      continue;
    }
    out.append(text.substr(i, lt - i));
    i = gt + 1;
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

}  // namespace

// Hand-written scans with the meaning of replacing "<br\s*/?>" (ignoring case) by a line feed
// and then removing "<[^>]+>": the same result in one linear pass each, without a pattern.
std::u16string markupToPlainText(std::u16string_view markup) {
  // Without a "<" both scans copy the text unchanged: most cues have no tag.
  if (markup.find(u'<') == std::u16string_view::npos) {
    if (markup.find(u'&') == std::u16string_view::npos) return normalizeLines(markup);
    return normalizeLines(decodeEntities(markup));
  }
  return normalizeLines(decodeEntities(removeTags(lineBreaksToNewlines(markup))));
}

}  // namespace tav
