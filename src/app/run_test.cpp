#include "app/run.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(Run, TargetOptions) {
  const struct {
    const char16_t* arg;
    bool recognised;
    TargetFormat target;
  } cases[] = {
      {u"/to:smi", true, TargetFormat::Smi}, {u"-to:smi", true, TargetFormat::Smi},
      {u"--to=smi", true, TargetFormat::Smi}, {u"/TO:ASS", true, TargetFormat::Ass},
      {u"--To=Srt", true, TargetFormat::Srt}, {u"-to:ass", true, TargetFormat::Ass},
      {u"--to:smi", false, TargetFormat::Srt}, {u"/to:", false, TargetFormat::Srt},
      {u"/to:smix", false, TargetFormat::Srt}, {u"/to", false, TargetFormat::Srt},
      {u" /to:smi", false, TargetFormat::Srt}, {u"/silent", false, TargetFormat::Srt},
  };
  for (const auto& c : cases) {
    bool recognised = !c.recognised;
    EXPECT_EQ(parseTargetOption(c.arg, recognised), c.target);
    EXPECT_EQ(recognised, c.recognised) << std::u16string(c.arg).size();
  }
  EXPECT_TRUE(isSilentOption(u"/SILENT"));
  EXPECT_TRUE(isSilentOption(u"--silent"));
  EXPECT_FALSE(isSilentOption(u"/silent:1"));
}

TEST(Run, SubtitleExtensions) {
  const struct {
    const char* path;
    bool accepted;
  } cases[] = {
      {"a.SMI", true}, {"a.srt", true}, {"dir/b.Ass", true}, {".srt", false}, {"a.txt", false},
      {"a.srt.bak", false}, {"srt", false}, {"..", false}, {"a.", false}, {"x.ssa", true},
      {"x.SAMI", true}, {"x.sub", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSubtitleExtension(extensionOf(c.path)), c.accepted) << c.path;
}

TEST(Run, SummaryText) {
  EXPECT_EQ(summaryText(2, {u"b.srt: 파일을 열 수 없습니다."}, 1),
            u"성공: 2개\n실패: 1개\n\nb.srt: 파일을 열 수 없습니다.\n건너뜀(자막 아님): 1개");
  EXPECT_EQ(summaryText(3, {}, 0), u"성공: 3개");
  EXPECT_EQ(summaryText(0, {u"a: x", u"b: y"}, 0), u"실패: 2개\n\na: x\nb: y");
  EXPECT_EQ(summaryText(0, {}, 2), u"\n건너뜀(자막 아님): 2개");
  EXPECT_EQ(joinLines({}), u"");
}

TEST(Run, FailureDiagnostic) {
  EXPECT_EQ(failureDiagnostic("subs/b.srt", u"파일을 열 수 없습니다.", u"No such file or directory"),
            u"subs/b.srt: 파일을 열 수 없습니다. (No such file or directory)");
  EXPECT_EQ(failureDiagnostic("a.smi", u"변환 가능한 자막 구간을 찾지 못했습니다.", u""),
            u"a.smi: 변환 가능한 자막 구간을 찾지 못했습니다.");
}

}  // namespace
}  // namespace tav
