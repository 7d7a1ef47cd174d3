// Same-format cleaning: a file converted to its own format keeps every code unit except the
// credit entries at its start and end. Thread-safe.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "cleanup/credit.h"

namespace tav {

// One cue-bearing span of a document, in code-unit offsets.
struct TextBlock {
  uint64_t start = 0;
  uint64_t end = 0;
  std::u16string text;     // plain text, never empty
  uint64_t syncIndex = 0;  // SAMI only: the SYNC tag the span belongs to
  int64_t startMs = 0;     // the order credit runs are found in, as the reader sorts cues
};

struct Span {
  uint64_t start = 0;
  uint64_t end = 0;
};

// Cuts the spans (which may overlap, touch or come in any order) out of the document, in its
// own storage.
void cutRangesInPlace(std::u16string& document, std::vector<Span> spans);
// A copy of the document with the spans cut out.
std::u16string cutRanges(std::u16string_view document, std::vector<Span> spans);

// Which blocks go: the leading and trailing credit runs of the blocks ordered by start
// (equal starts in text order), exactly as conversion removes credit cues from the cues the
// reader gives. Nothing goes when the runs would take every block. One flag per block.
std::vector<bool> creditBlocks(const std::vector<TextBlock>& blocks);

// The indices 0..count-1 in the order of the items' starts (equal starts in text order), as
// the reader sorts its cues; startAt(i) gives item i's start.
template <typename StartAt>
std::vector<size_t> startOrder(size_t count, StartAt&& startAt) {
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  const auto earlier = [&](size_t a, size_t b) { return startAt(a) < startAt(b); };
  // Most documents are in order already: the check is linear, a sort is not.
  if (!std::is_sorted(order.begin(), order.end(), earlier)) std::stable_sort(order.begin(), order.end(), earlier);
  return order;
}

// The items of the leading and trailing credit runs, as creditBlocks finds them, of items taken
// in `order`. textAt(i) gives item i's plain text (empty: no cue, passed over) and is called only
// for the items the runs reach, so that texts can be made on demand. Empty when the runs would
// take every item.
template <typename TextAt>
std::vector<size_t> creditRunItems(const std::vector<size_t>& order, TextAt&& textAt) {
  std::vector<size_t> items;
  bool kept = false;
  for (size_t k = 0; k < order.size() && !kept; ++k) {
    const std::u16string_view text = textAt(order[k]);
    if (text.empty()) continue;
    if (isCreditText(text)) items.push_back(order[k]);
    else kept = true;
  }
  if (!kept) return {};
  // The trailing run stops at the kept text at the latest.
  kept = false;
  for (size_t k = order.size(); k-- > 0 && !kept;) {
    const std::u16string_view text = textAt(order[k]);
    if (text.empty()) continue;
    if (isCreditText(text)) items.push_back(order[k]);
    else kept = true;
  }
  return items;
}

// The text of each span in order of its start, its white space made single spaces: what a
// clean-up cut, for the account.
std::vector<std::u16string> spanTexts(std::u16string_view document, std::vector<Span> spans);

// The spans of the flagged blocks.
std::vector<Span> removedSpans(const std::vector<TextBlock>& blocks, const std::vector<bool>& removed);

// A document after its same-format clean-up, cut in its own storage, and whether it held a cue
// before the cut (as the reader of its format would find one: an ASS drawing counts).
struct CleanedDocument {
  std::u16string text;
  bool hasCue = false;
  std::vector<std::u16string> creditsCut;  // each credit cut, its white space made single spaces
};
// Each format's clean-up of a document it takes over. SubRip answers both from one walk of its
// blocks; the others cut nothing from a document without a cue.
CleanedDocument cleanSrtDocument(std::u16string document);
CleanedDocument cleanSmiDocument(std::u16string document);
CleanedDocument cleanAssDocument(std::u16string document);
CleanedDocument cleanVttDocument(std::u16string document);
std::u16string cleanSrtCredits(std::u16string_view document);
// What the same-format clean-up of each other format cuts, and the document with that cut.
std::vector<Span> smiCreditSpans(std::u16string_view document);
std::vector<Span> assCreditSpans(std::u16string_view document);
std::vector<Span> vttCreditSpans(std::u16string_view document);
std::u16string cleanSmiCredits(std::u16string_view document);
std::u16string cleanAssCredits(std::u16string_view document);
// WebVTT: a credit cue goes with its identifier and the blank line before it.
std::u16string cleanVttCredits(std::u16string_view document);

}  // namespace tav
