#include "cleanup/same_format.h"
#include "readers/vtt_reader.h"

namespace tav {

std::u16string cleanVttCredits(std::u16string_view document) {
  // The reader's cue blocks, times not looked at; comments, style sheets and the header stay.
  std::vector<TextBlock> blocks;
  for (const VttBlock& block : scanVttBlocks(document)) {
    std::u16string text = vttPlainText(document.substr(block.textStart, block.textEnd - block.textStart));
    if (!text.empty()) blocks.push_back({block.start, block.end, std::move(text), 0});
  }
  size_t first = 0, end = 0;
  creditBlockBounds(blocks, first, end);
  return cutRanges(document, removedSpans(blocks, first, end));
}

}  // namespace tav
