#include "text/formats.h"

#include <gtest/gtest.h>

#include <optional>

namespace tav {
namespace {

// ".sami" is SAMI and ".ssa" is read by the ASS reader: both are subtitle files.
TEST(Formats, SamiAndSsaExtensionsAreSubtitleFiles) {
  const struct {
    const char16_t* ext;
    std::optional<SubtitleFormat> format;
  } cases[] = {{u".smi", SubtitleFormat::Smi},
               {u".Sami", SubtitleFormat::Smi},
               {u".srt", SubtitleFormat::Srt},
               {u".ASS", SubtitleFormat::Ass},
               {u".ssa", SubtitleFormat::Ssa},
               {u".sub", std::nullopt},
               {u"", std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(formatOfExtension(c.ext), c.format);
    EXPECT_EQ(isSubtitleExtension(c.ext), c.format.has_value());
  }
}

// The path's last extension names the format; a name that is all extension, a folder-like
// trailing slash or a second extension after the subtitle one names none.
TEST(Formats, SubtitleInputClassifiesThePathOnce) {
  const struct {
    const char* path;
    std::optional<SubtitleFormat> format;
  } cases[] = {{"/v/a.srt", SubtitleFormat::Srt}, {"ep01.SMI", SubtitleFormat::Smi}, {"x.sub.vtt", SubtitleFormat::Vtt},
               {"/v/.srt", std::nullopt},         {"/v/a.srt.bak", std::nullopt},    {"/v/dir.srt/", std::nullopt},
               {"notes.txt", std::nullopt}};
  for (const auto& c : cases) {
    const std::optional<SubtitleInput> input = subtitleInput(c.path);
    ASSERT_EQ(input.has_value(), c.format.has_value()) << c.path;
    if (input) {
      EXPECT_EQ(*input, (SubtitleInput{c.path, *c.format})) << c.path;
    }
  }
}

// Each format is one row, found by its own value; the written ones take their first extension.
TEST(Formats, EveryRowIsFoundByItsFormatAndExtensions) {
  for (const FormatInfo& row : formatTable()) {
    EXPECT_EQ(formatInfo(row.format).name, row.name);
    for (std::u16string_view ext : row.extensions) {
      if (!ext.empty()) {
        EXPECT_EQ(formatOfExtension(ext), row.format);
      }
    }
    if (row.written) {
      EXPECT_EQ(extensionFor(row.format), row.extensions[0]);
    }
    EXPECT_EQ(targetNamed(row.name), row.written ? std::optional(row.format) : std::nullopt);
  }
  EXPECT_EQ(extensionList(u"/"), u".smi/.sami/.srt/.ass/.ssa/.vtt");
}

}  // namespace
}  // namespace tav
