// Which legacy single- or double-byte code page a file without a byte-order mark that is
// not UTF-8 was written in: Korean (code page 949) or Western (Windows-1252). Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tav {

// True when the bytes are plainly not Korean text, read as code page 949: the pairs that
// speak against Korean (invalid sequences, and pairs whose trail byte is an ASCII letter or
// that sit between ASCII letters, which is where Western accented letters and quotes sit)
// outnumber twice over the pairs that speak for it (KS X 1001 characters). Korean text with
// a few broken bytes stays Korean; bytes without any byte above 0x7F are not Western.
bool looksLikeWestern(std::string_view bytes);

// True when the bytes are Korean without asking a detector: at least 8 byte pairs, and nine
// in ten of them Hangul syllables of KS X 1001 (lead B0-C8, trail A1-FE). Chinese, Japanese,
// Cyrillic and Greek bytes also form such pairs, but never this often.
bool certainlyKorean(std::string_view bytes);

// The bytes as code page 949 when they read as Korean there: not one byte sequence needs a
// replacement, and more than half of the characters outside ASCII are Hangul (syllables or
// letters). Nothing otherwise, and for bytes that are all ASCII.
std::optional<std::u16string> koreanText(std::string_view bytes);

}  // namespace tav
