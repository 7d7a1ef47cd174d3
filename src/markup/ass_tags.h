// The ASS override tags the program writes and recognises, spelled in one place. A block is a
// tag in braces ("{\b1}"), as written into a line; the content is the tag alone ("\b1"), as
// read between the braces.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "text/strings.h"

namespace tav {

inline constexpr std::u16string_view kAssBoldOn = u"{\\b1}";
inline constexpr std::u16string_view kAssBoldOff = u"{\\b0}";
inline constexpr std::u16string_view kAssItalicOn = u"{\\i1}";
inline constexpr std::u16string_view kAssItalicOff = u"{\\i0}";
inline constexpr std::u16string_view kAssUnderlineOn = u"{\\u1}";
inline constexpr std::u16string_view kAssUnderlineOff = u"{\\u0}";
inline constexpr std::u16string_view kAssStrikeOutOn = u"{\\s1}";
inline constexpr std::u16string_view kAssStrikeOutOff = u"{\\s0}";

// White, the colour of the default style: setting it is how a colour is reset.
inline constexpr std::u16string_view kAssWhite = u"&H00FFFFFF&";
inline constexpr std::u16string_view kAssColourReset = u"{\\c&H00FFFFFF&}";
inline constexpr std::u16string_view kAssResetToDefault = u"{\\rDefault}";
inline constexpr std::u16string_view kAssLineBreak = u"\\N";

// Appends the block "{\anN}" that places a line at keypad position `alignment` (1-9), as ASS
// renderers and SubRip players read it.
template <typename Out>
void appendAssAlignmentBlock(Out& out, uint8_t alignment) {
  const char16_t block[] = {u'{', u'\\', u'a', u'n', char16_t(u'0' + alignment), u'}'};
  out.append(block, std::size(block));
}

// The tag without its braces: "\b1" for "{\b1}".
constexpr std::u16string_view assTagContent(std::u16string_view block) { return block.substr(1, block.size() - 2); }

// "{\c" + colour + "}", the colour in ASS form ("&HBBGGRR&").
inline std::u16string assColourBlock(std::u16string_view assColour) {
  std::u16string block = u"{\\c";
  block += assColour;
  block += u'}';
  return block;
}

// "{\fs" + size + "}".
inline std::u16string assSizeBlock(int64_t size) { return u"{\\fs" + toDecimal(size) + u"}"; }

}  // namespace tav
