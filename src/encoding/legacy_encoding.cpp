#include "encoding/legacy_encoding.h"

#include <cstdint>

#include "encoding/cp949.h"

namespace tav {
namespace {

bool isAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// A code page 949 trail byte for `lead`: the KS X 1001 range A1-FE for every lead byte, and
// the Unified Hangul Code extension (ASCII letters, 81-A0) for leads 81-C6.
bool isTrail(unsigned char lead, unsigned char trail) {
  if (trail >= 0xA1 && trail <= 0xFE) return true;
  if (lead > 0xC6) return false;
  return isAsciiLetter(trail) || (trail >= 0x81 && trail <= 0xA0);
}

bool isHangul(char16_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3131 && c <= 0x318E) || (c >= 0x1100 && c <= 0x11FF);
}

}  // namespace

bool looksLikeWestern(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  uint64_t korean = 0, against = 0;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] < 0x80) continue;
    const unsigned char lead = p[i];
    if (lead == 0x80 || lead == 0xFF || i + 1 >= n || !isTrail(lead, p[i + 1])) {
      ++against;  // no character of code page 949 starts here
      continue;
    }
    const unsigned char trail = p[i + 1];
    const bool letterBefore = i > 0 && isAsciiLetter(p[i - 1]);
    const bool letterAfter = i + 2 < n && isAsciiLetter(p[i + 2]);
    if (isAsciiLetter(trail) || (letterBefore && letterAfter)) ++against;
    else if (lead >= 0xA1 && trail >= 0xA1) ++korean;
    ++i;
  }
  return against > 2 * korean;
}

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

std::optional<std::u16string> koreanText(std::string_view bytes) {
  Cp949Tally tally;
  std::u16string text = decodeCp949(bytes, tally);
  if (tally.replaced > 0 || tally.wide == 0) return std::nullopt;
  size_t hangul = 0;
  for (char16_t c : text) hangul += isHangul(c);
  if (2 * hangul <= tally.wide) return std::nullopt;
  return text;
}

}  // namespace tav
