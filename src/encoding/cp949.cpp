#include "encoding/cp949.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tav {

std::u16string decodeCp949(std::string_view bytes) {
  Cp949Tally unused;
  return decodeCp949(bytes, unused);
}

std::u16string decodeCp949(std::string_view bytes, Cp949Tally& tally) {
  // Never more code units than bytes: reserved at that size once, and written slice by slice
  // through a buffer on the stack that stays in the first-level cache, so that the room is
  // never zero-filled first.
  constexpr size_t kSliceBytes = 1024;
  std::u16string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    char16_t slice[kSliceBytes + 1];  // a pair begun in the slice may end past it
    char16_t* o = slice;
    const size_t stop = i + std::min(kSliceBytes, n - i);
    while (i < stop) {
      // ASCII runs eight bytes at a time: most of a subtitle's bytes are markup and digits.
      while (i + 8 <= stop) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) break;
        for (int k = 0; k < 8; ++k) o[k] = p[i + k];
        o += 8;
        i += 8;
      }
      if (i >= stop) break;
      if (p[i] < 0x80) {
        *o++ = p[i++];
        continue;
      }
      char16_t c = 0;
      if (i + 1 < n) {
        const unsigned lead = p[i], trail = p[i + 1];
        if (lead >= kCp949FirstLead && lead < 0xFF && trail >= kCp949FirstTrail && trail < 0xFF)
          c = kCp949Pairs[lead - kCp949FirstLead][trail - kCp949FirstTrail];
      }
      if (c == 0) {
        *o++ = 0xFFFD;
        ++tally.wide;
        ++tally.replaced;
        ++i;
        continue;
      }
      *o++ = c;
      tally.wide += c >= 0x80;
      tally.replaced += c == 0xFFFD;
      i += 2;
    }
    out.append(slice, size_t(o - slice));
  }
  return out;
}

}  // namespace tav
