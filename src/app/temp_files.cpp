/*
 * Gives the program's own temporary files their bytes and their place, the place resting on the
 * platform layer's temporary folder.
 */
#include "app/temp_files.h"

#include "platform/platform.h"

namespace tav {

std::string utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    // Low byte first: 'a' becomes 61 00 and U+AC00 becomes 00 AC.
    bytes.push_back(char(unit & 0xFF));
    bytes.push_back(char(unit >> 8));
  }
  return bytes;
}

std::filesystem::path tempFilePath(std::u16string_view fileName) {
  std::filesystem::path folder = platform::ensureTemporaryFolder();
  // An unavailable folder yields an empty path, which callers can test for.
  if (folder.empty()) return {};
  return folder / platform::pathFromText(fileName);
}

}  // namespace tav
