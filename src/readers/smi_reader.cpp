#include "readers/smi_reader.h"

#include "readers/sami_plain_text.h"
#include "readers/smi_scan.h"
#include "text/strings.h"

namespace tav {

namespace {

// Calls `onCue(startMs, endMs, plain, body, className)` for every cue in text order until it
// returns false; `plain` may be moved from.
template <class OnCue>
void forEachSmiCue(std::u16string_view text, OnCue onCue) {
  // The tags are found one ahead of the segment read, so that a caller who stops early does
  // not pay for the rest of the document.
  std::optional<SyncTag> sync = findNextSyncTag(text, 0);
  std::optional<SyncTag> next;
  // SYNCs that start together (one a language, in some files) are one time point: the first
  // finds where their run ends, and their cues all end there.
  bool runOpen = false;
  int64_t endMs = -1;
  for (; sync; sync = next) {
    next = findNextSyncTag(text, sync->end);
    const int64_t startMs = sync->startMs;
    if (!runOpen) {
      std::optional<SyncTag> after = next;
      while (after && after->startMs == startMs) after = findNextSyncTag(text, after->end);
      endMs = !after ? -1 : after->startMs > startMs ? after->startMs - 1 : startMs + 300;
    }
    // A SYNC at the same time opens the next segment without ending this one's paragraph, so
    // the segment stops before it; any other SYNC ends the segment and belongs to it.
    const bool sameTime = next && next->startMs == startMs;
    runOpen = sameTime;
    const size_t segmentEnd = !next ? text.size() : sameTime ? next->start : next->end;
    const std::u16string_view segment = text.substr(sync->end, segmentEnd - sync->end);

    bool added = false;
    for (std::optional<ParagraphMatch> m = findClassedParagraph(segment, 0); m;
         m = findClassedParagraph(segment, m->end)) {
      const std::u16string_view body = segment.substr(m->bodyStart, m->bodyEnd - m->bodyStart);
      std::u16string plain = markupToPlainText(body);
      if (plain.empty()) continue;
      const std::u16string_view name = segment.substr(m->classStart, m->classEnd - m->classStart);
      if (!onCue(startMs, endMs, plain, body, name)) return;
      added = true;
    }
    if (!added) {
      std::u16string plain = markupToPlainText(segment);
      if (!plain.empty() && !onCue(startMs, endMs, plain, segment, std::u16string_view())) return;
    }
  }
}

}  // namespace

CueList readSmi(std::u16string_view text) {
  CueList cues;
  forEachSmiCue(text, [&](int64_t startMs, int64_t endMs, std::u16string& plain, std::u16string_view body,
                          std::u16string_view name) {
    reserveForNextCue(cues, size_t(body.data() + body.size() - text.data()), text.size());
    cues.push_back(SubtitleCue{startMs, endMs, std::move(plain), std::u16string(body), lowerCase(name), std::nullopt});
    return true;
  });
  sortCuesByStart(cues);
  return cues;
}

bool hasSmiCue(std::u16string_view text) {
  bool found = false;
  forEachSmiCue(text, [&](int64_t, int64_t, std::u16string&, std::u16string_view, std::u16string_view) {
    found = true;
    return false;
  });
  return found;
}

}  // namespace tav
