// UTF-8 and UTF-16 conversion: the lowest layer, used by the platform layer itself for
// arguments, messages and paths, and by every module above it.
#pragma once

#include <string>
#include <string_view>

namespace tav {

// UTF-8 to UTF-16; invalid or truncated sequences become U+FFFD and decoding goes on.
std::u16string utf8ToUtf16(std::string_view bytes);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace tav
