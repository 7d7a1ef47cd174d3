#include "cleanup/same_format.h"

#include <algorithm>

#include "cleanup/credit.h"

namespace tav {

std::u16string cutRanges(std::u16string_view document, std::vector<Span> spans) {
  if (spans.empty()) return std::u16string(document);
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  std::u16string out;
  out.reserve(document.size());
  uint64_t pos = 0;
  const uint64_t size = document.size();
  for (const Span& s : spans) {
    uint64_t start = std::min(s.start, size), end = std::min(s.end, size);
    if (pos < start) out.append(document.substr(pos, start - pos));
    pos = std::max(pos, end);
  }
  if (pos < size) out.append(document.substr(pos));
  return out;
}

std::vector<bool> creditBlocks(const std::vector<TextBlock>& blocks) {
  const std::vector<size_t> order = startOrder(blocks.size(), [&](size_t i) { return blocks[i].startMs; });
  size_t first = 0, end = 0;
  creditRunBounds(
      order.size(), [&](size_t i) -> std::u16string_view { return blocks[order[i]].text; }, first, end);
  std::vector<bool> removed(blocks.size(), false);
  for (size_t i = 0; i < order.size(); ++i) removed[order[i]] = i < first || i >= end;
  return removed;
}

std::vector<Span> removedSpans(const std::vector<TextBlock>& blocks, const std::vector<bool>& removed) {
  std::vector<Span> spans;
  for (size_t i = 0; i < blocks.size(); ++i)
    if (removed[i]) spans.push_back({blocks[i].start, blocks[i].end});
  return spans;
}

}  // namespace tav
