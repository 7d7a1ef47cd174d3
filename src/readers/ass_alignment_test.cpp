/*
 * Checks the alignment helpers on fixed inputs: the legacy-to-keypad table, override tag scanning,
 * both kinds of style section, and the position that readAss and readAssInPlace give each cue.
 */
#include "readers/ass_alignment.h"

#include <gtest/gtest.h>

#include "readers/ass_reader.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;

TEST(AssAlignment, LegacyValuesAsTheKeypad) {
  // Indexed by legacy value: 1-3 stay 1-3, 5-7 become the top row 7-9, 9-11 become the middle row
  // 4-6, and 0, 4 and 8 name no position.
  const int want[12] = {0, 1, 2, 3, 0, 7, 8, 9, 0, 4, 5, 6};
  for (int32_t legacy = 0; legacy < 12; ++legacy) EXPECT_EQ(keypadOfLegacyAlignment(legacy), want[legacy]) << legacy;
  for (int32_t legacy : {-1, 12, 13, 15, 20}) EXPECT_EQ(keypadOfLegacyAlignment(legacy), 0) << legacy;
}

TEST(AssAlignment, OverrideTags) {
  // Each case pairs an event's Text with the keypad value it should yield; "\alpha" and "\1a" must
  // not be taken for "\a" tags.
  const struct {
    const char16_t* text;
    int alignment;
  } cases[] = {
      {u"plain", 0},
      {u"{\\an8}top", 8},
      {u"{\\i1\\an7}top left", 7},
      {u"a{\\b1}b{\\an3}c", 3},
      {u"{\\an9}{\\an1}the first wins", 9},
      {u"{\\a6}legacy top", 8},
      {u"{\\a9}legacy middle left", 4},
      {u"{\\alpha&H80&\\an4}not a legacy tag", 4},
      {u"{\\1a&H80&}alpha only", 0},
      {u"{\\an0}no position", 0},
      {u"{\\an12}no position", 0},
      {u"\\an8 outside a block", 0},
      {u"{\\an8 unclosed", 0},
      {u"{comment}{\\an2}", 2},
      {u"brace \\{ \\an8} shown", 0},  // an escaped brace opens no block
  };
  for (const auto& c : cases) EXPECT_EQ(assOverrideAlignment(c.text), c.alignment) << narrow(c.text);
}

TEST(AssAlignment, StylesOfBothScriptTypes) {
  const AssAlignments ass = readAssAlignments(
      u"[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
      u"BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
      u"Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
      u"Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1\r\n"
      u"Style: Top ,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,8,10,10,10,1\r\n"
      u"Style: Odd,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,x,10,10,10,1\r\n");
  // Default and Top are kept; Odd is left out because its Alignment field "x" is no number.
  EXPECT_EQ(ass.size(), 2u);
  // The style written "Top " is stored trimmed.
  EXPECT_EQ(assStyleAlignment(ass, u"Top"), 8);
  EXPECT_EQ(assStyleAlignment(ass, u"Missing"), 2);  // the Default style's
  // An empty map has no Default to fall back on.
  EXPECT_EQ(assStyleAlignment({}, u"Top"), 0);

  // SSA: the legacy values, and a Format line of its own column order.
  const AssAlignments ssa = readAssAlignments(
      u"[V4 Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
      u"BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, "
      u"Encoding\nStyle: Sign,Arial,20,255,65535,65535,0,0,-1,1,2,0,6,30,30,10,0,0\n"
      u"[V4 Styles]\nStyle: Side,Arial,20,255,65535,65535,0,0,-1,1,2,0,9,30,30,10,0,0\n"
      u"[Events]\nStyle: Late,Arial,20,255,65535,65535,0,0,-1,1,2,0,5,30,30,10,0,0\n");
  // Sign's legacy 6 is centre top, keypad 8, read at column 12 of its section's own Format line.
  EXPECT_EQ(assStyleAlignment(ssa, u"Sign"), 8);
  // The second "[V4 Styles]" header restores the default SSA layout, where column 12 holds Side's
  // 9: left middle, keypad 4.
  EXPECT_EQ(assStyleAlignment(ssa, u"Side"), 4);
  // Reading stops at "[Events]", so Late is never stored.
  EXPECT_EQ(assStyleAlignment(ssa, u"Late"), 0);
}

// Signs and the second language of a dual file, set at the top by their style, came out at the
// bottom in WebVTT and SAMI: the reader kept no position.
TEST(AssAlignment, ReaderGivesEachCueItsPosition) {
  // A Format line of only Name and Alignment puts those columns at 0 and 1.
  const CueList cues = readAss(
      u"[V4+ Styles]\nFormat: Name, Alignment\nStyle: Default,2\nStyle: Top,8\n\n[Events]\n"
      u"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
      u"Dialogue: 0,0:00:01.00,0:00:02.00,Top,,0,0,0,,by style\n"
      u"Dialogue: 0,0:00:03.00,0:00:04.00,Top,,0,0,0,,{\\an1}own tag\n"
      u"Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,bottom\n");
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].alignment, 8);
  // The "\an1" tag wins over the Top style's 8.
  EXPECT_EQ(cues[1].alignment, 1);
  EXPECT_EQ(cues[2].alignment, 2);
  // The in-place reader gives the same position, here from the Default style alone.
  EXPECT_EQ(readAssInPlace(u"[V4+ Styles]\nFormat: Name, Alignment\nStyle: Default,7\n[Events]\n"
                           u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a long plain text")
                .at(0)
                .alignment,
            7);
}

}  // namespace
}  // namespace tav
