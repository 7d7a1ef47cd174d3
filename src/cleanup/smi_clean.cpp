#include <algorithm>
#include <numeric>

#include "cleanup/credit.h"
#include "cleanup/same_format.h"
#include "readers/sami_plain_text.h"
#include "readers/smi_scan.h"

namespace tav {
namespace {

// `end` pulled back to the first closing BODY or SAMI tag inside [start, end), so that
// cutting a block never takes the document's closing tags with it.
uint64_t endBeforeClosingTag(std::u16string_view document, uint64_t start, uint64_t end) {
  const size_t closing = findClosingTag(document.substr(start, end - start));
  return closing == std::u16string_view::npos ? end : start + closing;
}

// The blocks under SYNC tag i: its classed paragraphs with text, or else the whole segment
// when that has text.
std::vector<TextBlock> syncBlocks(std::u16string_view document, const std::vector<SyncTag>& syncs, size_t i) {
  std::vector<TextBlock> blocks;
  const size_t segmentStart = syncs[i].end;
  // Ends where the next SYNC tag starts, on purpose, where the reader's segment takes that
  // tag in: a cut block must never take the next SYNC tag with it. Do not make the two agree.
  const size_t segmentEnd = i + 1 < syncs.size() ? syncs[i + 1].start : document.size();
  const std::u16string_view segment = document.substr(segmentStart, segmentEnd - segmentStart);
  for (std::optional<ParagraphMatch> m = findClassedParagraph(segment, 0); m;
       m = findClassedParagraph(segment, m->end)) {
    std::u16string plain = markupToPlainText(segment.substr(m->bodyStart, m->bodyEnd - m->bodyStart));
    if (plain.empty()) continue;
    const uint64_t start = segmentStart + m->start;
    blocks.push_back(
        {start, endBeforeClosingTag(document, start, segmentStart + m->end), std::move(plain), i, syncs[i].startMs});
  }
  if (blocks.empty()) {
    std::u16string plain = markupToPlainText(segment);
    if (!plain.empty())
      blocks.push_back({segmentStart, endBeforeClosingTag(document, segmentStart, segmentEnd), std::move(plain), i,
                        syncs[i].startMs});
  }
  return blocks;
}

// The blocks of one SYNC tag, made when a credit run first reaches it.
struct SyncBlocks {
  bool made = false;
  std::vector<TextBlock> blocks;
  std::vector<bool> removed;
};

}  // namespace

std::vector<Span> smiCreditSpans(std::u16string_view document) {
  // The same SYNC tags as the reader sees: one whose start does not fit 32 bits is text of
  // the segment before it.
  const std::vector<SyncTag> syncs = findSyncTags(document);
  // Credit runs in the order of the SYNC starts, as the reader sorts its cues; the blocks of
  // one tag stay together in text order. Only the runs at either end are read, so the plain
  // text of the tags in between is never made.
  const std::vector<size_t> order = startOrder(syncs.size(), [&](size_t i) { return syncs[i].startMs; });
  std::vector<SyncBlocks> bySync(syncs.size());
  auto blocksOf = [&](size_t sync) -> SyncBlocks& {
    SyncBlocks& s = bySync[sync];
    if (!s.made) {
      s.made = true;
      s.blocks = syncBlocks(document, syncs, sync);
      s.removed.assign(s.blocks.size(), false);
    }
    return s;
  };

  // The leading run; a text that is no credit ends it. When every block is a credit (or there
  // is none), nothing goes.
  bool kept = false;
  for (size_t k = 0; k < order.size() && !kept; ++k) {
    SyncBlocks& s = blocksOf(order[k]);
    for (size_t b = 0; b < s.blocks.size() && !kept; ++b) {
      if (isCreditText(s.blocks[b].text)) s.removed[b] = true;
      else kept = true;
    }
  }
  if (!kept) return {};
  // The trailing run, which stops at the kept text at the latest.
  kept = false;
  for (size_t k = order.size(); k-- > 0 && !kept;) {
    SyncBlocks& s = blocksOf(order[k]);
    for (size_t b = s.blocks.size(); b-- > 0 && !kept;) {
      if (isCreditText(s.blocks[b].text)) s.removed[b] = true;
      else kept = true;
    }
  }

  std::vector<Span> spans;
  for (size_t i = 0; i < syncs.size(); ++i) {
    const SyncBlocks& s = bySync[i];
    for (size_t b = 0; b < s.blocks.size(); ++b)
      if (s.removed[b]) spans.push_back({s.blocks[b].start, s.blocks[b].end});
    // A SYNC tag goes too when every block under it went; tags without blocks (clearing
    // SYNCs) and tags with a kept block stay.
    if (!s.blocks.empty() && std::find(s.removed.begin(), s.removed.end(), false) == s.removed.end())
      spans.push_back({syncs[i].start, syncs[i].end});
  }
  return spans;
}

std::u16string cleanSmiCredits(std::u16string_view document) { return cutRanges(document, smiCreditSpans(document)); }

}  // namespace tav
