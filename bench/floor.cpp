// The least any converter must do: read each file, decode it to UTF-16 as the program does,
// encode UTF-8 and write it with a byte-order mark. No parsing. Used as the yardstick of the
// benchmark script.
//
//   tavrinel_floor OUTPUT_FOLDER FILE...
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/output_files.h"
#include "platform/platform.h"
#include "encoding/decode.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FILE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  int failures = 0;
  std::string buffer(1 << 20, '\0');
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path input = argv[i];
    tav::platform::InputFile file;
    const tav::Result<uint64_t> size = file.open(input) ? file.size() : tav::Error{tav::ErrorKind::Open};
    if (!size) {
      ++failures;
      continue;
    }
    std::string bytes;
    bytes.reserve(size_t(*size));
    for (tav::Result<size_t> got = file.read(buffer.data(), buffer.size()); got && *got > 0;
         got = file.read(buffer.data(), buffer.size()))
      bytes.append(buffer.data(), *got);
    const std::u16string text = tav::decodeText(bytes);
    if (!tav::writeToFreeName(out / input.filename(), text)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
