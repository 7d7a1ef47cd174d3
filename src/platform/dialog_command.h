// The command lines that show a message in a desktop dialog on Linux, kept apart from the
// starting of processes so that they can be tested anywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tav::platform {

// The tools tried for a dialog, in order: GNOME's and KDE's.
inline constexpr std::string_view kDialogTools[] = {"zenity", "kdialog"};

// The argument vector (element 0 the tool) that shows `text` (UTF-8) unchanged under `title`,
// with a warning or an information icon and one OK button; empty for an unknown tool.
std::vector<std::string> dialogCommand(std::string_view tool, const std::string& text, const std::string& title,
                                       bool warning);

}  // namespace tav::platform
