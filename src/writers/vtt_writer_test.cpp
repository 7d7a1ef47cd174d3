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

// Regression: ffmpeg before 6.1 (Debian 12's, and the players built on it) read nothing after
// the STYLE block that held the colour rules, so a file with one colour read back empty; and
// strike-out vanished. Colours are now the named classes that need no STYLE block.
TEST(VttWriter, ColoursAndStrikeOutAsClassesWithoutStyleBlock) {
  const CueList cues = {
      cue(1000, 2000, u"A B C", u"<font color=\"#ffff00\"><b>A</b></font> <i>B<br>C</i>"),
      cue(3000, 4000, u"D", u"<font color=red>D</font> <font color=white>E</font> <s>F</s> {\\an8}G"),
      cue(5000, 6000, u"H", u"<font color=\"#ff8000\"><strike>H</strike></font>"),
  };
  EXPECT_EQ(narrow(renderVtt(cues)),
            "WEBVTT\n"
            "\n00:00:01.000 --> 00:00:02.000\n<c.yellow><b>A</b></c> <i>B</i>\n<i>C</i>\n"
            "\n00:00:03.000 --> 00:00:04.000\n<c.red>D</c> E <c.strike>F</c> G\n"
            "\n00:00:05.000 --> 00:00:06.000\n<c.yellow.strike>H</c>\n");
}

TEST(VttWriter, NearestColourName) {
  const struct {
    int32_t red, green, blue;
    const char* name;
  } cases[] = {{255, 255, 255, "white"}, {0, 255, 0, "lime"},      {0, 128, 0, "lime"},      {0, 200, 210, "cyan"},
               {200, 30, 40, "red"},     {255, 165, 0, "yellow"},  {200, 0, 190, "magenta"}, {0, 0, 139, "blue"},
               {20, 20, 20, "black"},    {128, 128, 128, "white"}, {127, 127, 127, "black"}};
  for (const auto& c : cases)
    EXPECT_EQ(narrow(nearestColourName(c.red, c.green, c.blue)), c.name) << c.red << "," << c.green << "," << c.blue;
}

TEST(VttWriter, AlignmentAsCueSettings) {
  const struct {
    uint8_t alignment;
    const char* timing;
  } cases[] = {{0, "00:00:01.000 --> 00:00:02.000\n"},
               {2, "00:00:01.000 --> 00:00:02.000\n"},
               {1, "00:00:01.000 --> 00:00:02.000 position:0% align:start\n"},
               {3, "00:00:01.000 --> 00:00:02.000 position:100% align:end\n"},
               {5, "00:00:01.000 --> 00:00:02.000 line:50%\n"},
               {4, "00:00:01.000 --> 00:00:02.000 line:50% position:0% align:start\n"},
               {8, "00:00:01.000 --> 00:00:02.000 line:0\n"},
               {9, "00:00:01.000 --> 00:00:02.000 line:0 position:100% align:end\n"}};
  for (const auto& c : cases) {
    SubtitleCue placed = cue(1000, 2000, u"x");
    placed.alignment = c.alignment;
    EXPECT_EQ(narrow(renderVtt({placed})), std::string("WEBVTT\n\n") + c.timing + "x\n") << int(c.alignment);
    // What the writer places, the reader reads back in the same place.
    EXPECT_EQ(shownAlignment(readVtt(renderVtt({placed})).at(0)), shownAlignment(placed)) << int(c.alignment);
  }
}

TEST(VttWriter, StyledTextTrimsLinesAndEscapes) {
  EXPECT_EQ(narrow(vttStyledText(u"  <u>a &amp; b</u>  <br><br> <b> </b>\r\nx&lt;y\n", false)),
            "<u>a &amp; b</u>\nx&lt;y");
  // Regression: "a < b --> c" lost " b --" as if it were a tag; a tag starts with a letter.
  EXPECT_EQ(narrow(vttStyledText(u"a < b --> c\n<b>x</b>", false)), "a &lt; b --&gt; c\n<b>x</b>");
  // A line end written as a reference cannot open a blank line.
  EXPECT_EQ(narrow(vttStyledText(u"<i>a&#10;&#10;b</i>", false)), "<i>a  b</i>");
  // Nested colours return to the outer one.
  EXPECT_EQ(narrow(vttStyledText(u"<font color=red>a<font color=blue>b</font>c</font>d", false)),
            "<c.red>a</c><c.blue>b</c><c.red>c</c>d");
  // Regression: the colour was read from a bgcolor written before it.
  EXPECT_EQ(narrow(vttStyledText(u"<font bgcolor=blue color=red>a</font>", false)), "<c.red>a</c>");
  // Markup that leaves no text falls back on the plain text.
  EXPECT_EQ(narrow(vttCueText(cue(0, 1, u"x<y", u"<i></i>"), false)), "x&lt;y");
}

// Spaces at either end of a line go with the runs of other styles that hold nothing else;
// spaces between two texts keep their own style, and pieces of one style are one run.
TEST(VttWriter, SpacesAtLineEndsGoWithTheirStyles) {
  const struct {
    std::u16string_view markup;
    std::string_view want;
  } cases[] = {
      {u"<b>a</b> <i> </i>", "<b>a</b>"},
      {u"<b>a</b> <i>b</i>", "<b>a</b> <i>b</i>"},
      {u" <i> </i><b>x</b> ", "<b>x</b>"},
      {u"<b>a</b><b> </b><b>b</b>", "<b>a b</b>"},
      {u"<i>a </i>\n<i> b</i>", "<i>a</i>\n<i>b</i>"},
      {u"<u>a</u> <font color=red> </font>\n <s> </s>", "<u>a</u>"},
      {u"a\r b", "a  b"},
  };
  for (const auto& c : cases) EXPECT_EQ(narrow(vttStyledText(c.markup, false)), c.want) << narrow(c.markup);
}

// The English class of examples/greeting.smi is bold: its line was bold only where the cue's
// own <b> said so, unlike the SubRip and ASS outputs of the same file.
TEST(VttWriter, BoldClassHoldsThroughTheCuesOwnTags) {
  EXPECT_EQ(narrow(vttStyledText(u"<i>Today</i> is a <b>good</b> day.", true)),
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
                        cue(2500, 3000, u"Warm", u"<font color=\"#ffff00\">Warm</font>"), cue(2600, 2900, u"x\ny"),
                        cue(3000, 3500, u"Gone", u"<s>Gone</s>")};
  const CueList back = readVtt(renderVtt(cues));
  ASSERT_EQ(back.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back[i].startMs, cues[i].startMs);
    EXPECT_EQ(back[i].endMs, cues[i].endMs);
    EXPECT_EQ(narrow(back[i].text), narrow(cues[i].text));
  }
  EXPECT_EQ(narrow(back[1].markup), "<font color=\"#ffff00\">Warm</font>");
  EXPECT_EQ(narrow(back[3].markup), "<s>Gone</s>");
}

}  // namespace
}  // namespace tav
