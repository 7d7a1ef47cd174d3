#include "writers/vtt_writer.h"

#include <gtest/gtest.h>

#include <limits>

#include "readers/vtt_reader.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;

SubtitleCue cue(int32_t start, int32_t end, std::u16string text, std::u16string markup = {}) {
  return SubtitleCue{start, end, std::move(text), std::move(markup), {}, Language::fromCode("ko")};
}

TEST(VttWriter, FormatVttTime) {
  const struct {
    int64_t ms;
    const char* text;
  } cases[] = {{3599999999, "999:59:59.999"}, {std::numeric_limits<int64_t>::max(), "2562047788015:12:55.807"},
               {0, "00:00:00.000"},           {-40, "00:00:00.000"},
               {3723004, "01:02:03.004"},     {2700000, "00:45:00.000"},
               {360000000, "100:00:00.000"},  {2147483647, "596:31:23.647"}};
  for (const auto& c : cases) EXPECT_EQ(narrow(formatVttTime(c.ms)), c.text);
}

TEST(VttWriter, DocumentLayout) {
  EXPECT_EQ(narrow(renderVtt({})), "WEBVTT\n");
  // The end-time rule of the other writers; overlaps are left alone.
  const CueList cues = {cue(1000, 2500, u"Hello\nWorld"), cue(2000, -1, u"Tom & Jerry <3 -->"), cue(9900, -1, u"Last")};
  EXPECT_EQ(narrow(renderVtt(cues)),
            "WEBVTT\n"
            "\n00:00:01.000 --> 00:00:02.500\nHello\nWorld\n"
            "\n00:00:02.000 --> 00:00:09.899\nTom &amp; Jerry &lt;3 --&gt;\n"
            "\n00:00:09.900 --> 00:00:11.900\nLast\n");
}

TEST(VttWriter, StylingAndColourClasses) {
  const CueList cues = {
      cue(1000, 2000, u"A B C", u"<font color=\"#ffff00\"><b>A</b></font> <i>B<br>C</i>"),
      cue(3000, 4000, u"D", u"<font color=red>D</font> <font color=white>E</font> <s>F</s> {\\an8}G"),
  };
  EXPECT_EQ(narrow(renderVtt(cues)),
            "WEBVTT\n"
            "\nSTYLE\n::cue(.Clr_FF0000) { color: #FF0000 }\n::cue(.Clr_FFFF00) { color: #FFFF00 }\n"
            "\n00:00:01.000 --> 00:00:02.000\n<c.Clr_FFFF00><b>A</b></c> <i>B</i>\n<i>C</i>\n"
            "\n00:00:03.000 --> 00:00:04.000\n<c.Clr_FF0000>D</c> E F G\n");
}

TEST(VttWriter, StyledTextTrimsLinesAndEscapes) {
  std::set<std::u16string> classes;
  EXPECT_EQ(narrow(vttStyledText(u"  <u>a &amp; b</u>  <br><br> <b> </b>\r\nx&lt;y\n", false, classes)),
            "<u>a &amp; b</u>\nx&lt;y");
  // Regression: "a < b --> c" lost " b --" as if it were a tag; a tag starts with a letter.
  EXPECT_EQ(narrow(vttStyledText(u"a < b --> c\n<b>x</b>", false, classes)), "a &lt; b --&gt; c\n<b>x</b>");
  // A line end written as a reference cannot open a blank line.
  EXPECT_EQ(narrow(vttStyledText(u"<i>a&#10;&#10;b</i>", false, classes)), "<i>a  b</i>");
  // Nested colours return to the outer one.
  EXPECT_EQ(narrow(vttStyledText(u"<font color=red>a<font color=blue>b</font>c</font>d", false, classes)),
            "<c.Clr_FF0000>a</c><c.Clr_0000FF>b</c><c.Clr_FF0000>c</c>d");
  EXPECT_EQ(classes.size(), 2u);
  // Regression: the colour was read from a bgcolor written before it.
  EXPECT_EQ(narrow(vttStyledText(u"<font bgcolor=blue color=red>a</font>", false, classes)), "<c.Clr_FF0000>a</c>");
  // Markup that leaves no text falls back on the plain text.
  EXPECT_EQ(narrow(vttCueText(cue(0, 1, u"x<y", u"<i></i>"), false, classes)), "x&lt;y");
}

// The English class of examples/greeting.smi is bold: its line was bold only where the cue's
// own <b> said so, unlike the SubRip and ASS outputs of the same file.
TEST(VttWriter, BoldClassHoldsThroughTheCuesOwnTags) {
  std::set<std::u16string> classes;
  EXPECT_EQ(narrow(vttStyledText(u"<i>Today</i> is a <b>good</b> day.", true, classes)),
            "<b><i>Today</i></b><b> is a good day.</b>");
  SubtitleCue plain = cue(0, 1, u"a<b");
  plain.className = u"encc";
  SmiStyleSheet sheet;
  EXPECT_EQ(narrow(renderVtt({plain}, sheet)), "WEBVTT\n\n00:00:00.000 --> 00:00:00.001\na&lt;b\n");
  sheet.classBold[u"encc"] = true;
  EXPECT_EQ(narrow(renderVtt({plain}, sheet)), "WEBVTT\n\n00:00:00.000 --> 00:00:00.001\n<b>a&lt;b</b>\n");
}

// What the writer writes, the reader reads back as it was.
TEST(VttWriter, ReadsBack) {
  const CueList cues = {cue(1000, 2000, u"a & <b>", u""),
                        cue(2500, 3000, u"Warm", u"<font color=\"#ffff00\">Warm</font>"), cue(2600, 2900, u"x\ny")};
  const CueList back = readVtt(renderVtt(cues));
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].startMs, cues[i].startMs);
    EXPECT_EQ(back[i].endMs, cues[i].endMs);
    EXPECT_EQ(narrow(back[i].text), narrow(cues[i].text));
  }
}

}  // namespace
}  // namespace tav
