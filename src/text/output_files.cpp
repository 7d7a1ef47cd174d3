#include "text/output_files.h"

#include <algorithm>
#include <system_error>

#include "platform/platform.h"
#include "text/strings.h"

namespace tav {

std::u16string stripLanguageSuffixes(std::u16string_view name) {
  for (;;) {
    size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos) break;
    std::u16string last = lowerCase(name.substr(dot + 1));
    if (last != u"ko" && last != u"en" && last != u"jp") break;
    name = name.substr(0, dot);
  }
  return std::u16string(name);
}

namespace {
bool nameTaken(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::file_status st = std::filesystem::symlink_status(path, ec);
  // A status that cannot be determined counts as free; exclusive creation still protects.
  if (!std::filesystem::status_known(st)) return false;
  return std::filesystem::exists(st);
}
}  // namespace

std::filesystem::path uniqueOutputPath(const std::filesystem::path& path) {
  if (!nameTaken(path)) return path;
  const std::filesystem::path parent = path.parent_path();
  const std::u16string stem = platform::pathText(path.stem());
  const std::u16string ext = platform::pathText(path.extension());
  for (int n = 1; n <= 99999; ++n) {
    std::filesystem::path candidate =
        parent / platform::pathFromText(stem + u" (" + toDecimal(n) + u")" + ext);
    if (!nameTaken(candidate)) return candidate;
  }
  return {};
}

std::u16string longPathForm(std::u16string_view text) {
  if (text.substr(0, 4) == u"\\\\?\\") return std::u16string(text);
  if (text.substr(0, 2) == u"\\\\") return u"\\\\?\\UNC\\" + std::u16string(text.substr(2));
  if (text.size() > 247) return u"\\\\?\\" + std::u16string(text);
  return std::u16string(text);
}

WriteResult writeTextFile(const std::filesystem::path& path, std::u16string_view document) {
  std::string bytes = utf16ToUtf8(document);
  if (bytes.empty()) return WriteResult::Failed;
  platform::OutputFile file;
  switch (file.createNew(path)) {
    case platform::OutputFile::Created::Exists: return WriteResult::NameTaken;
    case platform::OutputFile::Created::Failed: return WriteResult::Failed;
    case platform::OutputFile::Created::Ok: break;
  }
  size_t written = 0;
  if (!file.write("\xEF\xBB\xBF", 3, written) || written != 3) return WriteResult::Failed;
  constexpr size_t kChunk = 1 << 20;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t n = std::min(kChunk, bytes.size() - pos);
    if (!file.write(bytes.data() + pos, n, written) || written == 0) return WriteResult::Failed;
    pos += written;
  }
  return WriteResult::Written;
}

bool writeToFreeName(const std::filesystem::path& wanted, std::u16string_view document) {
  // Each lost race means another file now holds a name, so the search moves on; the bound
  // only guards against a folder whose entries keep vanishing and reappearing.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::filesystem::path path = uniqueOutputPath(wanted);
    if (path.empty()) return false;
    switch (writeTextFile(path, document)) {
      case WriteResult::Written: return true;
      case WriteResult::Failed: return false;
      case WriteResult::NameTaken: break;
    }
  }
  return false;
}

}  // namespace tav
