#include "writers/srt_writer.h"

#include <gtest/gtest.h>

#include <limits>

namespace tav {
namespace {

SubtitleCue cue(int32_t start, int32_t end, const char16_t* text = u"x") { return {start, end, text, {}, "en", {}}; }

TEST(SrtWriter, FormatSrtTime) {
  const struct {
    int32_t ms;
    const char16_t* text;
  } cases[] = {
      {0, u"00:00:00,000"},          {-500, u"00:00:00,000"},
      {3723004, u"01:02:03,004"},    {2700000, u"00:45:00,000"},
      {360000000, u"100:00:00,000"}, {std::numeric_limits<int32_t>::max(), u"596:31:23,647"},
      {std::numeric_limits<int32_t>::min(), u"00:00:00,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatSrtTime(c.ms), c.text) << c.ms;
}

TEST(SrtWriter, RenderSrt) {
  EXPECT_EQ(renderSrt({}), u"");
  EXPECT_EQ(renderSrt({cue(1000, 2500, u"Hello")}), u"1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\n\r\n");
  EXPECT_EQ(renderSrt({cue(0, 1, u"A\nB"), cue(-5, 3000, u"<i>&amp;</i>")}),
            u"1\r\n00:00:00,000 --> 00:00:00,001\r\nA\nB\r\n\r\n"
            u"2\r\n00:00:00,000 --> 00:00:03,000\r\n<i>&amp;</i>\r\n\r\n");
}

}  // namespace
}  // namespace tav
