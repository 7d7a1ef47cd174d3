/*
 * Tests the SubRip writer through its two public entry points: formatSrtTime against a table of
 * times, and renderSrt on whole documents. The cue and sami helpers build cues without markup, or
 * with markup and a class. onlyText strips the fixed number and timing lines, so checks compare
 * only one cue's text. The cases cover CR LF line ends, markup styles turned into SubRip tags,
 * alignment overrides and a class that the style sheet makes bold.
 */
#include "writers/srt_writer.h"

#include <gtest/gtest.h>

#include <limits>

namespace tav {
namespace {

// A cue with empty markup and class, so the writer falls back on its text as it is.
SubtitleCue cue(int32_t start, int32_t end, const char16_t* text = u"x") {
  return {start, end, text, {}, {}, Language::fromCode("en")};
}

// Negative times, down to the int32 minimum, are written as zero. Hours widen rather than wrap:
// 360000000 ms is 100 hours, written "100:00:00,000".
TEST(SrtWriter, FormatSrtTime) {
  const struct {
    int64_t ms;
    const char16_t* text;
  } cases[] = {
      {3599999999, u"999:59:59,999"},
      {std::numeric_limits<int64_t>::max(), u"2562047788015:12:55,807"},
      {0, u"00:00:00,000"},
      {-500, u"00:00:00,000"},
      {3723004, u"01:02:03,004"},
      {2700000, u"00:45:00,000"},
      {360000000, u"100:00:00,000"},
      {std::numeric_limits<int32_t>::max(), u"596:31:23,647"},
      {std::numeric_limits<int32_t>::min(), u"00:00:00,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatSrtTime(c.ms), c.text) << c.ms;
}

TEST(SrtWriter, RenderSrt) {
  EXPECT_EQ(renderSrt({}), u"");
  EXPECT_EQ(renderSrt({cue(1000, 2500, u"Hello")}), u"1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\n\r\n");
  // A text's "<i>" is text: a word joiner keeps players from reading it as a tag.
  EXPECT_EQ(renderSrt({cue(0, 1, u"A\nB"), cue(-5, 3000, u"<i>&amp;</i>")}),
            u"1\r\n00:00:00,000 --> 00:00:00,001\r\nA\r\nB\r\n\r\n"
            u"2\r\n00:00:00,000 --> 00:00:03,000\r\n<\u2060i>&amp;<\u2060/i>\r\n\r\n");
}

SubtitleCue sami(const char16_t* markup, const char16_t* text, const char16_t* className = u"") {
  return {0, 1000, text, markup, className, Language::fromCode("en")};
}

// Every cue built by sami runs from 0 to 1000 ms, so its block starts with this fixed head. The
// substr drops the head and the 4 units of the closing "\r\n\r\n". For example, "Hi" renders as
// head + "Hi\r\n\r\n", and only "Hi" is left.
std::u16string onlyText(const SubtitleCue& c, const SmiStyleSheet& sheet = {}) {
  const std::u16string block = renderSrt({c}, sheet);
  const std::u16string head = u"1\r\n00:00:00,000 --> 00:00:01,000\r\n";
  EXPECT_TRUE(block.starts_with(head));
  return block.substr(head.size(), block.size() - head.size() - 4);
}

// Lines of one cue used to be joined by a bare LF amid CR LF line ends.
TEST(SrtWriter, LinesOfOneCueEndWithCarriageReturnLineFeed) {
  EXPECT_EQ(onlyText(cue(0, 1000, u"A\nB\nC")), u"A\r\nB\r\nC");
  // A markup "<br>" also becomes CR LF, and the italic tags around the first line are kept.
  EXPECT_EQ(onlyText(sami(u"<i>A</i><br>B", u"A\nB")), u"<i>A</i>\r\nB");
}

TEST(SrtWriter, MarkupStylesBecomeSubRipTags) {
  const struct {
    const char16_t* markup;
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"Plain &amp; simple", u"Plain & simple", u"Plain & simple"},  // no style: the text as it is
      {u"<p>Plain</p>", u"Plain", u"Plain"},
      {u"<i>Sing</i> along", u"Sing along", u"<i>Sing</i> along"},
      {u"<b>B</b><u>U</u><s>S</s>", u"BUS", u"<b>B</b><u>U</u><s>S</s>"},
      {u"<font color=red>Red</font>", u"Red", u"<font color=\"#FF0000\">Red</font>"},
      {u"<b><b>x</b>y</b>z", u"xyz", u"<b>xy</b>z"},
      {u"<font color=red><font color=blue>x</font>y</font>", u"xy",
       u"<font color=\"#0000FF\">x</font><font color=\"#FF0000\">y</font>"},
      {u"<font color=red><i>x</font>y</i>", u"xy", u"<font color=\"#FF0000\"><i>x</i></font><i>y</i>"},
      {u"<i>open", u"open", u"<i>open</i>"},
      {u"<font size=5>big</font>", u"big", u"big"},        // sizes are not shown
      {u"<i>&lt;b&gt;</i>", u"<b>", u"<i><\u2060b></i>"},  // text, not a tag for players
  };
  for (const auto& c : cases) EXPECT_EQ(onlyText(sami(c.markup, c.text)), c.expected);
}

TEST(SrtWriter, AlignmentAsOverrideAtTheStart) {
  SubtitleCue top = cue(1000, 2000, u"Top");
  top.alignment = 8;
  // Alignment 8 (the top centre) is written as "{\an8}" right before the text.
  EXPECT_EQ(renderSrt({top}), u"1\r\n00:00:01,000 --> 00:00:02,000\r\n{\\an8}Top\r\n\r\n");
  // Before the style tags; the markup's own override block is not written twice.
  SubtitleCue styled = sami(u"{\\an7}<i>Left</i>", u"Left");
  styled.alignment = 7;
  EXPECT_EQ(renderSrt({styled}), u"1\r\n00:00:00,000 --> 00:00:01,000\r\n{\\an7}<i>Left</i>\r\n\r\n");
  // The bottom centre, given or not, writes nothing.
  SubtitleCue bottom = cue(1000, 2000, u"Bottom");
  bottom.alignment = 2;
  // Setting alignment 2 explicitly gives the same output as leaving it unset.
  EXPECT_EQ(renderSrt({bottom}), renderSrt({cue(1000, 2000, u"Bottom")}));
}

TEST(SrtWriter, BoldClassIsBoldThroughInnerClosingTags) {
  SmiStyleSheet sheet;
  sheet.classBold[u"encc"] = true;
  EXPECT_EQ(onlyText(sami(u"<i>Today</i> is a <b>good</b> day.", u"Today is a good day.", u"encc"), sheet),
            u"<b><i>Today</i> is a good day.</b>");
  // A class with no bold entry in the sheet leaves the text without tags.
  EXPECT_EQ(onlyText(sami(u"Hi", u"Hi", u"krcc"), sheet), u"Hi");
}

}  // namespace
}  // namespace tav
