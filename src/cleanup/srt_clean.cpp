#include <algorithm>
#include <numeric>
#include <optional>

#include "cleanup/credit.h"
#include "cleanup/same_format.h"
#include "readers/srt_reader.h"

namespace tav {

std::u16string cleanSrtCredits(std::u16string_view document) {
  // The reader's blocks, and only those it makes cues of, so that the credits found here are
  // the ones conversion finds.
  std::vector<SrtBlock> blocks = scanSrtBlocks(document);
  std::erase_if(blocks, [](const SrtBlock& b) { return b.startMs < 0 || b.endMs < 0 || b.startMs >= b.endMs; });
  // Credit runs in the order of the starts (equal starts in text order), as the reader sorts
  // its cues. Only the runs at either end are read, so a block's plain text is made when a run
  // reaches it; a block without text is no cue and is passed over.
  std::vector<size_t> order(blocks.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return blocks[a].startMs < blocks[b].startMs; });
  std::vector<std::optional<std::u16string>> texts(blocks.size());
  auto textOf = [&](size_t i) -> const std::u16string& {
    if (!texts[i])
      texts[i] = srtPlainText(document.substr(blocks[i].textStart, blocks[i].textEnd - blocks[i].textStart));
    return *texts[i];
  };

  std::vector<Span> spans;
  // The leading run; a text that is no credit ends it. When every cue is a credit (or there is
  // none), nothing goes.
  bool kept = false;
  for (size_t k = 0; k < order.size() && !kept; ++k) {
    const std::u16string& text = textOf(order[k]);
    if (text.empty()) continue;
    if (isCreditText(text)) spans.push_back({blocks[order[k]].start, blocks[order[k]].end});
    else kept = true;
  }
  if (!kept) return std::u16string(document);
  // The trailing run, which stops at the kept text at the latest.
  kept = false;
  for (size_t k = order.size(); k-- > 0 && !kept;) {
    const std::u16string& text = textOf(order[k]);
    if (text.empty()) continue;
    if (isCreditText(text)) spans.push_back({blocks[order[k]].start, blocks[order[k]].end});
    else kept = true;
  }
  return cutRanges(document, std::move(spans));
}

}  // namespace tav
