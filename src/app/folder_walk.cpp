/*
 * Walks a folder tree depth-first, one folder per call, keeping only `levels_` between calls.
 * `visit` lists one folder and sorts its entries by name. It records the folder's visible subtitle
 * files and pushes a Level of its visible subfolders, reversed so that popping from the back
 * yields them in name order. `next` visits the root on its first call. After that, it drops levels
 * with no subfolders left and visits the last remaining subfolder of the deepest level.
 */
#include "app/folder_walk.h"

#include <algorithm>

#include "platform/platform.h"

namespace tav {

std::filesystem::path withoutTrailingSeparator(std::filesystem::path path) {
  while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

FolderWalk::FolderWalk(std::filesystem::path root, SubtitleFormat target)
    : root_(withoutTrailingSeparator(std::move(root))), target_(target) {}

WalkedFolder FolderWalk::visit(const std::filesystem::path& folder) {
  WalkedFolder out;
  out.folder = folder;
  Result<std::vector<platform::FolderEntry>> listed = platform::listFolder(folder);
  if (!listed) {
    out.failure = listed.error();
    return out;
  }
  std::vector<platform::FolderEntry>& entries = *listed;
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  Level level{folder, {}};
  for (platform::FolderEntry& entry : entries) {
    if (entry.hidden) continue;
    std::filesystem::path path = folder / std::filesystem::path(std::move(entry.name));
    if (entry.kind == platform::EntryKind::Folder) {
      level.subfolders.push_back(std::move(path));
    } else if (entry.kind == platform::EntryKind::File) {
      if (std::optional<SubtitleInput> input = subtitleInput(path)) {
        out.subtitles.push_back(path);
        if (!inTargetFormat(input->format, target_)) out.inputs.push_back(std::move(*input));
      }
    }
  }
  // Reversed so that back() is the first name, letting next() pop without shifting the vector.
  std::reverse(level.subfolders.begin(), level.subfolders.end());
  levels_.push_back(std::move(level));
  return out;
}

std::optional<WalkedFolder> FolderWalk::next() {
  for (;;) {
    WalkedFolder walked;
    if (!started_) {
      started_ = true;
      walked = visit(root_);
    } else {
      while (!levels_.empty() && levels_.back().subfolders.empty()) levels_.pop_back();
      if (levels_.empty()) return std::nullopt;
      const std::filesystem::path folder = std::move(levels_.back().subfolders.back());
      levels_.back().subfolders.pop_back();
      walked = visit(folder);
    }
    // Folders with no inputs and no failure are skipped by looping. A failed folder pushed no
    // Level, so nothing beneath it is visited.
    if (walked.failure || !walked.inputs.empty()) return walked;
  }
}

}  // namespace tav
