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

WriteResult writeTextFile(const std::filesystem::path& path, std::u16string_view document) {
  if (document.empty()) return WriteResult::Failed;
  platform::OutputFile file;
  switch (file.createNew(path)) {
    case platform::OutputFile::Created::Exists: return WriteResult::NameTaken;
    case platform::OutputFile::Created::Failed: return WriteResult::Failed;
    case platform::OutputFile::Created::Ok: break;
  }
  auto writeAll = [&file](std::string_view bytes) {
    while (!bytes.empty()) {
      size_t written = 0;
      if (!file.write(bytes.data(), bytes.size(), written) || written == 0) return false;
      bytes.remove_prefix(written);
    }
    return true;
  };
  if (!writeAll("\xEF\xBB\xBF")) return WriteResult::Failed;
  // Converted a piece at a time, so a large document is never held twice; a piece never ends
  // between the two halves of a surrogate pair. Each piece is at most 1 MiB of UTF-8.
  constexpr size_t kPiece = (1 << 20) / 3;
  size_t pos = 0;
  while (pos < document.size()) {
    size_t end = std::min(document.size(), pos + kPiece);
    if (end < document.size() && document[end - 1] >= 0xD800 && document[end - 1] <= 0xDBFF) ++end;
    if (!writeAll(utf16ToUtf8(document.substr(pos, end - pos)))) return WriteResult::Failed;
    pos = end;
  }
  return WriteResult::Written;
}

bool writeToFreeName(const std::filesystem::path& wanted, std::u16string_view document,
                     std::filesystem::path* writtenAs) {
  // Each lost race means another file now holds a name, so the search moves on; the bound
  // only guards against a folder whose entries keep vanishing and reappearing.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::filesystem::path path = uniqueOutputPath(wanted);
    if (path.empty()) return false;
    switch (writeTextFile(path, document)) {
      case WriteResult::Written:
        if (writtenAs != nullptr) *writtenAs = std::move(path);
        return true;
      case WriteResult::Failed: return false;
      case WriteResult::NameTaken: break;
    }
  }
  return false;
}

}  // namespace tav
