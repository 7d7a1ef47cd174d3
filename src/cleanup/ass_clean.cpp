#include "cleanup/same_format.h"
#include "readers/ass_reader.h"

namespace tav {

std::u16string cleanAssCredits(std::u16string_view document) {
  // The events the reader makes cues of, in the order of their starts as conversion sees
  // them, so that both find the same credits. A cut line takes its line feed along and
  // leaves no blank line behind. Drawings and lines that show no words are never cut.
  std::vector<TextBlock> blocks;
  forEachAssEvent(document, {.reopenEvents = true, .firstTextColumn = true}, [&](const AssEvent& event) {
    if (event.startMs < 0 || event.startMs >= event.endMs) return true;
    std::u16string plain = cleanAssText(event.text);
    if (!plain.empty()) blocks.push_back({event.lineStart, event.lineEnd, std::move(plain), 0, event.startMs});
    return true;
  });
  return cutRanges(document, removedSpans(blocks, creditBlocks(blocks)));
}

}  // namespace tav
