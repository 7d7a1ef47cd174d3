// Same-format cleaning of each format: the cleaned text only ever loses code units, parses
// again, and a document in which nothing can be a credit comes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cleanup/same_format.h"
#include "app/format_table.h"
#include "encoding/decode.h"

namespace {
// Every credit rule needs a letter (ASCII or Hangul): text without any cannot hold a credit.
bool mayHoldCredits(const std::u16string& text) {
  for (char16_t c : text)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xAC00 && c <= 0xD7A3)) return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = tav::decodeText(std::string(reinterpret_cast<const char*>(data), size));
  const bool credits = mayHoldCredits(text);
  const struct {
    const char16_t* ext;
    std::u16string (*clean)(std::u16string_view);
  } cleaners[] = {{u".srt", tav::cleanSrtCredits},
                  {u".smi", tav::cleanSmiCredits},
                  {u".ass", tav::cleanAssCredits},
                  {u".vtt", tav::cleanVttCredits}};
  for (const auto& c : cleaners) {
    const std::u16string cleaned = c.clean(text);
    if (cleaned.size() > text.size()) std::abort();
    if (!credits && cleaned != text) std::abort();
    tav::readCues(*tav::formatOfExtension(c.ext), cleaned);
  }
  return 0;
}
