// The regular files of one folder whose names a filter wants, as matching and the directory
// plan both read them, and their path keys worked out without resolving every file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace tav {

// The weakly canonical form of `path` (the path's own text when that fails), lower-cased
// (A-Z): two spellings of one file that differ in letter case or "." / ".." steps agree.
std::u16string pathKey(const std::filesystem::path& path);

struct FolderFile {
  std::filesystem::path path;  // the listed folder / the entry's name
  bool isLink = true;          // the entry itself is a symbolic link (or could not be told)
};

// In listing order, every entry of `folder` that `wanted` accepts by its name and that is a
// regular file, links followed; subfolders are not entered. A link that leads nowhere
// (missing target, loop) is simply no regular file. Open when the listing cannot be opened,
// Read when it cannot be advanced or the type of a wanted entry cannot be read: a partial
// list is never given, as it could look like a whole one. Throws nothing but bad_alloc.
Result<std::vector<FolderFile>> listWantedFiles(const std::filesystem::path& folder,
                                                const std::function<bool(const std::filesystem::path& name)>& wanted);

// pathKey for the files of one listed folder: the folder is resolved once, so that only links
// need resolving one by one (a folder of 10,000 videos is keyed with 10,000 fewer walks).
class FolderKeys {
 public:
  explicit FolderKeys(const std::filesystem::path& folder);
  std::u16string keyOf(const FolderFile& file) const;

 private:
  std::filesystem::path canonicalFolder_;  // empty when the folder could not be resolved
};

}  // namespace tav
