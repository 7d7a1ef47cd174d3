#include "video/folder_files.h"

#include <system_error>

#include "platform/platform.h"
#include "text/strings.h"

namespace tav {

std::u16string pathKey(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  return lowerCase(platform::pathText(ec ? path : canonical));
}

namespace {

// Errors of following a link whose target is missing or unreachable by design: such an entry
// is no regular file, and it must not stop the listing.
bool isDanglingLinkError(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory ||
         ec == std::errc::too_many_symbolic_link_levels;
}

}  // namespace

Result<std::vector<FolderFile>> listWantedFiles(const std::filesystem::path& folder,
                                                const std::function<bool(const std::filesystem::path& name)>& wanted) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return Error{ErrorKind::Open, ec.value()};
  std::vector<FolderFile> files;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return Error{ErrorKind::Read, ec.value()};
    const fs::directory_entry& entry = *it;
    if (!wanted(entry.path().filename())) continue;
    std::error_code typeError;
    const bool regular = entry.is_regular_file(typeError);
    if (typeError) {
      if (isDanglingLinkError(typeError)) continue;
      return Error{ErrorKind::Read, typeError.value()};
    }
    if (!regular) continue;
    std::error_code linkError;
    const bool isLink = entry.is_symlink(linkError);
    files.push_back({entry.path(), isLink || bool(linkError)});
  }
  // A failed step leaves the iterator at its end with `ec` set.
  if (ec) return Error{ErrorKind::Read, ec.value()};
  return files;
}

FolderKeys::FolderKeys(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
  if (!ec && canonical.is_absolute()) canonicalFolder_ = std::move(canonical);
}

std::u16string FolderKeys::keyOf(const FolderFile& file) const {
  // A file that is no link resolves to its resolved folder plus its own name.
  if (file.isLink || canonicalFolder_.empty()) return pathKey(file.path);
  return lowerCase(platform::pathText(canonicalFolder_ / file.path.filename()));
}

}  // namespace tav
