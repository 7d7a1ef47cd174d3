#include "text/formats.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

// ".sami" is SAMI and ".ssa" is read by the ASS reader: both are subtitle files.
TEST(Formats, SamiAndSsaExtensionsAreSubtitleFiles) {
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

// The path's last extension names the format; a name that is all extension, a folder-like
// trailing slash or a second extension after the subtitle one names none.
TEST(Formats, SubtitleInputClassifiesThePathOnce) {
  const struct {
    const char* path;
    SubtitleFormat format;
  } cases[] = {{"/v/a.srt", SubtitleFormat::SubRip},   {"ep01.SMI", SubtitleFormat::Sami},
               {"x.sub.vtt", SubtitleFormat::WebVtt},  {"/v/.srt", SubtitleFormat::None},
               {"/v/a.srt.bak", SubtitleFormat::None}, {"/v/dir.srt/", SubtitleFormat::None},
               {"notes.txt", SubtitleFormat::None}};
  for (const auto& c : cases) {
    const std::optional<SubtitleInput> input = subtitleInput(c.path);
    ASSERT_EQ(input.has_value(), c.format != SubtitleFormat::None) << c.path;
    if (input) {
      EXPECT_EQ(*input, (SubtitleInput{c.path, c.format})) << c.path;
    }
  }
}

}  // namespace
}  // namespace tav
