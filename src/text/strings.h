// Shared string rules: white space, letter case, line clean-up, UTF conversions and
// numbers. Every module uses these so that the rules live in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/utf8.h"

namespace tav {

// The white-space set of the program (and of "\s" in patterns): tab, LF, VT, FF, CR, space,
// U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF.
// Inline: the scanners ask it for nearly every code unit, and almost all are ASCII.
// The members of that set from U+0080 on (false for every ASCII code unit).
bool isNonAsciiSpace(char16_t c);
inline bool isSpace(char16_t c) {
  if (c < 0x80) return c == u' ' || (c >= 0x09 && c <= 0x0D);
  return isNonAsciiSpace(c);
}

// A copy with A-Z lowered; every other code unit unchanged.
std::u16string lowerCase(std::u16string_view s);
inline char16_t lowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

// Equal after lowering A-Z on both sides.
inline bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// `s` without leading and trailing white space (a view into `s`).
// text.find(c, from) for an ASCII `c`, found with memchr over the bytes and each hit checked
// as a whole code unit: the readers scan whole documents for "<", "&" and line feeds, and the
// library's find compares one code unit at a time.
size_t findUnit(std::u16string_view text, char16_t c, size_t from = 0);

// Appends `text` to `out` (a std::u16string or an OutputText) with `lineBreak` written for
// each LF; the runs between are copied whole.
template <typename Out>
void appendWithLineBreaks(Out& out, std::u16string_view text, std::u16string_view lineBreak) {
  size_t copied = 0;
  for (size_t lf = findUnit(text, u'\n'); lf != std::u16string_view::npos; lf = findUnit(text, u'\n', copied)) {
    out.append(text.substr(copied, lf - copied));
    out += lineBreak;
    copied = lf + 1;
  }
  out.append(text.substr(copied));
}

std::u16string_view trimView(std::u16string_view s);
std::u16string trimSpace(std::u16string_view s);

// Every line (split at LF) trimmed, empty lines dropped, joined with single LFs.
std::u16string normalizeLines(std::u16string_view s);
// `s` becomes normalizeLines of its range [begin, end), made in its own storage.
void normalizeLinesInPlace(std::u16string& s, size_t begin, size_t end);

// Widens ASCII/Latin-1 bytes one to one (for literals and numbers).
std::u16string widen(std::string_view s);

// Decimal text of a number, without leading zeros.
std::u16string toDecimal(int64_t value);

// ASCII 0-9 only: numbers in subtitle files are never written with other digits.
inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The value of one hexadecimal digit (0-9, a-f, A-F); -1 for any other code unit.
inline int hexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// A number read at the start of a text and how many code units it took.
struct Int32Prefix {
  int32_t value;
  size_t length;
};

// Reads a decimal integer at the very start of `text`: at most one "+" or "-", then digits up
// to the first non-digit. None when no digit is there or the value does not fit into a signed
// 32-bit number.
std::optional<Int32Prefix> readInt32Prefix(std::u16string_view text);

// readInt32Prefix after leading white space, the way attribute and tag values are read.
// None when no number is there or it does not fit 32 bits.
std::optional<int32_t> readLeadingInt32(std::u16string_view text);

// Parses a run of ASCII digits (nothing else allowed, at least one digit). None when the text
// is not all digits or the value does not fit into a signed 32-bit number.
std::optional<int32_t> parseDigits32(std::u16string_view digits);

// a + b, held at the int32 limits instead of overflowing.
int32_t saturatingAdd(int32_t a, int32_t b);

}  // namespace tav
