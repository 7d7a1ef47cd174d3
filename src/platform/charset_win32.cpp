#include <windows.h>

#include <climits>

#include "platform/charset.h"

namespace tav::platform {

namespace {

std::optional<std::u16string> convert(std::string_view bytes, unsigned codePage) {
  // MB_ERR_INVALID_CHARS: an invalid sequence fails the conversion instead of becoming U+FFFD.
  // The ISO-2022 code pages accept no flags at all.
  const DWORD flags = codePage == 50220 || codePage == 50225 ? 0 : MB_ERR_INVALID_CHARS;
  const int needed = MultiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::u16string out(size_t(needed), u'\0');
  if (MultiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), reinterpret_cast<wchar_t*>(out.data()),
                          needed) != needed)
    return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::u16string> convertCharset(std::string_view bytes, unsigned codePage, const char*) {
  if (bytes.empty()) return std::u16string();
  if (bytes.size() > size_t(INT_MAX)) return std::nullopt;
  std::optional<std::u16string> text = convert(bytes, codePage);
  // A system without GB18030 (Wine) still reads its two-byte part, which is GBK.
  if (!text && codePage == 54936) text = convert(bytes, 936);
  return text;
}

}  // namespace tav::platform
