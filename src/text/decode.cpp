#include "text/decode.h"

#include <cstdint>
#include <optional>

#include "platform/charset.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "text/charset_detect.h"
#include "text/charsets.h"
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

// Code points above U+FFFF become surrogate pairs; values that are no code point, U+FFFD.
std::u16string decodeUtf32(std::string_view bytes, bool littleEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 4);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    const uint32_t c = littleEndian ? p[i] | p[i + 1] << 8 | p[i + 2] << 16 | uint32_t(p[i + 3]) << 24
                                    : uint32_t(p[i]) << 24 | p[i + 1] << 16 | p[i + 2] << 8 | p[i + 3];
    if (c > 0x10FFFF) {
      out.push_back(0xFFFD);
    } else if (c > 0xFFFF) {
      out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(char16_t(c));
    }
  }
  return out;
}

// Certainly Korean without asking the detector: at least 8 byte pairs, and nine in ten of
// them Hangul syllables of KS X 1001 (lead B0-C8, trail A1-FE). Chinese, Japanese, Cyrillic
// and Greek bytes also form such pairs, but never this often.
bool certainlyKorean(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t hangul = 0, other = 0;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] < 0x80) continue;
    if (i + 1 < n && p[i] >= 0xB0 && p[i] <= 0xC8 && p[i + 1] >= 0xA1 && p[i + 1] <= 0xFE) {
      ++hangul;
      ++i;
    } else {
      ++other;
      if (i + 1 < n && p[i + 1] >= 0x41) ++i;  // the rest of a pair, if it is one
    }
  }
  return hangul >= 8 && hangul >= 9 * other;
}

// Code page 949 text, or empty when the bytes are not text in it: more than 8 invalid bytes
// that make up over a quarter of the non-ASCII characters (a Korean file with a few broken
// bytes keeps them as U+FFFD, as it always has).
std::u16string decodeKorean(std::string_view bytes) {
  Cp949Tally tally;
  std::u16string text = decodeCp949(bytes, tally);
  if (tally.replaced > 8 && tally.replaced * 4 > tally.wide) return {};
  return text;
}

// Control bytes other than white space, end of file and escape: text has next to none, and
// binary data plenty (more than one in a hundred bytes).
bool looksBinary(std::string_view bytes) {
  size_t controls = 0;
  for (unsigned char b : bytes)
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\v' && b != '\f' && b != '\r' && b != 0x1A && b != 0x1B) ++controls;
  return controls * 100 > bytes.size();
}

// Bytes without a mark that are not UTF-8.
std::u16string decodeLegacy(std::string_view bytes) {
  if (looksBinary(bytes)) return {};
  if (certainlyKorean(bytes)) return decodeKorean(bytes);
  const bool western = looksLikeWestern(bytes);
  // A few pairs that read as Korean say too little for the detector (it takes two bytes for
  // Greek): Korean, as ever.
  size_t high = 0;
  for (unsigned char b : bytes) high += b >= 0x80;
  if (high < 16 && !western) return decodeKorean(bytes);
  const std::string detected = detectCharset(bytes);
  const Charset* charset = charsetNamed(detected);
  // A charset the program cannot decode (EUC-TW, VISCII...) fails rather than turning into
  // Korean or Western garbage.
  if (charset == nullptr && !detected.empty() && detected != "ASCII") return {};
  // Korean, Western, or a detector that is not sure: code page 949 as ever, unless the bytes
  // are plainly Western.
  if (charset == nullptr || charset->codePage == 949 || charset->codePage == 1252)
    return western ? decodeWithCodePage(bytes, 1252) : decodeKorean(bytes);
  std::optional<std::u16string> text = platform::convertCharset(bytes, charset->codePage, charset->iconvName);
  if (!text) return {};
  return std::move(*text);
}

}  // namespace

std::u16string decodeText(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
    return decodeWithCodePage(bytes.substr(3), 65001);
  // A UTF-32 little-endian mark begins like the UTF-16 one: test it first.
  if (bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4))
    return decodeUtf32(bytes.substr(4), true);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4))
    return decodeUtf32(bytes.substr(4), false);
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return decodeUtf16(bytes.substr(2), true);
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return decodeUtf16(bytes.substr(2), false);
  if (std::optional<std::u16string> utf8 = utf8ToUtf16IfShaped(bytes)) {
    // ISO-2022 text is 7-bit and passes for UTF-8; its escape sequence (ESC "$") gives it away.
    if (bytes.find("\x1B$") != std::string_view::npos) {
      const Charset* charset = charsetNamed(detectCharset(bytes));
      if (charset != nullptr && (charset->codePage == 50220 || charset->codePage == 50225)) {
        std::optional<std::u16string> text = platform::convertCharset(bytes, charset->codePage, charset->iconvName);
        if (text) return std::move(*text);
      }
    }
    if (!utf8->empty()) return std::move(*utf8);
  }
  return decodeLegacy(bytes);
}

}  // namespace tav
