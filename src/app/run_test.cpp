/*
 * Tests for the run's text helpers: the option and extension checks, and the summary, dialog and
 * diagnostic texts built from the totals. Each test feeds literal inputs and compares exact
 * strings, so the expected values spell out the summary layout: counts first, a blank line, the
 * listed lines, then the skipped count and the folder-run tail. The dialog tests check the bounds
 * on line count and width rather than the whole text.
 */
#include "app/run.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

// The rows cover the three prefixes ("/" and "-" with ':', "--" with '='), names and values in any
// case, and reject a mismatched separator, an empty or longer value, no value, a leading blank and
// another option; the target column is compared only for recognised rows.
TEST(Run, TargetOptions) {
  const struct {
    const char16_t* arg;
    bool recognised;
    SubtitleFormat target;
  } cases[] = {
      {u"/to:smi", true, SubtitleFormat::Smi},   {u"-to:smi", true, SubtitleFormat::Smi},
      {u"--to=smi", true, SubtitleFormat::Smi},  {u"/TO:ASS", true, SubtitleFormat::Ass},
      {u"--To=Srt", true, SubtitleFormat::Srt},  {u"-to:ass", true, SubtitleFormat::Ass},
      {u"--to:smi", false, SubtitleFormat::Srt}, {u"/to:", false, SubtitleFormat::Srt},
      {u"/to:smix", false, SubtitleFormat::Srt}, {u"/to", false, SubtitleFormat::Srt},
      {u" /to:smi", false, SubtitleFormat::Srt}, {u"/silent", false, SubtitleFormat::Srt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseTargetOption(c.arg), c.recognised ? std::optional(c.target) : std::nullopt)
        << std::u16string(c.arg).size();
  EXPECT_TRUE(isSilentOption(u"/SILENT"));
  EXPECT_TRUE(isSilentOption(u"--silent"));
  // An option carrying a value is not the silent switch.
  EXPECT_FALSE(isSilentOption(u"/silent:1"));
}

// smi, sami, srt, ass and ssa pass in any case; a bare ".srt", a trailing dot and a last extension
// that is not a subtitle one (as in "a.srt.bak") are rejected.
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

// A section appears only when its count is nonzero: no successes drop the "성공" line, no failures
// drop the failure block, and the skipped line keeps its leading newline even when it is the only
// text.
TEST(Run, SummaryText) {
  EXPECT_EQ(summaryText(2, {u"b.srt: 파일을 열 수 없습니다."}, 1),
            u"성공: 2개\n실패: 1개\n\nb.srt: 파일을 열 수 없습니다.\n건너뜀(자막 아님): 1개");
  EXPECT_EQ(summaryText(3, {}, 0), u"성공: 3개");
  EXPECT_EQ(summaryText(0, {u"a: x", u"b: y"}, 0), u"실패: 2개\n\na: x\nb: y");
  EXPECT_EQ(summaryText(0, {}, 2), u"\n건너뜀(자막 아님): 2개");
  EXPECT_EQ(joinLines({}), u"");
}

// A name with a line break or another control character cannot fake a summary line.
TEST(Run, ControlCharactersInNamesAreEscaped) {
  EXPECT_EQ(escapeControls(u"a\n성공: 999개\r\t\x1b\x7f\u0085\\n.srt"),
            u"a\\n성공: 999개\\r\\t\\x1b\\x7f\\u0085\\n.srt");
  EXPECT_EQ(summaryText(0, {u"a\nb.srt: x"}, 0), u"실패: 1개\n\na\\nb.srt: x");
  EXPECT_EQ(dialogSummaryText(0, {u"a\nb.srt: x"}, 0), u"실패: 1개\n\na\\nb.srt: x");
}

// A right-to-left override once went through raw, so "a\u202Etrs.smi" read as "ims.srt".
TEST(Run, RegressionDirectionalControlsInNamesWereShownRaw) {
  // Directional marks, overrides and isolates (U+200F, U+202E, U+2066, U+2069) and the line
  // separator U+2028 are escaped the same way, so the name reads in stored order.
  EXPECT_EQ(escapeControls(u"a\u202Etrs.smi"), u"a\\u202etrs.smi");
  EXPECT_EQ(escapeControls(u"\u200F\u2066x\u2069\u2028"), u"\\u200f\\u2066x\\u2069\\u2028");
}

// Files converted with a warning are counted apart and listed before the failures; the
// summary of a run without warnings is as it was.
TEST(Run, WarnedInputsAreCountedApart) {
  // With warnings, "주의" follows the success count, the warning lines come next, then a blank line
  // and the whole failure block.
  EXPECT_EQ(summaryText(2, {u"b.srt: x"}, 0, {u"a.srt: 시간 줄 3개를 읽지 못함(7번째 줄)"}),
            u"성공: 2개\n주의: 1개\n\na.srt: 시간 줄 3개를 읽지 못함(7번째 줄)\n\n실패: 1개\n\nb.srt: x");
  EXPECT_EQ(summaryText(0, {}, 0, {u"a.srt: w"}), u"주의: 1개\n\na.srt: w");
  std::vector<std::u16string> many(25, u"x.srt: w");
  const std::u16string bounded = dialogSummaryText(0, {}, 0, many);
  // 25 warnings with 10 shown leaves 15 for the "… 외" line.
  EXPECT_NE(bounded.find(u"… 외 15개"), std::u16string::npos);
}

TEST(Run, DialogSummaryIsBounded) {
  std::vector<std::u16string> lines;
  // Each line holds 200 wide characters, over 400 columns, so every shown line must be cut.
  for (int i = 0; i < 150; ++i) lines.push_back(u"f" + std::u16string(200, u'가') + u".srt: 파일을 열 수 없습니다.");
  const std::u16string text = dialogSummaryText(3, lines, 2);
  // 17 units: "성공: 3개\n" is 7, "실패: 150개\n" is 9, and the blank line is 1.
  EXPECT_EQ(text.substr(0, 17), u"성공: 3개\n실패: 150개\n\n");
  // 150 failures minus the 10 shown gives 140.
  EXPECT_NE(text.find(u"\n… 외 " + std::u16string(u"140개\n건너뜀(자막 아님): 2개")), std::u16string::npos);
  size_t count = 0;
  size_t start = 0;
  // Splits on '\n', taking the last segment too (end equals the size), and checks each segment's
  // width.
  for (size_t end = 0; end <= text.size(); ++end) {
    if (end < text.size() && text[end] != u'\n') continue;
    EXPECT_LE(displayColumns(std::u16string_view(text).substr(start, end - start)), kDialogLineColumns);
    ++count;
    start = end + 1;
  }
  // Two count lines and a blank line, 10 failures, the "… 외" line and the skipped line: 15.
  EXPECT_EQ(count, 3 + kDialogFailureLines + 2);  // counts, blank line, failures, "… 외", skipped
  // A cut line keeps its start and its message, and never splits a surrogate pair.
  const std::u16string name =
      std::u16string(38, u'x') + u"😀" + std::u16string(200, u'a') + u"😀" + std::u16string(33, u'b') + u": 실패";
  // The kept text is the 38 'x's, the ellipsis and the 33 'b's with the message, so both emoji,
  // each a surrogate pair, fall whole in the removed middle.
  EXPECT_EQ(dialogSummaryText(0, {name}, 0),
            u"실패: 1개\n\n" + std::u16string(38, u'x') + u"…" + std::u16string(33, u'b') + u": 실패");
  // 'a' is 1, '가' is 2 and the emoji's pair of surrogates is 2: 5.
  EXPECT_EQ(displayColumns(u"a가😀"), 5u);
  // Few failures: the dialog says what standard output says.
  EXPECT_EQ(dialogSummaryText(2, {u"b.srt: x"}, 1), summaryText(2, {u"b.srt: x"}, 1));
}

// The path is shown as given; the reason is added in parentheses only when it is not empty.
TEST(Run, FailureDiagnostic) {
  EXPECT_EQ(failureDiagnostic("subs/b.srt", u"파일을 열 수 없습니다.", u"No such file or directory"),
            u"subs/b.srt: 파일을 열 수 없습니다. (No such file or directory)");
  EXPECT_EQ(failureDiagnostic("a.smi", u"변환 가능한 자막 구간을 찾지 못했습니다.", u""),
            u"a.smi: 변환 가능한 자막 구간을 찾지 못했습니다.");
}

// The summary names the file only; standard error gives the whole path.
TEST(Run, FailureLineNamesTheFile) {
  // Only the last path element reaches the summary line.
  EXPECT_EQ(failureLine("/nonexistent/tavrinel/f0.srt", u"파일을 열 수 없습니다."), u"f0.srt: 파일을 열 수 없습니다.");
  EXPECT_EQ(failureLine("b.srt", u"x"), u"b.srt: x");
}

// "이미 있음" follows the success count, and the stop line is written whenever stopped is set, even
// with zero inputs not started.
TEST(Run, AFolderRunCountsWhatWasThereAndWhatAStopLeftUndone) {
  EXPECT_EQ(summaryText(2, {}, 0, {}, {3, false, 0}), u"성공: 2개\n이미 있음: 3개");
  EXPECT_EQ(summaryText(0, {}, 0, {}, {3, false, 0}), u"이미 있음: 3개");
  EXPECT_EQ(summaryText(1, {u"a: x"}, 0, {}, {0, true, 7}), u"성공: 1개\n실패: 1개\n\na: x\n취소됨: 7개 시작하지 않음");
  EXPECT_EQ(dialogSummaryText(0, {}, 0, {}, {1, true, 0}), u"이미 있음: 1개\n취소됨: 0개 시작하지 않음");
}

}  // namespace
}  // namespace tav
