// Legacy charsets converted by the system: iconv on Linux, MultiByteToWideChar on Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tav::platform {

// The bytes in a legacy charset as UTF-16: Windows converts by `codePage`, Linux by
// `iconvName` (the same charset). Strict: nullopt when a byte sequence is not a character of
// the charset, or the system does not have it. Empty input gives an empty text.
std::optional<std::u16string> convertCharset(std::string_view bytes, unsigned codePage, const char* iconvName);

}  // namespace tav::platform
