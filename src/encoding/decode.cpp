#include "encoding/decode.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/charset.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "encoding/charset_detect.h"
#include "encoding/charsets.h"
#include "encoding/cp949.h"
#include "encoding/legacy_encoding.h"
#include "encoding/plausible_text.h"
#include "text/strings.h"
#include "encoding/utf8_strays.h"

namespace tav {

std::u16string decodeWithCodePage(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  if (codePage == 65001) return utf8ToUtf16(bytes);
  if (codePage == 949) return decodeCp949(bytes);  // one table on every system
  return platform::decodeCodePage(bytes, codePage);
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The length of the byte-order mark the bytes begin with, 0 without one. A UTF-32
// little-endian mark begins like the UTF-16 one: it is tested first.
size_t markLength(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return 3;
  if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
    return 4;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return 2;
  return 0;
}

// True when the text holds `unit`. Blocks of a fixed size without an early exit inside,
// which the compiler turns into vector compares: most texts hold neither unit looked for.
bool holdsUnit(std::u16string_view text, char16_t unit) {
  constexpr size_t kBlock = 32;
  const char16_t* p = text.data();
  size_t i = 0;
  for (; i + kBlock <= text.size(); i += kBlock) {
    unsigned hits = 0;
    for (size_t k = 0; k < kBlock; ++k) hits |= unsigned(p[i + k] == unit);
    if (hits != 0) return true;
  }
  for (; i < text.size(); ++i)
    if (p[i] == unit) return true;
  return false;
}

size_t countReplacements(std::u16string_view text) {
  return holdsUnit(text, u'\uFFFD') ? size_t(std::count(text.begin(), text.end(), u'\uFFFD')) : 0;
}

// UTF-8 text and the U+FFFD its decoder wrote for bytes it could not read: all it holds but
// those the bytes spell themselves (EF BF BD).
DecodedText fromUtf8(std::string_view bytes, std::u16string text) {
  const size_t replaced = countReplacements(text);
  if (replaced == 0) return {std::move(text), 0};
  size_t spelled = 0;
  for (size_t at = bytes.find("\xEF\xBF\xBD"); at != std::string_view::npos; at = bytes.find("\xEF\xBF\xBD", at + 3))
    ++spelled;
  return {std::move(text), replaced > spelled ? replaced - spelled : 0};
}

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
DecodedText decodeUtf32(std::string_view bytes, bool littleEndian) {
  DecodedText out;
  out.text.reserve(bytes.size() / 4);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    const uint32_t c = littleEndian ? p[i] | p[i + 1] << 8 | p[i + 2] << 16 | uint32_t(p[i + 3]) << 24
                                    : uint32_t(p[i]) << 24 | p[i + 1] << 16 | p[i + 2] << 8 | p[i + 3];
    if (c > 0x10FFFF) {
      out.text.push_back(0xFFFD);
      ++out.replaced;
    } else if (c > 0xFFFF) {
      out.text.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
      out.text.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.text.push_back(char16_t(c));
    }
  }
  return out;
}

// Code page 949 text, or empty when the bytes are not text in it: more than 8 invalid bytes
// that make up over a quarter of the non-ASCII characters (a Korean file with a few broken
// bytes keeps them as U+FFFD, as it always has).
DecodedText decodeKorean(std::string_view bytes) {
  Cp949Tally tally;
  std::u16string text = decodeCp949(bytes, tally);
  if (tally.replaced > 8 && tally.replaced * 4 > tally.wide) return {};
  return {std::move(text), tally.replaced};
}

DecodedText decodeWestern(std::string_view bytes) {
  std::u16string text = decodeWithCodePage(bytes, 1252);
  const size_t replaced = countReplacements(text);
  return {std::move(text), replaced};
}

// A control byte other than white space, end of file and escape.
bool isControlByte(unsigned char b) {
  return b < 0x20 && b != '\t' && b != '\n' && b != '\v' && b != '\f' && b != '\r' && b != 0x1A && b != 0x1B;
}

// Text has next to no control bytes, and binary data plenty (more than one in a hundred bytes).
bool looksBinary(std::string_view bytes) {
  const size_t controls = size_t(std::count_if(bytes.begin(), bytes.end(), isControlByte));
  return controls * 100 > bytes.size();
}

// Text in a legacy charset has no control bytes at all: bytes with some that are no charset
// for sure are no text.
bool hasControlBytes(std::string_view bytes) { return std::any_of(bytes.begin(), bytes.end(), isControlByte); }

// The charset that subtitle files of the same script are written in, for a guess of a rare
// one: the detector takes a few Cyrillic words for Mac Cyrillic as soon as for Windows-1251.
const Charset* commonCharsetOf(const Charset* guess) {
  switch (guess->codePage) {
    case 10007:
    case 28595:
    case 866:
    case 855: return charsetNamed("WINDOWS-1251");
    case 28592:
    case 852:
    case 10029: return charsetNamed("WINDOWS-1250");
    case 28598: return charsetNamed("WINDOWS-1255");
    case 28596: return charsetNamed("WINDOWS-1256");
    default: return guess;
  }
}

// A few bytes outside ASCII that are not Korean text: the detector's guess (else
// Windows-1252) unless the text of another legacy charset reads better. Short Thai looks
// Greek to the detector, and its Greek has symbols inside words and capitals after small
// letters.
DecodedText decodeFewBytes(std::string_view bytes, const Charset* guess) {
  static constexpr std::string_view kScripts[] = {"WINDOWS-1251", "KOI8-R",      "WINDOWS-1253", "WINDOWS-1255",
                                                  "WINDOWS-1256", "WINDOWS-874", "WINDOWS-1250"};
  DecodedText best;
  size_t bestScore = SIZE_MAX;
  const auto consider = [&](const Charset* charset) {
    DecodedText candidate;
    if (charset->codePage == 949) candidate = decodeKorean(bytes);
    else if (charset->codePage == 1252) candidate = decodeWestern(bytes);
    else if (std::optional<std::u16string> text =
                 platform::convertCharset(bytes, charset->codePage, charset->iconvName))
      candidate = {std::move(*text), 0};
    if (candidate.text.empty()) return;
    // Ties go to the first charset tried.
    const size_t score = implausibleCharacters(candidate.text) + candidate.replaced;
    if (score < bestScore) best = std::move(candidate), bestScore = score;
  };
  if (guess != nullptr) {
    consider(commonCharsetOf(guess));
    if (commonCharsetOf(guess) != guess) consider(guess);
  }
  consider(charsetNamed("WINDOWS-1252"));
  for (std::string_view name : kScripts) consider(charsetNamed(name));
  return best;
}

// Bytes without a mark that are not UTF-8.
DecodedText decodeLegacy(std::string_view bytes) {
  if (looksBinary(bytes)) return {};
  if (certainlyKorean(bytes)) return decodeKorean(bytes);
  const bool western = looksLikeWestern(bytes);
  // A few pairs say too little for the detector (it takes two bytes for Greek): Korean when
  // they read as Korean.
  size_t high = 0;
  for (unsigned char b : bytes) high += b >= 0x80;
  if (high < 16 && !western)
    if (std::optional<std::u16string> korean = koreanText(bytes)) return {std::move(*korean), 0};
  const std::string detected = detectCharset(bytes);
  const Charset* charset = charsetNamed(detected);
  if (high < 16) {
    if (hasControlBytes(bytes)) return {};
    // Western bytes are no Korean text, whatever the detector says.
    return decodeFewBytes(bytes, charset != nullptr && charset->codePage == 949 && western ? nullptr : charset);
  }
  // A charset the program cannot decode (EUC-TW, VISCII...) fails rather than turning into
  // Korean or Western garbage.
  if (charset == nullptr && !detected.empty() && detected != "ASCII") return {};
  if (charset != nullptr && charset->codePage == 949) return western ? decodeWestern(bytes) : decodeKorean(bytes);
  // Western, or a detector that is not sure: Korean only for bytes that read as Korean
  // without a flaw, the rest Windows-1252 (when they are text at all).
  if (charset == nullptr || charset->codePage == 1252) {
    if (western) return decodeWestern(bytes);
    if (std::optional<std::u16string> korean = koreanText(bytes)) return {std::move(*korean), 0};
    return hasControlBytes(bytes) ? DecodedText{} : decodeWestern(bytes);
  }
  std::optional<std::u16string> text = platform::convertCharset(bytes, charset->codePage, charset->iconvName);
  if (!text) return {};
  return {std::move(*text), 0};
}

// The bytes after a UTF-8 mark. Some editors put the mark before code page 949 text: text
// that is not UTF-8 but reads as Korean is Korean.
DecodedText decodeAfterUtf8Mark(std::string_view bytes) {
  if (std::optional<std::u16string> utf8 = utf8ToUtf16IfShaped(bytes)) return fromUtf8(bytes, std::move(*utf8));
  if (certainlyKorean(bytes))
    if (DecodedText korean = decodeKorean(bytes); !korean.text.empty()) return korean;
  if (std::optional<std::u16string> korean = koreanText(bytes)) return {std::move(*korean), 0};
  if (std::optional<std::u16string> mixed = utf8WithStrayBytes(bytes)) return fromUtf8(bytes, std::move(*mixed));
  return fromUtf8(bytes, utf8ToUtf16(bytes));
}

DecodedText decodeWithoutMark(std::string_view bytes) {
  if (std::optional<std::u16string> utf8 = utf8ToUtf16IfShaped(bytes)) {
    // ISO-2022 text is 7-bit and passes for UTF-8; its escape sequence (ESC "$") gives it away.
    if (bytes.find("\x1B$") != std::string_view::npos) {
      const Charset* charset = charsetNamed(detectCharset(bytes));
      if (charset != nullptr && (charset->codePage == 50220 || charset->codePage == 50225)) {
        std::optional<std::u16string> text = platform::convertCharset(bytes, charset->codePage, charset->iconvName);
        if (text) return {std::move(*text), 0};
      }
    }
    if (!utf8->empty()) return fromUtf8(bytes, std::move(*utf8));
  }
  if (std::optional<std::u16string> mixed = utf8WithStrayBytes(bytes)) return fromUtf8(bytes, std::move(*mixed));
  return decodeLegacy(bytes);
}

DecodedText decodeBytes(std::string_view bytes) {
  DecodedText decoded;
  const size_t mark = markLength(bytes);
  const std::string_view rest = bytes.substr(mark);
  if (mark == 3) decoded = decodeAfterUtf8Mark(rest);
  else if (mark == 4) decoded = decodeUtf32(rest, bytes[0] != '\0');
  else if (mark == 2) decoded = {decodeUtf16(rest, bytes[0] == '\xFF'), 0};
  else decoded = decodeWithoutMark(bytes);
  // A NUL of a byte charset is a zero byte; UTF-16 and UTF-32 are looked through.
  const bool mayHoldNul =
      mark == 2 || mark == 4 ? holdsUnit(decoded.text, u'\0') : bytes.find('\0') != std::string_view::npos;
  if (mayHoldNul)
    for (char16_t& c : decoded.text)
      if (c == u'\0') {
        c = u'\uFFFD';
        ++decoded.replaced;
      }
  return decoded;
}

}  // namespace

Result<DecodedText> decodeFileText(std::string_view bytes) {
  DecodedText decoded = decodeBytes(bytes);
  // No text at all: no bytes, a mark alone (or with less than one character after it), or
  // nothing but white space.
  const bool nothing = decoded.text.empty() ? bytes.empty() || markLength(bytes) > 0
                                            : std::all_of(decoded.text.begin(), decoded.text.end(),
                                                          [](char16_t c) { return isSpace(c); });
  if (nothing) return Error{ErrorKind::EmptyFile};
  if (decoded.text.empty()) return Error{ErrorKind::Encoding};
  return decoded;
}

std::u16string decodeText(std::string_view bytes) { return decodeBytes(bytes).text; }

}  // namespace tav
