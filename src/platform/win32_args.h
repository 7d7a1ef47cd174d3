// Windows only: the command line as the program's argument vector.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tav::platform {
// GetCommandLineW() split with CommandLineToArgvW (element 0 the program path); nothing when
// the split fails.
std::optional<std::vector<std::u16string>> commandLineArguments();
}
