// Attributes of the HTML-like tags of SAMI and SubRip text ('font color="#fff" size=3'), read
// one way for every reader and writer. Thread-safe.
#pragma once

#include <string_view>
#include <vector>

namespace tav {

struct TagAttribute {
  std::u16string_view name;   // as written
  std::u16string_view value;  // without its quotes; empty for a name without "="
};

// The attributes written after a tag's name, in order: "name=value", "name = 'value'" or a
// name alone, separated by white space or "/". A quoted value runs to its closing quote (or to
// the end), an unquoted one to white space or ">". A stray "=" is passed over. Views into
// `text`; linear time.
std::vector<TagAttribute> parseTagAttributes(std::u16string_view text);

// The value of the first attribute called `name` (ASCII letters in any case) among the
// attributes of `tag`, the text between "<" and ">": white space, an optional "/" and the tag's
// name (ASCII letters) come first. The attributes are split first, so that a name never
// matches inside another name or a value ("bgcolor", 'face="color=red"'). "" when absent.
std::u16string_view tagAttribute(std::u16string_view tag, std::u16string_view name);

// The value of the first attribute called `name` (ASCII letters in any case) in `attributes`,
// the text after a tag's name (a MarkupToken's attributes). "" when absent.
std::u16string_view attributeNamed(std::u16string_view attributes, std::u16string_view name);

}  // namespace tav
