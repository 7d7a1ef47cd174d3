#include "cleanup/same_format.h"

#include <algorithm>

#include "cleanup/credit.h"
#include "readers/ass_reader.h"
#include "readers/smi_reader.h"
#include "readers/vtt_reader.h"
#include "text/strings.h"

namespace tav {

namespace {

// Calls keep(from, to) for each range of a document of `size` units that no span covers, in
// order.
template <typename Keep>
void forEachKeptRange(uint64_t size, std::vector<Span> spans, Keep&& keep) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.start != b.start ? a.start < b.start : a.end < b.end; });
  uint64_t pos = 0;
  for (const Span& s : spans) {
    const uint64_t start = std::min(s.start, size), end = std::min(s.end, size);
    if (pos < start) keep(pos, start);
    pos = std::max(pos, end);
  }
  if (pos < size) keep(pos, size);
}

}  // namespace

void cutRangesInPlace(std::u16string& document, std::vector<Span> spans) {
  if (spans.empty()) return;
  // What stays moves forward over what goes: each range to or before where it stood.
  uint64_t kept = 0;
  forEachKeptRange(document.size(), std::move(spans), [&](uint64_t from, uint64_t to) {
    if (kept != from) std::copy(document.begin() + from, document.begin() + to, document.begin() + kept);
    kept += to - from;
  });
  document.resize(kept);
}

std::u16string cutRanges(std::u16string_view document, std::vector<Span> spans) {
  std::u16string out(document);
  cutRangesInPlace(out, std::move(spans));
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

std::vector<std::u16string> spanTexts(std::u16string_view document, std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
  std::vector<std::u16string> texts;
  for (const Span& span : spans) {
    std::u16string text;
    bool space = false;
    for (char16_t c : document.substr(span.start, span.end - span.start)) {
      if (isSpace(c)) {
        space = !text.empty();
        continue;
      }
      if (space) text += u' ';
      space = false;
      text += c;
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

namespace {

// A clean-up by the spans a format's credit runs cover, for the formats whose cue test is not a
// walk of the same blocks.
CleanedDocument cleanBySpans(std::u16string document, bool (*hasCue)(std::u16string_view),
                             std::vector<Span> (*creditSpans)(std::u16string_view)) {
  if (!hasCue(document)) return {std::move(document), false, {}};
  std::vector<Span> spans = creditSpans(document);
  std::vector<std::u16string> cut = spanTexts(document, spans);
  // Cut in the text's own storage: a copy would hold the text twice.
  cutRangesInPlace(document, std::move(spans));
  return {std::move(document), true, std::move(cut)};
}

}  // namespace

CleanedDocument cleanSmiDocument(std::u16string document) {
  return cleanBySpans(std::move(document), hasSmiCue, smiCreditSpans);
}
CleanedDocument cleanAssDocument(std::u16string document) {
  return cleanBySpans(std::move(document), hasShownAssEvent, assCreditSpans);
}
CleanedDocument cleanVttDocument(std::u16string document) {
  return cleanBySpans(std::move(document), hasVttCue, vttCreditSpans);
}

}  // namespace tav
