// Input bytes to UTF-16 text: byte-order marks, UTF-8 without a mark, code page 949 (or
// Windows-1252 for bytes that are plainly not Korean) and the system code page as the last
// resort. Pure and re-entrant.
#pragma once

#include <string>
#include <string_view>

namespace tav {

// The decoded text; empty when the bytes cannot be decoded (and for an empty input).
std::u16string decodeText(std::string_view bytes);

// Bytes of a Windows code page (65001 UTF-8, 949, 1252, 0) as UTF-16; invalid sequences become
// U+FFFD. Empty for an empty input or an unknown page.
std::u16string decodeWithCodePage(std::string_view bytes, unsigned codePage);

}  // namespace tav
