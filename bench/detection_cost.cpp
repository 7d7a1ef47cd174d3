// What identifying a legacy charset costs beside converting the file: for every file given,
// the best of 20 runs of the charset detector, of decodeText and of the whole conversion
// (decoding, reading, credits, languages, rendering to SubRip), and the detector's share.
//   tavrinel_detection_cost FILE...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/conversion.h"
#include "platform/platform.h"
#include "encoding/charset_detect.h"
#include "encoding/decode.h"
#include "text/strings.h"

namespace {

template <typename F>
double bestMicroseconds(F&& run) {
  double best = 1e300;
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("file\tbytes\tdetect_us\tdecode_us\tconvert_us\tdetect_share\n");
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const std::u16string extension = tav::lowerCase(tav::platform::pathText(path.extension()));
    volatile size_t sink = 0;
    const double detect = bestMicroseconds([&] { sink = sink + tav::detectCharset(bytes).size(); });
    const double decode = bestMicroseconds([&] { sink = sink + tav::decodeText(bytes).size(); });
    const double convert = bestMicroseconds([&] {
      tav::Conversion c =
          tav::convertText(tav::decodeText(bytes), *tav::formatOfExtension(extension), tav::SubtitleFormat::Srt, {});
      sink = sink + (c ? c->documents.size() : 0);
    });
    std::printf("%s\t%zu\t%.1f\t%.1f\t%.1f\t%.3f\n", path.filename().string().c_str(), bytes.size(), detect, decode,
                convert, detect / convert);
  }
  return 0;
}
