#include "platform/dialog_command.h"

namespace tav::platform {

namespace {
// zenity passes the text through g_strcompress, which reads C escapes: a backslash in a file
// name must be doubled to come out as itself.
std::string escapeBackslashes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}
}  // namespace

std::vector<std::string> dialogCommand(std::string_view tool, const std::string& text, const std::string& title,
                                       bool warning) {
  if (tool == "zenity") {
    // --no-markup: a '<' or '&' in a file name is text, not Pango markup.
    return {"zenity", warning ? "--warning" : "--info", "--title=" + title, "--text=" + escapeBackslashes(text),
            "--no-markup"};
  }
  if (tool == "kdialog") {
    // --sorry is kdialog's box with the warning icon; --msgbox the information one.
    return {"kdialog", "--title", title, warning ? "--sorry" : "--msgbox", text};
  }
  return {};
}

}  // namespace tav::platform
