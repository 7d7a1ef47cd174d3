#include "readers/cue.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(Cue, SortIsStableOnEqualStarts) {
  CueList cues = {
      {5, 6, u"b", {}, {}, std::nullopt}, {1, 2, u"a", {}, {}, std::nullopt}, {5, 9, u"c", {}, {}, std::nullopt}};
  sortCuesByStart(cues);
  EXPECT_EQ(cues[0].text, u"a");
  EXPECT_EQ(cues[1].text, u"b");
  EXPECT_EQ(cues[2].text, u"c");
}

// The alignment byte sits in the record's padding: a long film's cues take no more memory.
TEST(Cue, AlignmentKeepsTheRecordSize) {
  struct WithoutAlignment {
    int64_t startMs, endMs;
    std::u16string text, markup;
    ClassName className;
    std::optional<Language> language;
  };
  EXPECT_EQ(sizeof(SubtitleCue), sizeof(WithoutAlignment));
  SubtitleCue cue;
  EXPECT_EQ(shownAlignment(cue), 2);
  for (uint8_t given : {1, 5, 9}) {
    cue.alignment = given;
    EXPECT_EQ(shownAlignment(cue), given);
  }
}

}  // namespace
}  // namespace tav
