#include <numeric>

#include "cleanup/same_format.h"
#include "readers/srt_reader.h"

namespace tav {

CleanedDocument cleanSrtDocument(std::u16string document) {
  // The reader's blocks, and only those it makes cues of, so that the credits found here are
  // the ones conversion finds.
  std::vector<SrtBlock> blocks = scanSrtBlocks(document);
  std::erase_if(blocks, [](const SrtBlock& b) { return !hasValidTimes(b); });
  // In the order of the starts (equal starts in text order), as the reader sorts its cues. A
  // block's plain text is made only when a credit run reaches it, and one at a time: the runs
  // read each text once (the two runs share at most the one kept block), and a single block
  // may hold the whole document.
  const std::vector<size_t> order = startOrder(blocks.size(), [&](size_t i) { return blocks[i].startMs; });
  std::u16string storage;
  bool hasCue = false;
  auto textOf = [&](size_t i) {
    const std::u16string_view text = srtPlainTextView(
        std::u16string_view(document).substr(blocks[i].textStart, blocks[i].textEnd - blocks[i].textStart), storage);
    hasCue = hasCue || !text.empty();
    return text;
  };
  std::vector<Span> spans;
  for (size_t i : creditRunItems(order, textOf)) spans.push_back({blocks[i].start, blocks[i].end});
  std::u16string().swap(storage);
  std::vector<std::u16string> creditsCut = spanTexts(document, spans);
  // The leading run made texts up to the first kept one, or every text when nothing is kept:
  // either way a cue exists exactly when one of the texts made is not empty.
  cutRangesInPlace(document, std::move(spans));
  return {std::move(document), hasCue, std::move(creditsCut)};
}

std::u16string cleanSrtCredits(std::u16string_view document) { return cleanSrtDocument(std::u16string(document)).text; }

}  // namespace tav
