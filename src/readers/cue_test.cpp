#include "readers/cue.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(Cue, ReadSubtitleDispatchesByExtensionIgnoringCase) {
  const std::u16string srt = u"1\n00:00:01,000 --> 00:00:02,000\nA";
  EXPECT_EQ(readSubtitle(u".SRT", srt).size(), 1u);
  EXPECT_EQ(readSubtitle(u".srt", srt).size(), 1u);
  for (const char16_t* ext : {u".ssa", u".sub", u"", u".txt", u".sami", u"srt"})
    EXPECT_TRUE(readSubtitle(ext, srt).empty());
}

TEST(Cue, SortIsStableOnEqualStarts) {
  CueList cues = {{5, 6, u"b", {}, "?", {}}, {1, 2, u"a", {}, "?", {}}, {5, 9, u"c", {}, "?", {}}};
  sortCuesByStart(cues);
  EXPECT_EQ(cues[0].text, u"a");
  EXPECT_EQ(cues[1].text, u"b");
  EXPECT_EQ(cues[2].text, u"c");
}

}  // namespace
}  // namespace tav
