#include "platform/dialog_command.h"

#include <gtest/gtest.h>

namespace tav::platform {
namespace {

using Args = std::vector<std::string>;

TEST(DialogCommand, ToolsAndIcons) {
  const struct {
    const char* tool;
    bool warning;
    Args expected;
  } cases[] = {
      {"zenity", false, {"zenity", "--info", "--title=T", "--text=a\nb", "--no-markup"}},
      {"zenity", true, {"zenity", "--warning", "--title=T", "--text=a\nb", "--no-markup"}},
      {"kdialog", false, {"kdialog", "--title", "T", "--msgbox", "a\nb"}},
      {"kdialog", true, {"kdialog", "--title", "T", "--sorry", "a\nb"}},
      {"xmessage", false, {}},
      {"", true, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(dialogCommand(c.tool, "a\nb", "T", c.warning), c.expected) << c.tool;
}

// A file name is shown as it is: no markup, no escapes, no shell in between.
TEST(DialogCommand, FileNamesStayText) {
  const std::string text = "실패: 1개\n\n<b>&amp;\\n; $(rm -rf ~).srt: 파일을 열 수 없습니다.";
  EXPECT_EQ(dialogCommand("zenity", text, "Tavrinel 변환 결과", true)[3], "--text=" + text);
  EXPECT_EQ(dialogCommand("kdialog", text, "Tavrinel 변환 결과", true)[4], text);
}

// zenity --no-markup sets the text literally: a backslash doubled for its markup mode was
// shown doubled.
TEST(DialogCommand, BackslashesAreNotDoubled) {
  EXPECT_EQ(dialogCommand("zenity", "a\\b.srt", "T", false)[3], "--text=a\\b.srt");
}

}  // namespace
}  // namespace tav::platform
