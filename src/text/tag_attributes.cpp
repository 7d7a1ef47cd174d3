/*
 * Splits the text after a tag's name into name and value views with one scanner, nextAttribute,
 * which both the full split and the lookups by name drive. Each call resumes at the index the
 * previous call left, so the text is read once from left to right.
 */
#include "text/tag_attributes.h"

#include <optional>

#include "text/strings.h"

namespace tav {
namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The attribute at or after `i`, with `i` moved past it; none at the end.
std::optional<TagAttribute> nextAttribute(std::u16string_view text, size_t& i) {
  const size_t n = text.size();
  TagAttribute out;
  // Skips separators, then reads a name that ends at white space, "=" or "/". An empty name means
  // the scanner stands on "=", which is stepped over before retrying. For example, " = color=red"
  // passes the stray "=" and yields "color".
  while (true) {
    while (i < n && (isSpace(text[i]) || text[i] == u'/')) ++i;
    if (i >= n) return std::nullopt;
    const size_t nameStart = i;
    while (i < n && !isSpace(text[i]) && text[i] != u'=' && text[i] != u'/') ++i;
    if (i > nameStart) {
      out = {text.substr(nameStart, i - nameStart), {}};
      break;
    }
    ++i;  // a stray "="
  }
  // Looks ahead with j so that a name without "=" leaves i just after the name. In "color red",
  // "color" is returned with an empty value and "red" becomes the next name.
  size_t j = i;
  while (j < n && isSpace(text[j])) ++j;
  if (j >= n || text[j] != u'=') return out;
  i = j + 1;
  while (i < n && isSpace(text[i])) ++i;
  if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
    const char16_t quote = text[i++];
    // The min keeps close within the text when no closing quote follows, so the value runs to the
    // end. Then i = n + 1, and the next call's i >= n check ends the scan.
    const size_t close = std::min(findUnit(text, quote, i), n);
    out.value = text.substr(i, close - i);
    i = close + 1;
  } else {
    const size_t valueStart = i;
    while (i < n && !isSpace(text[i]) && text[i] != u'>') ++i;
    out.value = text.substr(valueStart, i - valueStart);
  }
  return out;
}

}  // namespace

std::vector<TagAttribute> parseTagAttributes(std::u16string_view text) {
  std::vector<TagAttribute> attributes;
  size_t i = 0;
  while (const std::optional<TagAttribute> attribute = nextAttribute(text, i)) attributes.push_back(*attribute);
  return attributes;
}

// Steps over leading white space, one optional "/" and the tag name's ASCII letters. A tag text
// holding only a name, such as "color", therefore leaves nothing to search and yields "".
std::u16string_view tagAttribute(std::u16string_view tag, std::u16string_view name) {
  size_t i = 0;
  while (i < tag.size() && isSpace(tag[i])) ++i;
  if (i < tag.size() && tag[i] == u'/') ++i;
  while (i < tag.size() && isAsciiLetter(tag[i])) ++i;
  return attributeNamed(tag.substr(i), name);
}

std::u16string_view attributeNamed(std::u16string_view attributes, std::u16string_view name) {
  size_t i = 0;
  while (const std::optional<TagAttribute> attribute = nextAttribute(attributes, i))
    if (equalsIgnoreCase(attribute->name, name)) return attribute->value;
  return {};
}

}  // namespace tav
