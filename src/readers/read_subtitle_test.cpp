/*
 * Checks that readSubtitle takes its reader from subtitleFormatOf's classification: the
 * extension's case does not matter, extensions of no format (or without the dot) give no cues, and
 * ".sami" and ".ssa" reach the SAMI and ASS readers.
 */
#include "readers/read_subtitle.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(ReadSubtitle, DispatchesByExtensionIgnoringCase) {
  const std::u16string srt = u"1\n00:00:01,000 --> 00:00:02,000\nA";
  EXPECT_EQ(readSubtitle(subtitleFormatOf(u".SRT"), srt).size(), 1u);
  EXPECT_EQ(readSubtitle(subtitleFormatOf(u".srt"), srt).size(), 1u);
  // Each of these names no format, so the same SubRip text yields no cue.
  for (const char16_t* ext : {u".sub", u"", u".txt", u"srt", u".smil", u".as"})
    EXPECT_TRUE(readSubtitle(subtitleFormatOf(ext), srt).empty());
}

// ".sami" is SAMI and ".ssa" is read by the ASS reader.
TEST(ReadSubtitle, SamiAndSsaExtensionsAreRead) {
  const std::u16string sami = u"<SYNC Start=1000><P Class=KRCC>A<SYNC Start=2000><P Class=KRCC>&nbsp;";
  const std::u16string ssa =
      u"[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
      u"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Hello\n";
  EXPECT_EQ(readSubtitle(subtitleFormatOf(u".SAMI"), sami).size(), 1u);
  ASSERT_EQ(readSubtitle(subtitleFormatOf(u".ssa"), ssa).size(), 1u);
  EXPECT_EQ(readSubtitle(subtitleFormatOf(u".SSA"), ssa)[0].text, u"Hello");
}

}  // namespace
}  // namespace tav
