/*
 * Tests of the ASS writer. formatAssTime and assStyleLine are checked against tables. renderAss is
 * checked either against whole documents or against the dialogue lines that `dialogues` cuts out
 * of them. The helpers plain and sami build Korean cues, and render fixes the 1920x1080 play
 * resolution, base size 75 and empty style sheet that kHeader spells out. One SAMI scene feeds
 * both assDialogueText and renderAssDialogues, so the two paths must agree on every text and on
 * the final document. The last test compares allocation counts at two input sizes to keep the
 * writer linear.
 */
#include "writers/ass_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "test_support/allocation_count.h"
#include "markup/sami_to_ass.h"
#include "text/strings.h"
#include "test_support/style_states.h"

namespace tav {
namespace {

using test::state;

// Extreme 32-bit values used as times and font sizes. As milliseconds, kMax = 2147483647 is 596 h
// (2145600000), 31 min, 23 s and 647 ms, written "596:31:23.64".
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The exact document start that render produces, ending with the Default style line. Named styles
// are written after it and before kEvents.
const std::u16string kHeader =
    u"[Script Info]\r\n"
    u"Title: Tavrinel\r\n"
    u"ScriptType: v4.00+\r\n"
    u"PlayResX: 1920\r\n"
    u"PlayResY: 1080\r\n"
    u"WrapStyle: 0\r\n"
    u"ScaledBorderAndShadow: yes\r\n"
    u"\r\n"
    u"[V4+ Styles]\r\n"
    u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
    u"Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
    u"Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    u"Style: Default,맑은 고딕,75,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,0,0,0,100,100,0,0,1,2,1,2,20,20,20,0\r\n";
// Always follows the last style line, so an empty cue list gives kHeader + kEvents.
const std::u16string kEvents =
    u"\r\n[Events]\r\n"
    u"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

// A SubRip-like cue: text only, with empty markup and class name.
SubtitleCue plain(int32_t start, int32_t end, std::u16string text) {
  return {start, end, std::move(text), {}, {}, Language::fromCode("ko")};
}
// The text "x" never reaches the output, because the dialogue comes from the markup. The default
// class "krcc" is not bold under the empty sheet that render uses.
SubtitleCue sami(int32_t start, int32_t end, std::u16string markup, std::u16string className = u"krcc") {
  return {start, end, u"x", std::move(markup), std::move(className), Language::fromCode("ko")};
}

// Same play resolution, base size and sheet as kHeader.
std::u16string render(const CueList& cues) { return renderAss(cues, 1920, 1080, 75, SmiStyleSheet()); }

// The dialogue lines of a document, without the header, styles and CR LF.
std::vector<std::u16string> dialogues(const std::u16string& document) {
  std::vector<std::u16string> lines;
  size_t pos = 0;
  // Splits on CR LF; a last piece without CR LF is still taken, and pos = end + 2 steps past the
  // separator.
  while (pos < document.size()) {
    size_t end = document.find(u"\r\n", pos);
    if (end == std::u16string::npos) end = document.size();
    const std::u16string line = document.substr(pos, end - pos);
    if (line.starts_with(u"Dialogue: ")) lines.push_back(line);
    pos = end + 2;
  }
  return lines;
}

// 9 ms gives ".00" because centiseconds truncate. The int64 maximum shows that hours are never
// padded or capped. Every negative input, down to kMin, becomes zero. Worked case: 3723456 ms is 1
// h, 2 min (120000), 3 s and 456 ms, written "1:02:03.45".
TEST(FormatAssTime, EdgeValues) {
  const struct {
    int64_t ms;
    const char16_t* text;
  } cases[] = {
      {3599999999, u"999:59:59.99"},
      {std::numeric_limits<int64_t>::max(), u"2562047788015:12:55.80"},
      {0, u"0:00:00.00"},
      {9, u"0:00:00.00"},
      {10, u"0:00:00.01"},
      {999, u"0:00:00.99"},
      {1000, u"0:00:01.00"},
      {59999, u"0:00:59.99"},
      {60000, u"0:01:00.00"},
      {3599999, u"0:59:59.99"},
      {3600000, u"1:00:00.00"},
      {3723456, u"1:02:03.45"},
      {2700000, u"0:45:00.00"},
      {-40, u"0:00:00.00"},
      {-1, u"0:00:00.00"},
      {36000000, u"10:00:00.00"},
      {360000000, u"100:00:00.00"},
      {kMax, u"596:31:23.64"},
      {kMin, u"0:00:00.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatAssTime(c.ms), c.text) << c.ms;
}

TEST(AssStyleLine, Table) {
  // The secondary, outline and back colours, which every style line writes unchanged.
  const std::u16string tail = u",&H000000FF,&H00000000,&H64000000,";
  const struct {
    const char16_t* name;
    StyleState state;
    int32_t base;
    std::u16string line;
  } cases[] = {
      {u"Default", StyleState(), 75,
       u"Style: Default,맑은 고딕,75,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,0,0,0,100,100,0,0,1,2,1,2,20,20,20,0\r\n"},
      {u"Italic", state(u"", false, true, false, false, 0), 75,
       u"Style: Italic,맑은 고딕,75,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,1,0,0,100,100,0,0,1,2,1,2,20,20,20,0\r\n"},
      {u"Clr_FF0000", state(u"&H0000FF&", false, false, false, false, 0), 50,
       u"Style: Clr_FF0000,맑은 고딕,50,&H000000FF" + tail + u"0,0,0,0,100,100,0,0,1,2,1,2,20,20,20,0\r\n"},
      {u"Fs12", state(u"", false, false, false, false, 12), 75,
       u"Style: Fs12,맑은 고딕,12,&H00FFFFFF" + tail + u"0,0,0,0,100,100,0,0,1,2,1,2,20,20,20,0\r\n"},
      {u"Clr_FFFF00_Bold_Italic_Underline_Strikeout_Fs2147483647",
       state(u"&H00FFFF&", true, true, true, true, kMax), 75,
       u"Style: Clr_FFFF00_Bold_Italic_Underline_Strikeout_Fs2147483647,맑은 고딕,2147483647,&H0000FFFF" + tail +
           u"1,1,1,1,100,100,0,0,1,2,1,2,20,20,20,0\r\n"},
      {u"Custom", state(u"&HFF&", false, false, false, false, -5), 75,
       u"Style: Custom,맑은 고딕,75,&H00FFFFFF" + tail + u"0,0,0,0,100,100,0,0,1,2,1,2,20,20,20,0\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(assStyleLine(c.name, c.state, c.base), c.line) << c.line.size();
}

TEST(RenderAss, EmptyListGivesHeaderAndDefaultStyleOnly) {
  EXPECT_EQ(render({}), kHeader + kEvents);
}

// Both the PlayRes lines and the Default size follow the arguments.
TEST(RenderAss, PlayResolutionAndBaseSize) {
  const std::u16string doc = renderAss({}, 1280, 720, 50, SmiStyleSheet());
  EXPECT_NE(doc.find(u"\r\nPlayResX: 1280\r\nPlayResY: 720\r\n"), std::u16string::npos);
  EXPECT_NE(doc.find(u"\r\nStyle: Default,맑은 고딕,50,&H00FFFFFF,"), std::u16string::npos);
}

// A line feed becomes "\N". Commas pass untouched because Text is the last field of a Dialogue
// line.
TEST(RenderAss, SubRipCues) {
  EXPECT_EQ(render({plain(1000, 2500, u"Hello")}),
            kHeader + kEvents + u"Dialogue: 0,0:00:01.00,0:00:02.50,Default,,,,,,Hello\r\n");
  const struct {
    const char16_t* text;
    const char16_t* dialogue;
  } cases[] = {
      {u"A\nB", u"A\\NB"},
      {u"<i>Hi</i>", u"<i>Hi</i>"},        // SubRip tags stay visible text
      {u"{\\an8}Hi", u"{\\an8}Hi"},        // an unrecognised block is neither counted nor replaced
      {u"Tom & Jerry, 1, 2", u"Tom & Jerry, 1, 2"},
      {u"{\\i1}Hi", u"{\\i1}Hi"},          // a style met once stays inline
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dialogues(render({plain(0, 1000, c.text)})),
              std::vector<std::u16string>{u"Dialogue: 0,0:00:00.00,0:00:01.00,Default,,,,,," + std::u16string(c.dialogue)});
  }
}

// Alignment 2 is bottom centre, the styles' own position, so it needs no tag.
TEST(RenderAss, AlignmentAsOverrideAtTheStart) {
  const auto placed = [](SubtitleCue cue, uint8_t alignment) {
    cue.alignment = alignment;
    return cue;
  };
  const struct {
    SubtitleCue cue;
    const char16_t* dialogue;
  } cases[] = {
      {placed(plain(0, 1000, u"Top"), 8), u"{\\an8}Top"},
      {placed(plain(0, 1000, u"Bottom"), 2), u"Bottom"},
      {placed(plain(0, 1000, u"Left"), 1), u"{\\an1}Left"},
      {placed(sami(0, 1000, u"<i>Styled</i>"), 9), u"{\\an9}{\\i1}Styled"},
      // A text that places itself already keeps its own tag alone.
      {placed(sami(0, 1000, u"{\\an8}<i>Own</i>"), 8), u"{\\an8}{\\i1}Own"},
      {placed(plain(0, 1000, u"{\\an8}Own"), 8), u"{\\an8}Own"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        dialogues(render({c.cue})),
        std::vector<std::u16string>{u"Dialogue: 0,0:00:00.00,0:00:01.00,Default,,,,,," + std::u16string(c.dialogue)});
  }
}

// Worked cases: "a" starts at -500, which is written as 0. "b" ends at 999, before its start of
// 1000, so it runs to the next start, 5000. The last cue "d" has no end and no successor, so it
// lasts 2 s: from 23.64 to 25.64.
TEST(RenderAss, TimesAtTheEdgesOfTheRange) {
  const CueList cues = {plain(-500, -1, u"a"), plain(1000, 999, u"b"), plain(5000, 6000, u"c"),
                        plain(kMax - 5, -1, u"d")};
  EXPECT_EQ(dialogues(render(cues)), (std::vector<std::u16string>{
                                         // ends one millisecond before the next start meet it
                                         u"Dialogue: 0,0:00:00.00,0:00:01.00,Default,,,,,,a",
                                         u"Dialogue: 0,0:00:01.00,0:00:05.00,Default,,,,,,b",
                                         u"Dialogue: 0,0:00:05.00,0:00:06.00,Default,,,,,,c",
                                         u"Dialogue: 0,596:31:23.64,596:31:25.64,Default,,,,,,d",
                                     }));
  // A following start at the bottom of the range does not wrap the end around.
  EXPECT_EQ(dialogues(render({plain(kMax - 10, -1, u"x"), plain(kMin, 0, u"y")}))[0],
            u"Dialogue: 0,596:31:23.63,596:31:23.93,Default,,,,,,x");
  // A start of kMin is written as 0, and the missing end still gives 2 s.
  EXPECT_EQ(dialogues(render({plain(kMin, kMin, u"z")}))[0], u"Dialogue: 0,0:00:00.00,0:00:02.00,Default,,,,,,z");
}

// The italic state occurs three times, so it becomes the style "Italic". Cues that are italic
// throughout take it as their Style field, while a mid-line switch uses {\rItalic} and returns
// with {\rDefault}.
TEST(RenderAss, RecurringStateBecomesANamedStyle) {
  const std::u16string doc = render({plain(0, 1000, u"{\\i1}Hi"), plain(1000, 2000, u"{\\i1}Yo"),
                                     plain(2000, 3000, u"A{\\i1}B{\\i0}C")});
  EXPECT_EQ(doc, kHeader +
                     u"Style: Italic,맑은 고딕,75,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,1,0,0,100,100,0,0,1,2,1,2,20,20,20,0\r\n" +
                     kEvents +
                     u"Dialogue: 0,0:00:00.00,0:00:01.00,Italic,,,,,,Hi\r\n"
                     u"Dialogue: 0,0:00:01.00,0:00:02.00,Italic,,,,,,Yo\r\n"
                     u"Dialogue: 0,0:00:02.00,0:00:03.00,Default,,,,,,A{\\rItalic}B{\\rDefault}C\r\n");
}

// The sheet's ".KRCC" matches the cue's class "krcc" regardless of case. One bold cue keeps
// "{\b1}" inline; two make the state recur, so it becomes the style "Bold".
TEST(RenderAss, BoldClassPutsBoldInFront) {
  const SmiStyleSheet sheet = parseSmiStyleSheet(u"<style>.KRCC { font-weight: bold }</style>");
  CueList one = {plain(0, 1000, u"Hi")};
  one[0].className = u"krcc";
  EXPECT_EQ(dialogues(renderAss(one, 1920, 1080, 75, sheet)),
            std::vector<std::u16string>{u"Dialogue: 0,0:00:00.00,0:00:01.00,Default,,,,,,{\\b1}Hi"});
  CueList two = {one[0], one[0]};
  const std::u16string doc = renderAss(two, 1920, 1080, 75, sheet);
  EXPECT_NE(doc.find(u"\r\nStyle: Bold,맑은 고딕,75,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,1,0,0,0,"),
            std::u16string::npos);
  EXPECT_EQ(dialogues(doc)[1], u"Dialogue: 0,0:00:00.00,0:00:01.00,Bold,,,,,,Hi");
}

TEST(RenderAss, StatesAStyleLineCannotShowStayInline) {
  // Short colours, alpha digits, commas and negative sizes would be written wrongly into a
  // style line, so they keep their tags however often they recur.
  for (const char16_t* text : {u"{\\c&HFF&}A", u"{\\c&H800000FF&}A", u"{\\c&H00,0FF&}A", u"{\\fs-5}A",
                               u"{\\clip(0,0,9,9)}A"}) {
    const std::u16string doc = render({plain(0, 1, text), plain(1, 2, text)});
    // The search starts at the CR LF that ends the Default line, so any further style line would
    // be found.
    EXPECT_EQ(doc.find(u"\r\nStyle: ", kHeader.size() - 2), std::u16string::npos) << utf16ToUtf8(text);
    EXPECT_EQ(dialogues(doc)[0], u"Dialogue: 0,0:00:00.00,0:00:00.00,Default,,,,,," + std::u16string(text));
  }
}

// 99999999999 does not fit in 32 bits, so that tag stays inline. 2147483647 fits, recurs, and
// becomes the style Fs2147483647.
TEST(RenderAss, OverflowingFontSizes) {
  const CueList cues = {plain(0, 1, u"{\\fs99999999999}A"), plain(1, 2, u"{\\fs99999999999}B"),
                        plain(2, 3, u"{\\fs2147483647}C"), plain(3, 4, u"{\\fs2147483647}D")};
  const std::vector<std::u16string> lines = dialogues(render(cues));
  const std::u16string doc = render(cues);
  EXPECT_NE(doc.find(u"\r\nStyle: Fs2147483647,맑은 고딕,2147483647,"), std::u16string::npos);
  EXPECT_EQ(lines[0], u"Dialogue: 0,0:00:00.00,0:00:00.00,Default,,,,,,{\\fs99999999999}A");
  EXPECT_EQ(lines[3], u"Dialogue: 0,0:00:00.00,0:00:00.00,Fs2147483647,,,,,,D");
}

// A SAMI document with colours, nested fonts, a bold class and styles used once and more
// often, as dialogue texts after markup conversion and clean-up.
struct SamiScene {
  // Cues, the expected assDialogueText of each, the sheet, and the expected full document.
  CueList cues;
  std::vector<std::u16string> texts;
  SmiStyleSheet sheet;
  std::u16string document;
};

SamiScene samiScene() {
  SamiScene s;
  // P is normal and ENCC is 700, so only class "encc" counts as bold.
  s.sheet = parseSmiStyleSheet(
      u"<SAMI><HEAD><STYLE><!-- P { font-weight: normal } .ENCC { font-weight: 700 } --></STYLE></HEAD>");
  s.cues = {
      sami(1000, 2000, u"<font color=red>Hello</font>"),
      sami(3000, 4000, u"<font color=\"#FF0000\">World</font><br>Again"),
      sami(5000, 6000, u"<font color=red><font size=3>Big</font> red</font>"),
      sami(7000, 8000, u"I am bold", u"encc"),
      sami(9000, 10000, u"<i>Both</i> styles", u"encc"),
      sami(11000, 12000, u"<i>Hi</i>"),
      sami(13000, 14000, u"<b>x</b><b>y</b>"),
      sami(16000, -1, u"A<i>B</i>C"),
  };
  // Red becomes BGR &H0000FF. "{\fs75}" returns to the base size. The bold class's "{\b1}" leads
  // texts 3 and 4.
  s.texts = {
      u"{\\c&H0000FF&}Hello",
      u"{\\c&H0000FF&}World{\\c&H00FFFFFF&}\\NAgain",
      u"{\\c&H0000FF&}{\\fs12}Big{\\fs75} red",
      u"{\\b1}I am bold",
      u"{\\b1}{\\i1}Both{\\i0} styles",
      u"{\\i1}Hi",
      u"{\\b1}x{\\b1}y",
      u"A{\\i1}B{\\i0}C",
  };
  const std::u16string flags = u",&H000000FF,&H00000000,&H64000000,";
  const std::u16string tail = u",100,100,0,0,1,2,1,2,20,20,20,0\r\n";
  // The styles appear as Bold, Clr_FF0000, Italic, not in order of first use. The last cue has no
  // end and no successor, so it runs from 16 s to 18 s. In cue 6 the second "{\b1}" changes
  // nothing and is dropped.
  s.document = kHeader +
               u"Style: Bold,맑은 고딕,75,&H00FFFFFF" + flags + u"1,0,0,0" + tail +
               u"Style: Clr_FF0000,맑은 고딕,75,&H000000FF" + flags + u"0,0,0,0" + tail +
               u"Style: Italic,맑은 고딕,75,&H00FFFFFF" + flags + u"0,1,0,0" + tail + kEvents +
               u"Dialogue: 0,0:00:01.00,0:00:02.00,Clr_FF0000,,,,,,Hello\r\n"
               u"Dialogue: 0,0:00:03.00,0:00:04.00,Default,,,,,,{\\rClr_FF0000}World{\\rDefault}\\NAgain\r\n"
               u"Dialogue: 0,0:00:05.00,0:00:06.00,Default,,,,,,{\\c&H0000FF&}{\\fs12}Big{\\rClr_FF0000} red\r\n"
               u"Dialogue: 0,0:00:07.00,0:00:08.00,Bold,,,,,,I am bold\r\n"
               u"Dialogue: 0,0:00:09.00,0:00:10.00,Default,,,,,,{\\b1}{\\i1}Both{\\rBold} styles\r\n"
               u"Dialogue: 0,0:00:11.00,0:00:12.00,Italic,,,,,,Hi\r\n"
               u"Dialogue: 0,0:00:13.00,0:00:14.00,Default,,,,,,{\\rBold}xy\r\n"
               u"Dialogue: 0,0:00:16.00,0:00:18.00,Default,,,,,,A{\\rItalic}B{\\rDefault}C\r\n";
  return s;
}

TEST(RenderAssDialogues, SamiDocumentWithNamedStyles) {
  const SamiScene s = samiScene();
  std::vector<std::u16string> texts = s.texts;
  // The bold class puts "{\b1}" in front before the analysis.
  texts[3].erase(0, 5);
  texts[4].erase(0, 5);
  for (size_t i = 0; i < texts.size(); ++i)
    if (isBoldClass(s.cues[i].className, s.sheet)) texts[i].insert(0, u"{\\b1}");
  EXPECT_EQ(renderAssDialogues(s.cues, texts, 1920, 1080, 75), s.document);
}

// The same scene through assDialogueText per cue and through renderAss as a whole.
TEST(RenderAss, SamiMarkupWithNamedStyles) {
  const SamiScene s = samiScene();
  for (size_t i = 0; i < s.cues.size(); ++i)
    EXPECT_EQ(assDialogueText(s.cues[i], 75, s.sheet), s.texts[i]) << i;
  EXPECT_EQ(renderAss(s.cues, 1920, 1080, 75, s.sheet), s.document);
}

// Italic twice becomes a named style, once it stays inline. SAMI red gives Clr_FF0000 and size 3
// gives Fs12, both at base 75.
TEST(RenderAss, SamiMarkupExamples) {
  const std::u16string italic =
      u"Style: Italic,맑은 고딕,75,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,1,0,0,100,100,0,0,1,2,1,2,20,20,20,0\r\n";
  const std::u16string doc = render({sami(0, 1000, u"<i>Hi</i>"), sami(1000, 2000, u"<i>Yo</i>")});
  EXPECT_EQ(doc, kHeader + italic + kEvents +
                     u"Dialogue: 0,0:00:00.00,0:00:01.00,Italic,,,,,,Hi\r\n"
                     u"Dialogue: 0,0:00:01.00,0:00:02.00,Italic,,,,,,Yo\r\n");
  EXPECT_EQ(dialogues(render({sami(0, 1000, u"<i>Hi</i>")}))[0],
            u"Dialogue: 0,0:00:00.00,0:00:01.00,Default,,,,,,{\\i1}Hi");
  const std::u16string red = render({sami(0, 1, u"<font color=red>A</font>"), sami(1, 2, u"<font color=red>A</font>")});
  EXPECT_NE(red.find(u"\r\nStyle: Clr_FF0000,맑은 고딕,75,&H000000FF,"), std::u16string::npos);
  const std::u16string size = render({sami(0, 1, u"<font size=3>A</font>"), sami(1, 2, u"<font size=3>A</font>")});
  EXPECT_NE(size.find(u"\r\nStyle: Fs12,맑은 고딕,12,&H00FFFFFF,"), std::u16string::npos);
  EXPECT_EQ(dialogues(render({sami(0, 1, u"<i>x</i>"), sami(1, 2, u"<i>y</i>"), sami(2, 3, u"A<i>B</i>C")}))[2],
            u"Dialogue: 0,0:00:00.00,0:00:00.00,Default,,,,,,A{\\rItalic}B{\\rDefault}C");
}

// Thousands of override blocks, thousands of styles and a 5 MB dialogue text; a quarter of
// each takes about a quarter of the allocations.
TEST(RenderAss, LargeInputsStayLinear) {
  // Each text and each colour goes in twice, so every state recurs and can become a named style.
  const auto largeInputs = [](size_t textSize, int colours) {
    std::u16string big;
    big.reserve(textSize);
    while (big.size() < textSize) big += u"{\\i1}word{\\b1}\\N{\\an8}{\\i0}{\\b0}{x} ,";
    CueList cues = {plain(0, 1000, big), plain(1000, 2000, big)};
    // Each colour has 6 hex digits: a letter A-F, then 1000 + i, which has four digits for i below
    // 5000. Worked case: i = 0 gives "&H0A1000&". Every i gives a different colour, so 5000
    // colours give 5000 styles.
    for (int i = 0; i < colours; ++i) {
      std::u16string colour = u"{\\c&H0";
      colour += char16_t(u'A' + i % 6);
      colour += toDecimal(1000 + i);
      colour += u"&}x";
      cues.push_back(plain(2000 + i, 2001 + i, colour));
      cues.push_back(plain(2000 + i, 2001 + i, colour));
    }
    return cues;
  };
  const CueList quarter = largeInputs(1'250'000, 1250);
  const CueList cues = largeInputs(5'000'000, 5000);
  size_t quarterAllocations = 0, quarterBytes = 0;
  {
    const test::AllocationCount count;
    (void)render(quarter);
    quarterAllocations = count.allocations();
    quarterBytes = count.bytes();
  }
  std::u16string doc;
  {
    const test::AllocationCount count;
    doc = render(cues);
    // Four times the input should cost about four times as much; the factor 5 leaves slack.
    EXPECT_LE(count.allocations(), 5 * quarterAllocations);
    EXPECT_LE(count.bytes(), 5 * quarterBytes);
  }
  // Two copies of a text of at least 5 000 000 units.
  EXPECT_GT(doc.size(), 10'000'000u);
  EXPECT_EQ(dialogues(doc).size(), cues.size());
  size_t styles = 0;
  // Starting the next search at pos + 1 finds each style line once.
  for (size_t pos = doc.find(u"\r\nStyle: "); pos != std::u16string::npos; pos = doc.find(u"\r\nStyle: ", pos + 1))
    ++styles;
  // Default, the colours and {italic}; after the first "{\\b1}" the state stays {bold, italic}
  // (the runs with "{\\an8}" leave it alone), so "{\\i1}" switches to nothing new.
  EXPECT_EQ(styles, 1u + 5000u + 1u);
}

}  // namespace
}  // namespace tav
