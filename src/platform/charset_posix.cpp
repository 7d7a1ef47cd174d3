/*
 * Converts legacy-charset bytes to UTF-16 with iconv, in one call into a buffer sized up front.
 * Any rejected or leftover byte fails the conversion.
 */
#include <errno.h>
#include <iconv.h>

#include "platform/charset.h"

namespace tav::platform {

std::optional<std::u16string> convertCharset(std::string_view bytes, unsigned, const char* iconvName) {
  if (bytes.empty()) return std::u16string();
  iconv_t cd = iconv_open("UTF-16LE", iconvName);
  if (cd == iconv_t(-1)) return std::nullopt;
  // No legacy byte gives more than two code units.
  std::u16string out(bytes.size() * 2 + 2, u'\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outPtr = reinterpret_cast<char*>(out.data());
  size_t outLeft = out.size() * sizeof(char16_t);
  size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  // This runs only after the main pass succeeded, and its result goes through the same failure
  // check.
  if (done != size_t(-1)) done = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);  // flush shift states
  iconv_close(cd);
  if (done == size_t(-1) || inLeft != 0) return std::nullopt;
  // outLeft is the part iconv did not fill; cutting it keeps only the units that were written.
  out.resize(out.size() - outLeft / sizeof(char16_t));
  return out;
}

}  // namespace tav::platform
