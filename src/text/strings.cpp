/*
 * Implements the shared string helpers: white-space tests, ASCII case lowering, code-unit search,
 * trimming, line clean-up, decimal output and 32-bit number parsing. findUnit speeds up searches
 * by scanning bytes with memchr. normalizeLines and normalizeLinesInPlace share
 * forEachTrimmedLine, which splits at line feeds through findUnit. readInt32Prefix is the digit
 * reader that readLeadingInt32 and parseDigits32 wrap, each with its own rule on what may stand
 * before and after the digits.
 */
#include "text/strings.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tav {

// Covers only code units from U+0080 on, since isSpace answers ASCII itself; U+0085 and U+200B are
// not in the set.
bool isNonAsciiSpace(char16_t c) {
  switch (c) {
    case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F:
    case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::u16string lowerCase(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = lowerAscii(c);
  return out;
}

size_t findUnit(std::u16string_view text, char16_t c, size_t from) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t end = text.size() * 2;
  // An ASCII c lives in the low byte of a code unit, which is at offset 0 of the unit on
  // little-endian machines and at offset 1 on big-endian ones.
  const size_t lowByte = std::endian::native == std::endian::little ? 0 : 1;
  // A start past the end gives pos >= end, so npos comes back without any memchr call.
  for (size_t pos = from * 2; pos < end;) {
    const void* hit = std::memchr(bytes + pos, static_cast<unsigned char>(c), end - pos);
    if (hit == nullptr) break;
    const size_t at = size_t(static_cast<const unsigned char*>(hit) - bytes);
    // A hit counts only at the low-byte offset and when the whole unit equals c: the 0x3C high
    // byte of U+3C00 is at the wrong offset, U+0A3C has 0x3C as its low byte but fails the
    // whole-unit test, and in both cases the search resumes one byte later.
    if (at % 2 == lowByte && text[at / 2] == c) return at / 2;
    pos = at + 1;
  }
  return std::u16string_view::npos;
}

std::u16string_view trimView(std::u16string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && isSpace(s[begin])) ++begin;
  while (end > begin && isSpace(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

std::u16string trimSpace(std::u16string_view s) { return std::u16string(trimView(s)); }

namespace {

// Calls put(b, e) with each line of `s` (split at LF) trimmed, the empty ones left out.
template <typename Put>
void forEachTrimmedLine(std::u16string_view s, Put&& put) {
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  while (p < end) {
    const size_t found = findUnit(std::u16string_view(p, size_t(end - p)), u'\n');
    // Without a further line feed the rest is the last line; the break after put stops there, so a
    // text ending in LF yields no extra empty line.
    const char16_t* lf = found == std::u16string_view::npos ? end : p + found;
    const char16_t* b = p;
    const char16_t* e = lf;
    while (b < e && isSpace(*b)) ++b;
    while (e > b && isSpace(e[-1])) --e;
    // Lines that trim to nothing are skipped, and CR of a CRLF is white space, so '\r\n\r\n'
    // yields no call at all.
    if (b < e) put(b, e);
    if (lf == end) break;
    p = lf + 1;
  }
}

}  // namespace

std::u16string normalizeLines(std::u16string_view s) {
  // One pass into a buffer of the input's size: the result is never longer.
  std::u16string out;
  out.reserve(s.size());
  forEachTrimmedLine(s, [&](const char16_t* b, const char16_t* e) {
    // A LF goes before every line but the first, so the result never ends with one.
    if (!out.empty()) out.push_back(u'\n');
    out.append(b, e);
  });
  return out;
}

void normalizeLinesInPlace(std::u16string& s, size_t begin, size_t end) {
  // Each line moves to or before where it stood (a line feed at least is dropped between two
  // lines), so nothing is overwritten before it is read.
  char16_t* const out = s.data();
  size_t size = 0;
  // The range is a view into s itself while out writes over the front of the same buffer, which is
  // why char_traits move, safe for overlap, is used; the result starts at index 0, so text before
  // begin and after end is lost.
  forEachTrimmedLine(std::u16string_view(s).substr(begin, end - begin), [&](const char16_t* b, const char16_t* e) {
    if (size != 0) out[size++] = u'\n';
    std::char_traits<char16_t>::move(out + size, b, size_t(e - b));
    size += size_t(e - b);
  });
  s.resize(size);
}

std::u16string widen(std::string_view s) {
  std::u16string out(s.size(), u'\0');
  // Each byte is read as unsigned char so 0x80-0xFF map to U+0080-U+00FF instead of being
  // sign-extended.
  for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<unsigned char>(s[i]);
  return out;
}

std::u16string toDecimal(int64_t value) {
  // 24 units hold the 19 digits of any int64 plus a sign.
  char16_t buf[24];
  int pos = 24;
  // The magnitude is taken in unsigned arithmetic: for the int64 minimum, 0 - uint64_t(value) is
  // 9223372036854775808, which fits in uint64 but not in int64.
  uint64_t v = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  do {
    buf[--pos] = char16_t(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) buf[--pos] = u'-';
  return std::u16string(buf + pos, buf + 24);
}

std::optional<Int32Prefix> readInt32Prefix(std::u16string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // A minus allows one more: '-2147483648' reaches exactly the limit 2147483648 and passes, while
  // '2147483648' without a sign exceeds 2147483647.
  const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : int64_t(INT32_MAX);
  int64_t magnitude = 0;
  const size_t firstDigit = i;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - u'0');
    // Checking after every digit keeps magnitude at most about ten times the limit, so the int64
    // never overflows however long the run is.
    if (magnitude > limit) return std::nullopt;
  }
  // A lone sign or no digit at all gives none.
  if (i == firstDigit) return std::nullopt;
  return Int32Prefix{int32_t(negative ? -magnitude : magnitude), i};
}

std::optional<int32_t> readLeadingInt32(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  const std::optional<Int32Prefix> number = readInt32Prefix(text.substr(i));
  if (!number) return std::nullopt;
  return number->value;
}

std::optional<int32_t> parseDigits32(std::u16string_view digits) {
  // The first-digit check refuses a sign that readInt32Prefix would take; the length check refuses
  // anything after the digits, so '12a' gives none.
  if (digits.empty() || !isDigit(digits[0])) return std::nullopt;
  const std::optional<Int32Prefix> number = readInt32Prefix(digits);
  if (!number || number->length != digits.size()) return std::nullopt;
  return number->value;
}

int32_t saturatingAdd(int32_t a, int32_t b) {
  // Two int32 values cannot overflow when added in int64, so the exact sum is formed first and
  // then clamped.
  int64_t s = int64_t(a) + int64_t(b);
  if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(s);
}

}  // namespace tav
