#include "cleanup/same_format.h"
#include "readers/vtt_reader.h"

namespace tav {

std::u16string cleanVttCredits(std::u16string_view document) {
  // The reader's cue blocks, and only those it makes cues of, so that the credits found here
  // are the ones conversion finds; comments, style sheets and the header stay.
  std::vector<TextBlock> blocks;
  for (const VttBlock& block : scanVttBlocks(document)) {
    if (block.startMs < 0 || block.endMs < 0 || block.startMs >= block.endMs) continue;
    std::u16string text = vttPlainText(document.substr(block.textStart, block.textEnd - block.textStart));
    if (!text.empty()) blocks.push_back({block.start, block.end, std::move(text), 0, block.startMs});
  }
  return cutRanges(document, removedSpans(blocks, creditBlocks(blocks)));
}

}  // namespace tav
