#include "app/progress_line.h"

#include <gtest/gtest.h>

#include "app/run.h"

namespace tav {
namespace {

TEST(ProgressLine, Text) {
  struct Case {
    size_t done, found, failures;
    std::u16string current;
    size_t columns;
    std::u16string expected;
  };
  const Case cases[] = {
      {3, 40, 0, u"films/a.smi", 80, u"변환 중 3/40: films/a.smi"},
      {3, 40, 2, u"films/a.smi", 80, u"변환 중 3/40, 실패 2: films/a.smi"},
      {0, 0, 0, u"", 80, u"변환 중 0/0"},
      // Cut in front: the end of the path names the file. 14 columns of counts and ": ".
      {3, 40, 0, u"films/series/a.smi", 22, u"변환 중 3/40: …/a.smi"},
      {3, 40, 0, u"a\nb.smi", 80, u"변환 중 3/40: a\\nb.smi"},
      // No room for a name at all.
      {3, 40, 0, u"a.smi", 10, u"변환 중 3/40"},
  };
  for (const Case& c : cases) {
    const std::u16string text = progressText(c.done, c.found, c.failures, c.current, c.columns);
    EXPECT_EQ(text, c.expected);
    if (c.columns >= 20) {
      EXPECT_LT(displayColumns(text), c.columns);
    }
  }
}

}  // namespace
}  // namespace tav
