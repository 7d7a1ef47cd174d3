#include "platform/dialog_command.h"

namespace tav::platform {

std::vector<std::string> dialogCommand(std::string_view tool, const std::string& text, const std::string& title,
                                       bool warning) {
  if (tool == "zenity") {
    // --no-markup: a '<' or '&' in a file name is text, not Pango markup; zenity then sets the
    // text as it is (only its markup mode reads C escapes), so a backslash stays single.
    return {"zenity", warning ? "--warning" : "--info", "--title=" + title, "--text=" + text, "--no-markup"};
  }
  if (tool == "kdialog") {
    // --sorry is kdialog's box with the warning icon; --msgbox the information one.
    return {"kdialog", "--title", title, warning ? "--sorry" : "--msgbox", text};
  }
  return {};
}

}  // namespace tav::platform
