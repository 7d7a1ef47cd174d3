// UTF-8 text with a few stray bytes of another charset in it: a line pasted from a Latin-1
// file into a UTF-8 one, or a name typed on another system. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tav {

// The bytes as UTF-8 when all but a few of them are: a byte outside any sequence (an accented
// letter of Latin-1, a lone continuation byte) is read as Windows-1252, and a lead byte with
// continuation bytes that make no character (cut short, overlong, a surrogate) is one U+FFFD.
// "A few": at least four well-formed sequences of two to four bytes for each such stray, in
// the whole text and, past its first 16 strays, in every beginning of it, so that Korean, Thai
// and the other legacy charsets, whose bytes form such sequences only by chance, never pass.
// Nothing for bytes without a stray (plain UTF-8) or with too many.
std::optional<std::u16string> utf8WithStrayBytes(std::string_view bytes);

}  // namespace tav
