#include "text/charset_detect.h"

#include <uchardet/uchardet.h>

#include <algorithm>

namespace tav {

std::string detectCharset(std::string_view bytes) {
  uchardet_t detector = uchardet_new();
  if (detector == nullptr) return {};
  std::string name;
  // The detector settles long before the end of a subtitle file; a bounded sample keeps the
  // cost of a large file small.
  constexpr size_t kSample = 256 * 1024;
  if (uchardet_handle_data(detector, bytes.data(), std::min(bytes.size(), kSample)) == 0) {
    uchardet_data_end(detector);
    const char* found = uchardet_get_charset(detector);
    if (found != nullptr) name = found;
  }
  uchardet_delete(detector);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return name;
}

}  // namespace tav
