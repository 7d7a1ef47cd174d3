#include "readers/srt_reader.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(SrtReader, ParseSrtTime) {
  const struct {
    const char16_t* in;
    int32_t ms;
  } cases[] = {
      {u"00:00:01,000", 1000}, {u"01:02:03,004", 3723004}, {u"00:75:00,000", 4500000},
      {u"99:99:99,999", 362439999}, {u"00:00:01.000", -1}, {u"0:00:01,000", -1},
      {u"00:00:01,0000", -1}, {u" 00:00:01,000", -1}, {u"", -1}, {u"aa:bb:cc,ddd", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(parseSrtTime(c.in), c.ms) << std::u16string(c.in).size();
}

struct Expected {
  int32_t start, end;
  const char16_t* text;
};

void expectCues(std::u16string_view doc, std::initializer_list<Expected> expected) {
  CueList cues = readSrt(doc);
  ASSERT_EQ(cues.size(), expected.size());
  size_t i = 0;
  for (const Expected& e : expected) {
    EXPECT_EQ(cues[i].startMs, e.start) << i;
    EXPECT_EQ(cues[i].endMs, e.end) << i;
    EXPECT_EQ(cues[i].text, e.text) << i;
    EXPECT_EQ(cues[i].language, "?");
    EXPECT_TRUE(cues[i].markup.empty());
    ++i;
  }
}

TEST(SrtReader, BlocksAndLineEnds) {
  expectCues(u"1\n00:00:01,000 --> 00:00:02,500\nHello", {{1000, 2500, u"Hello"}});
  expectCues(u"1\r\n00:00:01,000 --> 00:00:02,500\r\n  Hello  \r\nWorld\r\n\r\n2\n00:00:03,000 --> 00:00:04,000\nX\n",
             {{1000, 2500, u"Hello\nWorld"}, {3000, 4000, u"X"}});
  // Out of order blocks come out sorted; equal starts keep reading order.
  expectCues(u"5\n00:00:05,000 --> 00:00:06,000\nB\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n\n"
             u"9\n00:00:05,000 --> 00:00:07,000\nC",
             {{1000, 2000, u"A"}, {5000, 6000, u"B"}, {5000, 7000, u"C"}});
  // A line of blanks ends the text.
  expectCues(u"1\n00:00:01,000 --> 00:00:02,000\nA\n \t\n2\n00:00:03,000 --> 00:00:04,000\nB",
             {{1000, 2000, u"A"}, {3000, 4000, u"B"}});
  // Without a blank line the first text takes the next block's lines.
  expectCues(u"1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB",
             {{1000, 2000, u"A\n2\n00:00:03,000 --> 00:00:04,000\nB"}});
  // An empty text swallows the following block whole.
  expectCues(u"1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\nB",
             {{1000, 2000, u"2\n00:00:03,000 --> 00:00:04,000\nB"}});
  // Tags stay in the text.
  expectCues(u"1\n00:00:01,000 --> 00:00:02,000\n<i>{\\an8}Hi</i>", {{1000, 2000, u"<i>{\\an8}Hi</i>"}});
}

TEST(SrtReader, MalformedBlocksAreSkipped) {
  const char16_t* skipped[] = {
      u"1\n00:00:01.000 --> 00:00:02.000\nA",       // full stops
      u"1\n0:00:01,000 --> 00:00:02,000\nA",        // one-digit hours
      u"1\n00:00:01,000 --> 00:00:02,000 X:1\nA",   // coordinates after the end
      u"00:00:01,000 --> 00:00:02,000\nA",          // no number line
      u"1\n00:00:02,000 --> 00:00:02,000\nA",       // end equals start
      u"1\n00:00:03,000 --> 00:00:02,000\nA",       // end before start
      u"1\n00:00:01,000 --> 00:00:02,000\n  \n",    // empty text
      u"no subtitles here",
      u"",
  };
  for (const char16_t* doc : skipped) EXPECT_TRUE(readSrt(doc).empty()) << std::u16string(doc).size();
}

// A pattern engine that recurses once per character crashes on this; ours must not.
TEST(SrtReader, MegabytesWithoutBlankLinesDoNotCrash) {
  std::u16string doc = u"1\n00:00:01,000 --> 00:00:02,000\n";
  while (doc.size() < (6u << 20)) doc += u"a line of subtitle text without any blank line after it\n";
  CueList cues = readSrt(doc);
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_GT(cues[0].text.size(), 5u << 20);
}

}  // namespace
}  // namespace tav
