// Bytes -> decoding -> every reader -> every writer, the whole conversion path in memory.
#include <cstdint>
#include <string>

#include "readers/cue.h"
#include "readers/smi_style_sheet.h"
#include "text/decode.h"
#include "readers/cue_language.h"
#include "cleanup/credit.h"
#include "writers/ass_writer.h"
#include "writers/smi_writer.h"
#include "writers/srt_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = tav::decodeText(std::string(reinterpret_cast<const char*>(data), size));
  const tav::SmiStyleSheet sheet = tav::parseSmiStyleSheet(text);
  for (const char16_t* ext : {u".smi", u".srt", u".ass"}) {
    tav::CueList cues = tav::readSubtitle(ext, text);
    tav::removeCreditCues(cues);
    tav::resolveLanguages(cues);
    tav::renderSrt(cues);
    tav::renderSmi(cues);
    tav::renderAss(cues, 1920, 1080, 75, sheet);
    tav::renderAss(cues, 640, 100, 10, sheet);
  }
  return 0;
}
