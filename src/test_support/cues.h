// Cue list checks shared by the reader tests.
#pragma once

#include <gtest/gtest.h>

#include "readers/cue.h"

namespace tav::test {

// Expects `got` to hold the cues of `want`, field by field (the language aside).
inline void expectSameCues(const CueList& got, const CueList& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].startMs, want[i].startMs) << i;
    EXPECT_EQ(got[i].endMs, want[i].endMs) << i;
    EXPECT_EQ(got[i].text, want[i].text) << i;
    EXPECT_EQ(got[i].markup, want[i].markup) << i;
    EXPECT_EQ(got[i].className, want[i].className) << i;
  }
}

}  // namespace tav::test
