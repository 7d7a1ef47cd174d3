#include "encoding/charset_detect.h"

#include <uchardet/uchardet.h>

namespace tav {

std::string detectCharset(std::string_view bytes) {
  // The detector reads a few kilobytes of the lines that hold anything but ASCII (an escape
  // starts the ISO-2022 charsets): the numbers and times of a subtitle say nothing, and its
  // language models cost far more per byte than converting does.
  constexpr size_t kSample = 2048;
  std::string sample;
  for (size_t pos = 0; pos < bytes.size() && sample.size() < kSample;) {
    size_t end = bytes.find('\n', pos);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::string_view line = bytes.substr(pos, end - pos);
    for (unsigned char b : line)
      if (b >= 0x80 || b == 0x1B) {
        sample += line;
        break;
      }
    pos = end;
  }
  uchardet_t detector = uchardet_new();
  if (detector == nullptr) return {};
  std::string name;
  if (uchardet_handle_data(detector, sample.data(), sample.size()) == 0) {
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
