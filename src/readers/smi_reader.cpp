#include "readers/smi_reader.h"

#include "readers/sami_plain_text.h"
#include "readers/smi_scan.h"
#include "text/strings.h"

namespace tav {

CueList readSmi(std::u16string_view text) {
  const std::vector<SyncTag> syncs = findSyncTags(text);
  CueList cues;
  cues.reserve(syncs.size());
  for (size_t i = 0; i < syncs.size(); ++i) {
    const int32_t startMs = syncs[i].startMs;
    const bool last = i + 1 == syncs.size();
    // The segment ends after the next SYNC tag, so that tag belongs to the last paragraph.
    const size_t segmentEnd = last ? text.size() : syncs[i + 1].end;
    const std::u16string_view segment = text.substr(syncs[i].end, segmentEnd - syncs[i].end);
    int32_t endMs = -1;
    if (!last) {
      const int32_t next = syncs[i + 1].startMs;
      endMs = next > startMs ? next - 1 : saturatingAdd(startMs, 300);
    }

    bool added = false;
    ParagraphMatch m;
    for (size_t pos = 0; findClassedParagraph(segment, pos, m); pos = m.end) {
      const std::u16string_view body = segment.substr(m.bodyStart, m.bodyEnd - m.bodyStart);
      std::u16string plain = markupToPlainText(body);
      if (plain.empty()) continue;
      const std::u16string_view name = segment.substr(m.classStart, m.classEnd - m.classStart);
      cues.push_back(
          SubtitleCue{startMs, endMs, std::move(plain), std::u16string(body), lowerCase(name), std::nullopt});
      added = true;
    }
    if (!added) {
      std::u16string plain = markupToPlainText(segment);
      if (!plain.empty())
        cues.push_back(SubtitleCue{startMs, endMs, std::move(plain), std::u16string(segment), {}, std::nullopt});
    }
  }
  sortCuesByStart(cues);
  return cues;
}

}  // namespace tav
