// UTF-8 and UTF-16 conversion: the lowest layer, used by the platform layer itself for
// arguments, messages and paths, and by every module above it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tav {

// UTF-8 to UTF-16; invalid or truncated sequences become U+FFFD and decoding goes on.
std::u16string utf8ToUtf16(std::string_view bytes);
// utf8ToUtf16 of bytes that have the shape of UTF-8: every byte above 0x7F is a lead byte C0
// to F7 followed by as many continuation bytes as it announces, or one of those. Nothing for
// bytes of another shape (text in another encoding, or cut short). The shape is checked
// while decoding, in one pass; an overlong form, a surrogate or a value past U+10FFFF has
// the shape and decodes to U+FFFD as utf8ToUtf16 decodes it.
std::optional<std::u16string> utf8ToUtf16IfShaped(std::string_view bytes);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
// utf16ToUtf8 into `out`, which has room for the worst case, 3 bytes per code unit; returns
// the number of bytes written.
size_t utf16ToUtf8Into(std::u16string_view text, char* out);

}  // namespace tav
