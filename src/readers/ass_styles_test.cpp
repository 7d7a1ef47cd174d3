/*
 * Checks that style sections give the expected flags and primary colours, in ASS hexadecimal and
 * SSA decimal form, and that events read from a script carry SubRip markup only when some part of
 * them is styled. kScript serves both the style and the cue tests, while each colour case runs
 * through a minimal two-column style section of its own.
 */
#include "readers/ass_styles.h"

#include <gtest/gtest.h>

#include "readers/ass_reader.h"
#include "text/strings.h"

namespace tav {
namespace {

// UTF-8 copies, so that EXPECT_EQ both compares and prints readable strings.
std::string show(std::u16string_view s) { return utf16ToUtf8(s); }

// Default is white and unstyled, and Song is bold, italic and yellow. The events cover an override
// that styles nothing, italic and colour overrides around text holding & < >, a bold-off override
// over Song, and a style name that the section lacks.
constexpr char16_t kScript[] =
    u"[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
    u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
    u"Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
    u"Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    u"Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1\r\n"
    u"Style: Song,Arial,20,&H0000FFFF,&H000000FF,&H00000000,&H00000000,-1,-1,0,0,100,100,0,0,1,2,0,2,10,10,10,1\r\n"
    u"\r\n[Events]\r\n"
    u"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
    u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Plain {\\an8}line\r\n"
    u"Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\i1}Off{\\i0} screen & <you>\\N{\\c&H0000FF&}red\r\n"
    u"Dialogue: 0,0:00:05.00,0:00:06.00,Song,,0,0,0,,La {\\b0}la\r\n"
    u"Dialogue: 0,0:00:07.00,0:00:08.00,Missing,,0,0,0,,Default's\r\n";

TEST(AssStyles, ReadsFlagsAndPrimaryColour) {
  const AssStyles styles = readAssStyles(kScript);
  // Only the Style lines of [V4+ Styles] count, and reading stops at [Events].
  ASSERT_EQ(styles.size(), 2u);
  EXPECT_TRUE(styles.at(u"Default").isPlain());
  const SpanStyle& song = styles.at(u"Song");
  EXPECT_TRUE(song.bold && song.italic && !song.underline && !song.strikeOut);
  // &H0000FFFF is AA=00 BB=00 GG=FF RR=FF, written as #FFFF00.
  EXPECT_EQ(show(song.colour), "#FFFF00");
  // Missing is absent, so this is Default's style, which is plain.
  EXPECT_TRUE(assLineStyle(styles, u"Missing").isPlain());
}

TEST(AssStyles, SsaStylesWithDecimalColours) {
  // Bold (column 7) is 0, Italic (column 8) is -1, and PrimaryColour 255 is R=255, which is
  // #FF0000.
  const AssStyles styles = readAssStyles(
      u"[V4 Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
      u"BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, "
      u"Encoding\nStyle: Default,Arial,20,255,65535,65535,0,0,-1,1,2,0,2,30,30,10,0,0\n");
  const SpanStyle& style = styles.at(u"Default");
  EXPECT_EQ(show(style.colour), "#FF0000");
  EXPECT_TRUE(!style.bold && style.italic);
}

// SSA stores colours as decimal longs (B*65536 + G*256 + R); values with the alpha byte set
// are negative or past 2^31, and were read as no colour.
TEST(AssStyles, RegressionNegativeAndLargeDecimalColoursLost) {
  // A negative value is taken modulo 2^32, so its sign only fills the alpha byte. "", "red" and
  // "-" hold no digits and give no colour.
  const std::pair<std::u16string_view, std::string_view> cases[] = {
      {u"255", "#FF0000"},
      {u"16711680", "#0000FF"},
      {u"65280", "#00FF00"},
      {u"16777215", ""},           // white, the default colour
      {u"-16776961", "#FF0000"},   // 0xFF0000FF
      {u"-1", ""},                 // 0xFFFFFFFF: white
      {u"4294901760", "#0000FF"},  // 0xFFFF0000
      {u"+255", "#FF0000"},
      {u"&HFF00", "#00FF00"},  // ASS digits, not grouped
      {u"&H80FF0000", "#0000FF"},
      {u"0x0000FF", "#FF0000"},
      {u"", ""},
      {u"red", ""},
      {u"-", ""},
  };
  for (const auto& [value, colour] : cases) {
    // Naming only Name and PrimaryColour puts the value in column 1, whatever the default ASS
    // order is.
    const AssStyles styles =
        readAssStyles(u"[V4 Styles]\nFormat: Name, PrimaryColour\nStyle: S," + std::u16string(value) + u"\n");
    EXPECT_EQ(show(styles.at(u"S").colour), colour) << show(value);
  }
}

// ASS styling used to vanish on the way to SubRip and SAMI: the reader kept plain text only.
TEST(AssStyles, StyledEventsKeepTheirStylesAsMarkup) {
  const CueList cues = readAss(kScript);
  ASSERT_EQ(cues.size(), 4u);
  // {\an8} is an override block, so the text is parsed, but positioning styles nothing: the markup
  // stays empty while the text drops the tag.
  EXPECT_EQ(show(cues[0].markup), "");  // nothing styled: no markup, as before
  EXPECT_EQ(show(cues[0].text), "Plain line");
  // Markup escapes & < >, \N becomes a newline, and &H0000FF& has RR=FF, which is red. The plain
  // text keeps those characters unescaped.
  EXPECT_EQ(show(cues[1].markup), "<i>Off</i> screen &amp; &lt;you&gt;\n<font color=\"#FF0000\">red</font>");
  EXPECT_EQ(show(cues[1].text), "Off screen & <you>\nred");
  // {\b0} ends bold for "la", while Song's italic and yellow stay on.
  EXPECT_EQ(show(cues[2].markup), "<font color=\"#FFFF00\"><b><i>La </i></b><i>la</i></font>");
  // The Missing style falls back to Default, which is plain, and the text holds no override.
  EXPECT_EQ(show(cues[3].markup), "");
}

}  // namespace
}  // namespace tav
