// The program's own files in its per-user temporary folder (the collector's queue and locks,
// the debug log): where they go and the bytes they hold.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tav {

// The bytes of the program's own files (queue, debug log): UTF-16LE without a mark.
std::string utf16LeBytes(std::u16string_view text);

// `fileName` in the temporary folder; an empty path when the folder is unavailable.
std::filesystem::path tempFilePath(std::u16string_view fileName);

}  // namespace tav
