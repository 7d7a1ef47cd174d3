#include "encoding/utf8_strays.h"

#include <cstdint>

namespace tav {
namespace {

// Windows-1252 at 80-9F; its five unassigned bytes are U+FFFD. Every other byte is Latin-1.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                           0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

char16_t windows1252(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b); }

// Strays that may come before the characters that outweigh them (a first line typed
// elsewhere); past them, every stray needs four characters before it.
constexpr uint64_t kFreeStrays = 16;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// What starts at p[i] (p[i] >= 0x80): a character of `length` bytes, or `length` bytes that
// make no character (a lead byte and the continuation bytes that follow it), or a stray byte.
struct Piece {
  enum Kind { Character, Broken, Stray } kind;
  size_t length;
  char32_t value;
};

Piece pieceAt(const unsigned char* p, size_t i, size_t n) {
  const unsigned char b = p[i];
  size_t extra;
  char32_t cp, min;
  if (b >= 0xC2 && b <= 0xDF) extra = 1, cp = b & 0x1F, min = 0x80;
  else if (b >= 0xE0 && b <= 0xEF) extra = 2, cp = b & 0x0F, min = 0x800;
  else if (b >= 0xF0 && b <= 0xF4) extra = 3, cp = b & 0x07, min = 0x10000;
  else return {Piece::Stray, 1, 0};
  size_t k = 1;
  for (; k <= extra && i + k < n && isContinuation(p[i + k]); ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
  if (k == 1) return {Piece::Stray, 1, 0};  // a lead byte alone: a Latin-1 letter
  if (k <= extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {Piece::Broken, k, 0};
  return {Piece::Character, k, cp};
}

}  // namespace

std::optional<std::u16string> utf8WithStrayBytes(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  // Counted first, without building anything: most bytes that reach here are another charset,
  // which shows within its first few lines.
  uint64_t characters = 0, strays = 0;
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const Piece piece = pieceAt(p, i, n);
    (piece.kind == Piece::Character ? characters : strays) += 1;
    if (strays > kFreeStrays && characters < 4 * strays) return std::nullopt;
    i += piece.length;
  }
  if (strays == 0 || characters < 4 * strays) return std::nullopt;

  std::u16string out;
  out.reserve(n);
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      out.push_back(char16_t(p[i++]));
      continue;
    }
    const Piece piece = pieceAt(p, i, n);
    if (piece.kind == Piece::Stray) {
      out.push_back(windows1252(p[i]));
    } else if (piece.kind == Piece::Broken) {
      out.push_back(0xFFFD);
    } else if (piece.value > 0xFFFF) {
      out.push_back(char16_t(0xD800 + ((piece.value - 0x10000) >> 10)));
      out.push_back(char16_t(0xDC00 + ((piece.value - 0x10000) & 0x3FF)));
    } else {
      out.push_back(char16_t(piece.value));
    }
    i += piece.length;
  }
  return out;
}

}  // namespace tav
