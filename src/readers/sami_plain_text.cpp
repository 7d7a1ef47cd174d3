#include "readers/sami_plain_text.h"

#include <algorithm>

#include "text/markup_tokens.h"
#include "text/strings.h"

namespace tav {
namespace {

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

struct NamedReference {
  std::u16string_view name;  // after the "&"
  char16_t character;
};

// The references decoded after "&amp;": the passes that follow it see the "&" it produced.
constexpr NamedReference kAfterAmp[] = {{u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}, {u"#39;", u'\''}};

// Decodes "lt;", "gt;", "quot;", "#39;" or a decimal "#digits;" at the start of `rest`, the
// text after an "&", and returns the code units it took, or 0.
size_t decodeAfterAmpersand(std::u16string& out, std::u16string_view rest) {
  for (const NamedReference& named : kAfterAmp)
    if (rest.substr(0, named.name.size()) == named.name) {
      out.push_back(named.character);
      return named.name.size();
    }
  if (rest.size() < 3 || rest[0] != u'#') return 0;
  size_t end = 1;
  while (end < rest.size() && rest[end] >= u'0' && rest[end] <= u'9') ++end;
  if (end == 1 || end >= rest.size() || rest[end] != u';') return 0;
  appendCodePoint(out, rest.substr(1, end - 1));
  return end + 1;
}

// decodeEntities appended to `out` in one pass. The passes it stands for see each other's
// results only through "&amp;": its "&" may start a later pass's reference ("&amp;lt;" is
// "<", "&amp;#65;" is "A"), but never its own or "&nbsp;", which come no later.
void appendDecodedEntities(std::u16string& out, std::u16string_view text) {
  size_t copied = 0;
  for (size_t amp = findUnit(text, u'&'); amp != std::u16string_view::npos; amp = findUnit(text, u'&', copied)) {
    out.append(text.substr(copied, amp - copied));
    const std::u16string_view rest = text.substr(amp + 1);
    if (rest.substr(0, 5) == u"nbsp;") {
      out.push_back(u' ');
      copied = amp + 6;
    } else if (rest.substr(0, 4) == u"amp;") {
      copied = amp + 5;
      const size_t taken = decodeAfterAmpersand(out, text.substr(copied));
      if (taken == 0) out.push_back(u'&');
      copied += taken;
    } else {
      const size_t taken = decodeAfterAmpersand(out, rest);
      if (taken == 0) out.push_back(u'&');
      copied = amp + 1 + taken;
    }
  }
  out.append(text.substr(copied));
}

}  // namespace

std::u16string decodeEntities(std::u16string_view input) {
  std::u16string out;
  out.reserve(input.size());
  appendDecodedEntities(out, input);
  return out;
}

// Line breaks as line feeds, every other tag and comment left out (markup_tokens), then the
// entities decoded and the lines tidied; buffers each thread keeps.
std::u16string markupToPlainText(std::u16string_view markup) {
  const bool tags = findUnit(markup, u'<') != std::u16string_view::npos;
  const bool references = findUnit(markup, u'&') != std::u16string_view::npos;
  // Most cues have neither.
  if (!tags && !references) return normalizeLines(markup);
  thread_local std::u16string withoutTags, decoded;
  std::u16string_view text = markup;
  if (tags) {
    withoutTags.clear();
    forEachMarkupToken(text, [&](const MarkupToken& token) {
      if (token.kind == MarkupToken::Kind::Text) withoutTags.append(token.text);
      else if (token.kind == MarkupToken::Kind::LineBreak) withoutTags.push_back(u'\n');
    });
    text = withoutTags;
  }
  if (findUnit(text, u'&') != std::u16string_view::npos) {
    decoded.clear();
    appendDecodedEntities(decoded, text);
    text = decoded;
  }
  std::u16string plain = normalizeLines(text);
  // Buffers that one huge markup grew are not held for the rest of the run.
  constexpr size_t kKeptCapacity = size_t(1) << 16;
  if (withoutTags.capacity() > kKeptCapacity) std::u16string().swap(withoutTags);
  if (decoded.capacity() > kKeptCapacity) std::u16string().swap(decoded);
  return plain;
}

}  // namespace tav
