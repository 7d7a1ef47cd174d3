/*
 * Hands out output names under one mutex. save first writes the document to a temporary file.
 * Under the lock it picks the first candidate not known to be taken and marks it taken; outside
 * the lock it moves the temporary file onto it, repeating when the move finds the name taken.
 * folderFor lists each folder once and clears stale temporary files of dead processes. discard
 * frees a name and resets the search starts.
 */
#include "app/free_names.h"

#include <system_error>

#include "app/output_files.h"
#include "platform/platform.h"
#include "text/strings.h"

namespace tav {

namespace {

constexpr int kLastNumber = 99999;

std::filesystem::path folderOfName(const std::filesystem::path& path) {
  const std::filesystem::path parent = path.parent_path();
  // A bare file name has an empty parent, so "." stands for the current folder.
  return parent.empty() ? std::filesystem::path(".") : parent;
}

// "stem (n)ext" of `wanted`, fitted; `wanted` itself (fitted) for 0.
std::filesystem::path candidateName(const std::filesystem::path& wanted, int n) {
  return n == 0 ? fittingName(wanted) : fittingName(wanted, u" (" + toDecimal(n) + u")");
}

}  // namespace

void removeDeadRunsTemporaryFiles(const std::filesystem::path& folder,
                                  const std::set<std::filesystem::path::string_type>& names) {
  for (const std::filesystem::path::string_type& name : names) {
    const std::optional<uint64_t> owner = temporaryFileOwner(platform::pathText(name));
    // Only names whose owner parses as a process id qualify, and both this process and any owner
    // still running are skipped.
    if (owner && *owner != platform::currentProcessId() && platform::processIsGone(*owner))
      platform::deleteUnusedFile(folder / name);
  }
}

FreeNames::Folder& FreeNames::folderFor(const std::filesystem::path& path) {
  const auto found = folders_.find(path);
  if (found != folders_.end()) return found->second;
  Folder& folder = folders_[path];
  std::error_code ec;
  std::filesystem::directory_iterator it(path, ec);
  // A folder that cannot be opened stays cached as unlisted with an empty set. It is not listed
  // again, and isTaken asks the system for each name.
  if (ec) return folder;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    folder.taken.insert(it->path().filename().native());
  }
  if (ec) {
    // A listing cut short is dropped whole and left unlisted, so lookups fall back to the system
    // rather than trusting a partial set.
    folder.taken.clear();
    return folder;
  }
  folder.listed = true;
  removeDeadRunsTemporaryFiles(path, folder.taken);
  return folder;
}

bool FreeNames::isTaken(const Folder& folder, const std::filesystem::path& candidate) const {
  if (folder.taken.count(candidate.filename().native()) != 0) return true;
  // When unlisted, `taken` holds only names this run claimed, so any other name is checked on
  // disk.
  return !folder.listed && platform::nameExists(candidate);
}

Result<std::filesystem::path> FreeNames::save(const std::filesystem::path& wanted, std::string_view document,
                                              unsigned permissions, bool byteOrderMark) {
  // An empty document fails with kind Write and code 0 before any temporary file is made.
  if (document.empty()) return Error{ErrorKind::Write, 0};
  const std::filesystem::path folderPath = folderOfName(wanted);
  const Result<std::filesystem::path> temporary = writeTemporaryFile(folderPath, document, permissions, byteOrderMark);
  if (!temporary) return temporary.error();
  const std::filesystem::path::string_type& key = wanted.native();
  Error failed{ErrorKind::NoFreeName, 0};
  for (;;) {
    std::filesystem::path candidate;
    {
      // The name is taken in our books before the move, so that two workers never try one.
      std::lock_guard<std::mutex> lock(mutex_);
      Folder& folder = folderFor(folderPath);
      // With "a.srt" and "a (2).srt" present, the first save stops at n=1 and leaves n=2. The next
      // save finds 2 taken and takes 3, leaving n=4.
      int& n = folder.nextNumber[key];
      for (; n <= kLastNumber; ++n) {
        candidate = candidateName(wanted, n);
        if (candidate.empty() || !isTaken(folder, candidate)) break;
      }
      // An empty candidate means no fitted name could be formed. Both that and running past 99999
      // end the search with NoFreeName.
      if (n > kLastNumber || candidate.empty()) break;
      folder.taken.insert(candidate.filename().native());
      ++n;
    }
    const Result<platform::Moved> moved = platform::moveToNewName(*temporary, candidate);
    if (moved && *moved == platform::Moved::Done) return candidate;
    if (!moved) {
      failed = moved.error();
      std::lock_guard<std::mutex> lock(mutex_);
      Folder& folder = folderFor(folderPath);
      folder.taken.erase(candidate.filename().native());
      // The released name may lie below every stored start, so all starts are reset.
      folder.nextNumber.clear();
      break;
    }
    // NameTaken: someone else has it; it stays taken in our books and the search goes on.
  }
  // Reached only on failure, so the temporary file is removed.
  platform::deleteFile(*temporary);
  return failed;
}

void FreeNames::discard(const std::filesystem::path& saved) {
  platform::deleteFile(saved);
  // The file is deleted before the lock is taken, so other saves are not held up by the deletion.
  std::lock_guard<std::mutex> lock(mutex_);
  Folder& folder = folderFor(folderOfName(saved));
  folder.taken.erase(saved.filename().native());
  // The freed name may lie below any search's start.
  folder.nextNumber.clear();
}

}  // namespace tav
