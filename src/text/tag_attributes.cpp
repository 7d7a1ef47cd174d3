#include "text/tag_attributes.h"

#include "text/strings.h"

namespace tav {
namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Reads the attribute at or after `i` into `out` and moves `i` past it; false at the end.
bool nextAttribute(std::u16string_view text, size_t& i, TagAttribute& out) {
  const size_t n = text.size();
  while (true) {
    while (i < n && (isSpace(text[i]) || text[i] == u'/')) ++i;
    if (i >= n) return false;
    const size_t nameStart = i;
    while (i < n && !isSpace(text[i]) && text[i] != u'=' && text[i] != u'/') ++i;
    if (i > nameStart) {
      out = {text.substr(nameStart, i - nameStart), {}};
      break;
    }
    ++i;  // a stray "="
  }
  size_t j = i;
  while (j < n && isSpace(text[j])) ++j;
  if (j >= n || text[j] != u'=') return true;
  i = j + 1;
  while (i < n && isSpace(text[i])) ++i;
  if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
    const char16_t quote = text[i++];
    const size_t close = std::min(findUnit(text, quote, i), n);
    out.value = text.substr(i, close - i);
    i = close + 1;
  } else {
    const size_t valueStart = i;
    while (i < n && !isSpace(text[i]) && text[i] != u'>') ++i;
    out.value = text.substr(valueStart, i - valueStart);
  }
  return true;
}

}  // namespace

std::vector<TagAttribute> parseTagAttributes(std::u16string_view text) {
  std::vector<TagAttribute> attributes;
  size_t i = 0;
  for (TagAttribute attribute; nextAttribute(text, i, attribute);) attributes.push_back(attribute);
  return attributes;
}

std::u16string_view tagAttribute(std::u16string_view tag, std::u16string_view name) {
  size_t i = 0;
  while (i < tag.size() && isSpace(tag[i])) ++i;
  if (i < tag.size() && tag[i] == u'/') ++i;
  while (i < tag.size() && isAsciiLetter(tag[i])) ++i;
  return attributeNamed(tag.substr(i), name);
}

std::u16string_view attributeNamed(std::u16string_view attributes, std::u16string_view name) {
  size_t i = 0;
  for (TagAttribute attribute; nextAttribute(attributes, i, attribute);)
    if (equalsIgnoreCase(attribute.name, name)) return attribute.value;
  return {};
}

}  // namespace tav
