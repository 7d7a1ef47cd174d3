#include "text/strings.h"

#include <limits>

namespace tav {

bool isSpace(char16_t c) {
  if (c < 0x80) return c == u' ' || (c >= 0x09 && c <= 0x0D);
  switch (c) {
    case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F:
    case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

char16_t lowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

std::u16string lowerCase(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = lowerAscii(c);
  return out;
}

bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

std::u16string_view trimView(std::u16string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && isSpace(s[begin])) ++begin;
  while (end > begin && isSpace(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

std::u16string trimSpace(std::u16string_view s) { return std::u16string(trimView(s)); }

std::u16string normalizeLines(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos <= s.size()) {
    size_t lf = s.find(u'\n', pos);
    if (lf == std::u16string_view::npos) lf = s.size();
    std::u16string_view line = trimView(s.substr(pos, lf - pos));
    if (!line.empty()) {
      if (!out.empty()) out.push_back(u'\n');
      out.append(line);
    }
    pos = lf + 1;
  }
  return out;
}

std::u16string widen(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (unsigned char c : s) out.push_back(c);
  return out;
}

std::u16string utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = p[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra;
    char32_t cp, min;
    if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; min = 0x80; }
    else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; min = 0x800; }
    else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; min = 0x10000; }
    else { out.push_back(0xFFFD); ++i; continue; }
    size_t j = i + 1;
    int got = 0;
    while (got < extra && j < n && (p[j] & 0xC0) == 0x80) {
      cp = (cp << 6) | (p[j] & 0x3F);
      ++j;
      ++got;
    }
    // A short sequence, an overlong form, a surrogate or a value past U+10FFFF is replaced
    // as one unit, and decoding resumes after the bytes it consumed.
    if (got < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      i = j;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
    i = j;
  }
  return out;
}

namespace {
// The code point at text[i] (a valid pair counts as one, a lone surrogate as U+FFFD); `i`
// moves past it.
char32_t nextCodePoint(std::u16string_view text, size_t& i) {
  char32_t c = text[i++];
  if (c < 0xD800 || c > 0xDFFF) return c;
  if (c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  return 0xFFFD;
}
}  // namespace

std::string utf16ToUtf8(std::u16string_view text) {
  // One pass into room for the worst case (3 bytes per code unit; a pair takes 4 for 2),
  // then cut to the size written.
  std::string out(text.size() * 3, '\0');
  char* o = out.data();
  for (size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {
      *o++ = char(text[i++]);
      continue;
    }
    const char32_t c = nextCodePoint(text, i);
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
  out.resize(size_t(o - out.data()));
  return out;
}

std::u16string toDecimal(int64_t value) {
  char16_t buf[24];
  int pos = 24;
  uint64_t v = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  do {
    buf[--pos] = char16_t(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) buf[--pos] = u'-';
  return std::u16string(buf + pos, buf + 24);
}

bool parseDigits32(std::u16string_view digits, int32_t& value) {
  if (digits.empty()) return false;
  int64_t v = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    if (v > std::numeric_limits<int32_t>::max()) return false;
  }
  value = int32_t(v);
  return true;
}

int32_t saturatingAdd(int32_t a, int32_t b) {
  int64_t s = int64_t(a) + int64_t(b);
  if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(s);
}

}  // namespace tav
