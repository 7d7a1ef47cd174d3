// Input bytes to UTF-16 text: byte-order marks, UTF-8 without a mark (a few stray bytes of
// another charset allowed), code page 949 when the bytes read as Korean, every other legacy
// charset as the detector names it, and Windows-1252 as the last resort. Pure and re-entrant.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace tav {

// A file's text and how many of its characters could not be read: invalid byte sequences
// and NUL characters (which cut a C string short in a player) become U+FFFD, one each.
// A U+FFFD that the file itself holds is text, not a replacement.
struct DecodedText {
  std::u16string text;
  size_t replaced = 0;
};

// The text of an input file. Fails with ErrorKind::EmptyFile when the bytes hold no text at
// all (none, only a byte-order mark, only white space) and with ErrorKind::Encoding when they
// are not text in any charset the program reads.
Result<DecodedText> decodeFileText(std::string_view bytes);

// decodeFileText's text; empty when the bytes cannot be decoded (and for an empty input).
std::u16string decodeText(std::string_view bytes);

// Bytes of a Windows code page (65001 UTF-8, 949, 1252, 0) as UTF-16; invalid sequences become
// U+FFFD. Empty for an empty input or an unknown page.
std::u16string decodeWithCodePage(std::string_view bytes, unsigned codePage);

}  // namespace tav
