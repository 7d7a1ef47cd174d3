#include <algorithm>
#include <numeric>
#include <optional>

#include "cleanup/same_format.h"
#include "readers/srt_reader.h"

namespace tav {

CleanedSrt cleanSrtDocument(std::u16string_view document) {
  // The reader's blocks, and only those it makes cues of, so that the credits found here are
  // the ones conversion finds.
  std::vector<SrtBlock> blocks = scanSrtBlocks(document);
  std::erase_if(blocks, [](const SrtBlock& b) { return b.startMs < 0 || b.endMs < 0 || b.startMs >= b.endMs; });
  // In the order of the starts (equal starts in text order), as the reader sorts its cues. A
  // block's plain text is made only when a credit run reaches it.
  const std::vector<size_t> order = startOrder(blocks.size(), [&](size_t i) { return blocks[i].startMs; });
  std::vector<std::optional<std::u16string>> texts(blocks.size());
  auto textOf = [&](size_t i) -> const std::u16string& {
    if (!texts[i])
      texts[i] = srtPlainText(document.substr(blocks[i].textStart, blocks[i].textEnd - blocks[i].textStart));
    return *texts[i];
  };
  std::vector<Span> spans;
  for (size_t i : creditRunItems(order, textOf)) spans.push_back({blocks[i].start, blocks[i].end});
  // The leading run made texts up to the first kept one, or every text when nothing is kept:
  // either way a cue exists exactly when one of the texts made is not empty.
  const bool hasCue = std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t && !t->empty(); });
  return {cutRanges(document, std::move(spans)), hasCue};
}

std::u16string cleanSrtCredits(std::u16string_view document) { return cleanSrtDocument(document).text; }

}  // namespace tav
