/*
 * Decodes code page 949 bytes to UTF-16: ASCII bytes pass through, and any other byte is read
 * together with the next one as a pair looked up in kCp949Pairs.
 */
#include "text/cp949.h"

namespace tav {

std::u16string decodeCp949(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (p[i] < 0x80) {
      out.push_back(p[i]);
      continue;
    }
    char16_t c = 0;
    if (i + 1 < bytes.size()) {
      const unsigned lead = p[i], trail = p[i + 1];
      if (lead >= kCp949FirstLead && lead < 0xFF && trail >= kCp949FirstTrail && trail < 0xFF)
        c = kCp949Pairs[lead - kCp949FirstLead][trail - kCp949FirstTrail];
    }
    // An unmapped or unfinished pair gives U+FFFD for the lead byte alone, so its second byte is
    // decoded again on the next step.
    if (c == 0) {
      out.push_back(0xFFFD);
      continue;
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

}  // namespace tav
