#include "cleanup/same_format.h"
#include "readers/vtt_reader.h"

namespace tav {

std::vector<Span> vttCreditSpans(std::u16string_view document) {
  // The reader's cue blocks, and only those it makes cues of, so that the credits found here
  // are the ones conversion finds; comments, style sheets and the header stay.
  std::vector<TextBlock> blocks;
  for (const VttBlock& block : scanVttBlocks(document)) {
    if (block.startMs < 0 || block.endMs < 0 || block.startMs >= block.endMs) continue;
    std::u16string text = vttPlainText(document.substr(block.textStart, block.textEnd - block.textStart));
    if (!text.empty()) blocks.push_back({block.start, block.end, std::move(text), 0, block.startMs});
  }
  return removedSpans(blocks, creditBlocks(blocks));
}

std::u16string cleanVttCredits(std::u16string_view document) {
  std::u16string cleaned(document);
  cutRangesInPlace(cleaned, vttCreditSpans(document));
  return cleaned;
}

}  // namespace tav
