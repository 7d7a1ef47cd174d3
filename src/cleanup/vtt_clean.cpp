#include "cleanup/same_format.h"
#include "readers/vtt_reader.h"

namespace tav {

std::vector<Span> vttCreditSpans(std::u16string_view document) {
  // The reader's cue blocks, and only those it makes cues of, so that the credits found here
  // are the ones conversion finds; comments, style sheets and the header stay. A block's plain
  // text is made only when a credit run reaches it, one at a time: a single block may hold the
  // whole document.
  std::vector<VttBlock> blocks = scanVttBlocks(document);
  std::erase_if(blocks, [](const VttBlock& b) { return !hasValidTimes(b); });
  const std::vector<size_t> order = startOrder(blocks.size(), [&](size_t i) { return blocks[i].startMs; });
  std::u16string storage;
  auto textOf = [&](size_t i) {
    return vttPlainTextView(document.substr(blocks[i].textStart, blocks[i].textEnd - blocks[i].textStart), storage);
  };
  std::vector<Span> spans;
  for (size_t i : creditRunItems(order, textOf)) spans.push_back({blocks[i].start, blocks[i].end});
  return spans;
}

std::u16string cleanVttCredits(std::u16string_view document) { return cutRanges(document, vttCreditSpans(document)); }

}  // namespace tav
