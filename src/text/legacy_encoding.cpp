#include "text/legacy_encoding.h"

#include <cstdint>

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

}  // namespace tav
