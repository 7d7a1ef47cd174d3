#include "text/decode.h"

#include "platform/platform.h"
#include "text/cp949.h"
#include "text/legacy_encoding.h"
#include "text/strings.h"

namespace tav {

std::u16string decodeWithCodePage(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  if (codePage == 65001) return utf8ToUtf16(bytes);
  if (codePage == 949) return decodeCp949(bytes);  // one table on every system
  return platform::decodeCodePage(bytes, codePage);
}

bool looksLikeUtf8(std::string_view bytes) {
  int owed = 0;
  for (unsigned char b : bytes) {
    if (owed > 0) {
      if ((b & 0xC0) != 0x80) return false;
      --owed;
    } else if (b < 0x80) {
      continue;
    } else if (b >= 0xC0 && b <= 0xDF) {
      owed = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      owed = 2;
    } else if (b >= 0xF0 && b <= 0xF7) {
      owed = 3;
    } else {
      return false;
    }
  }
  return owed == 0;
}

namespace {
std::u16string decodeUtf16(std::string_view bytes, bool littleEndian) {
  std::u16string out;
  out.resize(bytes.size() / 2);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned a = p[2 * i], b = p[2 * i + 1];
    out[i] = char16_t(littleEndian ? a + 256 * b : 256 * a + b);
  }
  return out;
}
}  // namespace

std::u16string decodeText(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
    return decodeWithCodePage(bytes.substr(3), 65001);
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return decodeUtf16(bytes.substr(2), true);
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return decodeUtf16(bytes.substr(2), false);
  if (looksLikeUtf8(bytes)) {
    std::u16string text = decodeWithCodePage(bytes, 65001);
    if (!text.empty()) return text;
  }
  if (looksLikeWestern(bytes)) return decodeWithCodePage(bytes, 1252);
  std::u16string text = decodeWithCodePage(bytes, 949);
  if (!text.empty()) return text;
  return decodeWithCodePage(bytes, 0);
}

}  // namespace tav
