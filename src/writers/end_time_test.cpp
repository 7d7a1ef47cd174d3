#include "writers/end_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace tav {
namespace {

SubtitleCue cue(int32_t start, int32_t end) { return {start, end, u"x", {}, "en", {}}; }

TEST(EndTime, EffectiveEnd) {
  const struct {
    CueList cues;
    size_t index;
    int32_t end;
  } cases[] = {
      {{cue(1000, 2500)}, 0, 2500},
      {{cue(9900, -1), cue(10000, 11000)}, 0, 10200},
      {{cue(9900, -1), cue(20000, 21000)}, 0, 19999},
      {{cue(1, 2), cue(9900, -1)}, 1, 11900},
      {{cue(5000, 5000), cue(9000, 9500)}, 0, 8999},   // an end equal to the start is missing
      {{cue(-500, -1)}, 0, 2000},                       // measured from 0
      {{cue(-500, 100)}, 0, 100},
      {{cue(std::numeric_limits<int32_t>::max() - 10, -1)}, 0, std::numeric_limits<int32_t>::max()},
      {{cue(std::numeric_limits<int32_t>::max() - 10, -1), cue(std::numeric_limits<int32_t>::min(), 0)},
       0, std::numeric_limits<int32_t>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(effectiveEndMs(c.cues, c.index), c.end);
}

}  // namespace
}  // namespace tav
