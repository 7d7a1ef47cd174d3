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

}  // namespace
}  // namespace tav
