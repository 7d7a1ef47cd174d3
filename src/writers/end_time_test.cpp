#include "writers/end_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace tav {
namespace {

SubtitleCue cue(int64_t start, int64_t end) { return {start, end, u"x", {}, {}, Language::fromCode("en")}; }

TEST(EndTime, EffectiveEnd) {
  const struct {
    CueList cues;
    size_t index;
    int64_t end;
  } cases[] = {
      {{cue(1000, 2500)}, 0, 2500},
      {{cue(9900, -1), cue(10000, 11000)}, 0, 10200},
      {{cue(9900, -1), cue(20000, 21000)}, 0, 19999},
      {{cue(1, 2), cue(9900, -1)}, 1, 11900},
      {{cue(5000, 5000), cue(9000, 9500)}, 0, 8999},  // an end equal to the start is missing
      {{cue(-500, -1)}, 0, 2000},                     // measured from 0
      {{cue(-500, 100)}, 0, 100},
      {{cue(3599998000, 3599999999)}, 0, 3599999999},  // past 32 bits
      {{cue(3599998000, -1)}, 0, 3600000000},
      {{cue(std::numeric_limits<int32_t>::max() - 10, -1)}, 0, int64_t(std::numeric_limits<int32_t>::max()) + 1990},
      {{cue(std::numeric_limits<int64_t>::max() - 10, -1)}, 0, std::numeric_limits<int64_t>::max()},
      {{cue(std::numeric_limits<int64_t>::max() - 10, -1), cue(std::numeric_limits<int64_t>::min(), 0)},
       0,
       std::numeric_limits<int64_t>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(effectiveEndMs(c.cues, c.index), c.end);
}

// ASS times are truncated to centiseconds: an end one millisecond before the next start
// (9999 -> 9.99) left a 10 ms hole before the next cue (10.00), a blank frame at 24 fps.
TEST(EndTime, BackToBackCuesMeetInAss) {
  const struct {
    CueList cues;
    size_t index;
    int64_t end;
  } cases[] = {
      {{cue(1000, 9999), cue(10000, 11000)}, 0, 10000},   // one millisecond before
      {{cue(1000, 10000), cue(10000, 11000)}, 0, 10000},  // exactly at
      {{cue(1000, -1), cue(10005, 11000)}, 0, 10005},     // SAMI: next SYNC - 1
      {{cue(1000, 9998), cue(10000, 11000)}, 0, 9998},    // a real gap stays
      {{cue(1000, 10001), cue(10000, 11000)}, 0, 10001},  // an overlap stays
      {{cue(1000, 9999), cue(10000, 11000)}, 1, 11000},   // the last cue
      {{cue(-300, -1), cue(-5, 100)}, 0, 300},            // the next start is written as 0
      {{cue(0, 0), cue(-5, 100)}, 0, 300},
  };
  for (const auto& c : cases) EXPECT_EQ(meetingEndMs(c.cues, c.index), c.end);
}

}  // namespace
}  // namespace tav
