#include "cleanup/same_format.h"
#include "readers/srt_reader.h"

namespace tav {

std::u16string cleanSrtCredits(std::u16string_view document) {
  // The reader's blocks, times not looked at: a block is what the reader would see as one.
  std::vector<TextBlock> blocks;
  for (const SrtBlock& block : scanSrtBlocks(document)) {
    std::u16string text = srtPlainText(document.substr(block.textStart, block.textEnd - block.textStart));
    if (!text.empty()) blocks.push_back({block.start, block.end, std::move(text), 0});
  }
  size_t first = 0, end = 0;
  creditBlockBounds(blocks, first, end);
  return cutRanges(document, removedSpans(blocks, first, end));
}

}  // namespace tav
