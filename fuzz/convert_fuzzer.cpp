// Bytes -> decoding -> the program's conversion, for every input format, every target and two
// frames, and the dual document of each.
#include <cstdint>
#include <string>

#include "app/conversion.h"
#include "encoding/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = tav::decodeText(std::string(reinterpret_cast<const char*>(data), size));
  for (const char16_t* extension : {u".smi", u".srt", u".ass", u".vtt"}) {
    for (tav::SubtitleFormat target :
         {tav::SubtitleFormat::Srt, tav::SubtitleFormat::Smi, tav::SubtitleFormat::Ass, tav::SubtitleFormat::Vtt}) {
      (void)tav::convertText(text, *tav::formatOfExtension(extension), target, {});
      (void)tav::convertText(text, *tav::formatOfExtension(extension), target, {}, {}, true);
    }
    (void)tav::convertText(text, *tav::formatOfExtension(extension), tav::SubtitleFormat::Ass, {640, 100});
  }
  return 0;
}
