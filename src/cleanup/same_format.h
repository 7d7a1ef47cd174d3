// Same-format cleaning: a file converted to its own format keeps every code unit except the
// credit entries at its start and end. Thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// One cue-bearing span of a document, in code-unit offsets.
struct TextBlock {
  uint64_t start = 0;
  uint64_t end = 0;
  std::u16string text;     // plain text, never empty
  uint64_t syncIndex = 0;  // SAMI only: the SYNC tag the span belongs to
};

struct Span {
  uint64_t start = 0;
  uint64_t end = 0;
};

// The document without the spans (which may overlap, touch or come in any order).
std::u16string cutRanges(std::u16string_view document, std::vector<Span> spans);

// [first, end) of the blocks that stay once the leading and trailing credit runs go.
void creditBlockBounds(const std::vector<TextBlock>& blocks, size_t& first, size_t& end);

// The spans of the blocks outside [first, end).
std::vector<Span> removedSpans(const std::vector<TextBlock>& blocks, size_t first, size_t end);

std::u16string cleanSrtCredits(std::u16string_view document);
std::u16string cleanSmiCredits(std::u16string_view document);
std::u16string cleanAssCredits(std::u16string_view document);
// WebVTT: a credit cue goes with its identifier and the blank line before it.
std::u16string cleanVttCredits(std::u16string_view document);

}  // namespace tav
