#include "readers/cue.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(Cue, ReadSubtitleDispatchesByExtensionIgnoringCase) {
  const std::u16string srt = u"1\n00:00:01,000 --> 00:00:02,000\nA";
  EXPECT_EQ(readSubtitle(u".SRT", srt).size(), 1u);
  EXPECT_EQ(readSubtitle(u".srt", srt).size(), 1u);
  for (const char16_t* ext : {u".sub", u"", u".txt", u"srt", u".smil", u".as"})
    EXPECT_TRUE(readSubtitle(ext, srt).empty());
}

// ".sami" is SAMI and ".ssa" is read by the ASS reader: both are subtitle files.
TEST(Cue, SamiAndSsaExtensionsAreSubtitleFiles) {
  const std::u16string sami = u"<SYNC Start=1000><P Class=KRCC>A<SYNC Start=2000><P Class=KRCC>&nbsp;";
  const std::u16string ssa =
      u"[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
      u"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Hello\n";
  EXPECT_EQ(readSubtitle(u".SAMI", sami).size(), 1u);
  ASSERT_EQ(readSubtitle(u".ssa", ssa).size(), 1u);
  EXPECT_EQ(readSubtitle(u".SSA", ssa)[0].text, u"Hello");
  const struct {
    const char16_t* ext;
    SubtitleFormat format;
  } cases[] = {{u".smi", SubtitleFormat::Sami}, {u".Sami", SubtitleFormat::Sami}, {u".srt", SubtitleFormat::SubRip},
               {u".ASS", SubtitleFormat::Ass},  {u".ssa", SubtitleFormat::Ssa},   {u".sub", SubtitleFormat::None},
               {u"", SubtitleFormat::None}};
  for (const auto& c : cases) {
    EXPECT_EQ(subtitleFormatOf(c.ext), c.format);
    EXPECT_EQ(isSubtitleExtension(c.ext), c.format != SubtitleFormat::None);
  }
}

TEST(Cue, SortIsStableOnEqualStarts) {
  CueList cues = {{5, 6, u"b", {}, "?", {}}, {1, 2, u"a", {}, "?", {}}, {5, 9, u"c", {}, "?", {}}};
  sortCuesByStart(cues);
  EXPECT_EQ(cues[0].text, u"a");
  EXPECT_EQ(cues[1].text, u"b");
  EXPECT_EQ(cues[2].text, u"c");
}

}  // namespace
}  // namespace tav
