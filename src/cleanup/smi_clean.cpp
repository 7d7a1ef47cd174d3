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

}  // namespace

std::u16string cleanSmiCredits(std::u16string_view document) {
  // The same SYNC tags as the reader sees: one whose start does not fit 32 bits is text of
  // the segment before it.
  const std::vector<SyncTag> syncs = findSyncTags(document);
  std::vector<TextBlock> blocks;
  for (size_t i = 0; i < syncs.size(); ++i) {
    const size_t segmentStart = syncs[i].end;
    // Ends where the next SYNC tag starts, on purpose, where the reader's segment takes that
    // tag in: a cut block must never take the next SYNC tag with it. Do not make the two agree.
    const size_t segmentEnd = i + 1 < syncs.size() ? syncs[i + 1].start : document.size();
    const std::u16string_view segment = document.substr(segmentStart, segmentEnd - segmentStart);
    const size_t before = blocks.size();
    ParagraphMatch m;
    for (size_t pos = 0; findClassedParagraph(segment, pos, m); pos = m.end) {
      std::u16string plain = markupToPlainText(segment.substr(m.bodyStart, m.bodyEnd - m.bodyStart));
      if (plain.empty()) continue;
      const uint64_t start = segmentStart + m.start;
      blocks.push_back(
          {start, endBeforeClosingTag(document, start, segmentStart + m.end), std::move(plain), i, syncs[i].startMs});
    }
    if (blocks.size() == before) {
      std::u16string plain = markupToPlainText(segment);
      if (!plain.empty())
        blocks.push_back({segmentStart, endBeforeClosingTag(document, segmentStart, segmentEnd), std::move(plain), i,
                          syncs[i].startMs});
    }
  }

  // Credit runs in the order of the SYNC starts, as the reader sorts its cues.
  const std::vector<bool> removed = creditBlocks(blocks);
  std::vector<Span> spans = removedSpans(blocks, removed);
  // A SYNC tag goes too when every block under it went; tags without blocks (clearing
  // SYNCs) and tags with a kept block stay.
  for (size_t b = 0; b < blocks.size();) {
    size_t e = b;
    bool allRemoved = true;
    for (; e < blocks.size() && blocks[e].syncIndex == blocks[b].syncIndex; ++e)
      if (!removed[e]) allRemoved = false;
    if (allRemoved) {
      const SyncTag& tag = syncs[blocks[b].syncIndex];
      spans.push_back({tag.start, tag.end});
    }
    b = e;
  }
  return cutRanges(document, std::move(spans));
}

}  // namespace tav
