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

}  // namespace
}  // namespace tav
