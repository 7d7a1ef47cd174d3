#include "platform/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tav {

namespace {
constexpr uint64_t kHighBits = 0x8080808080808080ull;
// The decoders write this many bytes' units at a time into a buffer on the stack: small
// enough to stay in the first-level cache and to be appended with plain vector moves.
constexpr size_t kSliceBytes = 1024;

// Widens the ASCII run at the start of [p, end) into `o`, eight bytes at a time while the
// bytes are ASCII; returns how many bytes it took. Subtitle text is mostly ASCII markup and
// digits around the letters, so most bytes go this way.
size_t widenAsciiRun(const unsigned char* p, const unsigned char* end, char16_t* o) {
  const unsigned char* start = p;
  while (end - p >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & kHighBits) break;
    for (int k = 0; k < 8; ++k) o[k] = p[k];
    o += 8;
    p += 8;
  }
  while (p < end && *p < 0x80) *o++ = *p++;
  return size_t(p - start);
}

// Writes code point `cp` of a sequence that needed `min` or more; an overlong form, a
// surrogate or a value past U+10FFFF becomes one U+FFFD.
char16_t* putCodePoint(char16_t* o, char32_t cp, char32_t min) {
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    *o++ = 0xFFFD;
  } else if (cp >= 0x10000) {
    cp -= 0x10000;
    *o++ = char16_t(0xD800 + (cp >> 10));
    *o++ = char16_t(0xDC00 + (cp & 0x3FF));
  } else {
    *o++ = char16_t(cp);
  }
  return o;
}
}  // namespace

std::u16string utf8ToUtf16(std::string_view bytes) {
  // Every byte gives at most one code unit (four bytes give a pair), so the result is reserved
  // at that size once; slices are decoded into a buffer on the stack and appended, so that
  // the room is never zero-filled first.
  std::u16string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  while (p < end) {
    char16_t slice[kSliceBytes + 3];  // a sequence begun in the slice may end past it
    char16_t* o = slice;
    const unsigned char* const stop = p + std::min<size_t>(kSliceBytes, size_t(end - p));
    while (p < stop) {
      if (*p < 0x80) {
        const size_t run = widenAsciiRun(p, stop, o);
        p += run;
        o += run;
        continue;
      }
      const unsigned char b = *p;
      int extra;
      char32_t cp, min;
      if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        cp = b & 0x1F;
        min = 0x80;
      } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        cp = b & 0x0F;
        min = 0x800;
      } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        cp = b & 0x07;
        min = 0x10000;
      } else {
        *o++ = 0xFFFD;
        ++p;
        continue;
      }
      const unsigned char* q = p + 1;
      int got = 0;
      while (got < extra && q < end && (*q & 0xC0) == 0x80) {
        cp = (cp << 6) | (*q & 0x3F);
        ++q;
        ++got;
      }
      p = q;
      // A short sequence is replaced as one unit, and decoding resumes after the bytes it
      // consumed.
      if (got < extra) *o++ = 0xFFFD;
      else o = putCodePoint(o, cp, min);
    }
    out.append(slice, size_t(o - slice));
  }
  return out;
}

std::optional<std::u16string> utf8ToUtf16IfShaped(std::string_view bytes) {
  // Reserved and appended slice by slice as utf8ToUtf16 does.
  std::u16string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  while (p < end) {
    char16_t slice[kSliceBytes + 3];  // a sequence begun in the slice may end past it
    char16_t* o = slice;
    const unsigned char* const stop = p + std::min<size_t>(kSliceBytes, size_t(end - p));
    while (p < stop) {
      if (*p < 0x80) {
        const size_t run = widenAsciiRun(p, stop, o);
        p += run;
        o += run;
        continue;
      }
      const unsigned char lead = *p;
      // Three bytes for one BMP character, the most of Korean text: decoded at once.
      if (lead >= 0xE0 && lead <= 0xEF && end - p > 2 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
        const char32_t cp = char32_t(lead & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        *o++ = cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) ? char16_t(0xFFFD) : char16_t(cp);
        p += 3;
        continue;
      }
      const int continuations = lead >= 0xC0 && lead <= 0xDF   ? 1
                                : lead >= 0xE0 && lead <= 0xEF ? 2
                                : lead >= 0xF0 && lead <= 0xF7 ? 3
                                                               : -1;
      if (continuations < 0 || end - p <= continuations) return std::nullopt;
      char32_t cp = lead & (0x3F >> continuations);
      for (int k = 1; k <= continuations; ++k) {
        if ((p[k] & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (p[k] & 0x3F);
      }
      // utf8ToUtf16 takes C0, C1 and F5-F7 for bytes that lead nothing: one U+FFFD for the
      // lead and one for each byte after it.
      if (lead <= 0xC1 || lead >= 0xF5) {
        for (int k = 0; k <= continuations; ++k) *o++ = 0xFFFD;
      } else {
        o = putCodePoint(o, cp, continuations == 1 ? 0x80 : continuations == 2 ? 0x800 : 0x10000);
      }
      p += 1 + continuations;
    }
    out.append(slice, size_t(o - slice));
  }
  return out;
}

size_t utf16ToUtf8Into(std::u16string_view text, char* const out) {
  // One pass into room for the worst case (3 bytes per code unit; a pair takes 4 for 2).
  char* o = out;
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    // ASCII run, eight code units at a time.
    while (end - p >= 8) {
      uint64_t low, high;
      std::memcpy(&low, p, 8);
      std::memcpy(&high, p + 4, 8);
      if ((low | high) & 0xFF80FF80FF80FF80ull) break;
      for (int k = 0; k < 8; ++k) o[k] = char(p[k]);
      o += 8;
      p += 8;
    }
    // A run of characters of three bytes (Hangul, CJK), one at a time.
    while (p < end && *p >= 0x800 && (*p < 0xD800 || *p > 0xDFFF)) {
      const char16_t c = *p++;
      o[0] = char(0xE0 | (c >> 12));
      o[1] = char(0x80 | ((c >> 6) & 0x3F));
      o[2] = char(0x80 | (c & 0x3F));
      o += 3;
    }
    if (p == end) break;
    char32_t c = *p++;
    if (c < 0x80) {
      *o++ = char(c);
      continue;
    }
    // A valid pair counts as one code point, a lone surrogate as U+FFFD.
    if (c >= 0xD800 && c <= 0xDFFF) {
      if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
      else
        c = 0xFFFD;
    }
    if (c < 0x800) {
      *o++ = char(0xC0 | (c >> 6));
      *o++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *o++ = char(0xE0 | (c >> 12));
      *o++ = char(0x80 | ((c >> 6) & 0x3F));
      *o++ = char(0x80 | (c & 0x3F));
    } else {
      *o++ = char(0xF0 | (c >> 18));
      *o++ = char(0x80 | ((c >> 12) & 0x3F));
      *o++ = char(0x80 | ((c >> 6) & 0x3F));
      *o++ = char(0x80 | (c & 0x3F));
    }
  }
  return size_t(o - out);
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out(text.size() * 3, '\0');
  out.resize(utf16ToUtf8Into(text, out.data()));
  return out;
}

}  // namespace tav
