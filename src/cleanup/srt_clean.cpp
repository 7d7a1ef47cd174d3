#include "cleanup/same_format.h"
#include "readers/srt_reader.h"
#include "text/strings.h"

namespace tav {

std::u16string cleanSrtCredits(std::u16string_view document) {
  std::vector<TextBlock> blocks;
  srtBlockPattern().forEach(document, [&](const RegexMatch& m) {
    std::u16string text = normalizeLines(m.str(document, 3));
    if (!text.empty()) blocks.push_back({m.position(), m.end(), std::move(text), 0});
  });
  size_t first = 0, end = 0;
  creditBlockBounds(blocks, first, end);
  return cutRanges(document, removedSpans(blocks, first, end));
}

}  // namespace tav
