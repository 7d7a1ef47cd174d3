// The free output names of one run. Each folder the run saves into is listed once, on the
// first save there (the temporary files that dead runs left in it are removed then), and
// every name the run takes is added; the next free "stem (n)ext" comes from that, not from
// asking the file system for "(1)", "(2)", ... on every save. The move onto a name still
// refuses a taken one (a file someone made meanwhile, or a name that differs only in letter
// case on a file system that ignores case), and the search then goes on.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace tav {

// Shared by the workers of a run; every member is safe to call from several threads.
class FreeNames {
 public:
  // Writes `document` as writeToFreeName does: under `wanted` (fitted) or the first numbered
  // name this run knows to be free; without the byte-order mark when `byteOrderMark` is false.
  // The name used, or the Error of the failing step (NoFreeName when none is left).
  Result<std::filesystem::path> save(const std::filesystem::path& wanted, std::string_view document,
                                     unsigned permissions = 0666, bool byteOrderMark = true);

  // Deletes a file that save() wrote and gives its name back.
  void discard(const std::filesystem::path& saved);

 private:
  struct Folder {
    bool listed = false;  // false: the listing failed, and each name is asked of the system
    std::set<std::filesystem::path::string_type> taken;
    // Per wanted name, the number from which the search starts: every lower one is taken.
    std::map<std::filesystem::path::string_type, int> nextNumber;
  };
  Folder& folderFor(const std::filesystem::path& folder);  // under mutex_
  bool isTaken(const Folder& folder, const std::filesystem::path& candidate) const;

  std::mutex mutex_;
  std::map<std::filesystem::path, Folder> folders_;
};

// Removes from `folder` the temporary files of this program whose process has ended and
// that nobody holds open; `names` are the folder's entries.
void removeDeadRunsTemporaryFiles(const std::filesystem::path& folder,
                                  const std::set<std::filesystem::path::string_type>& names);

}  // namespace tav
