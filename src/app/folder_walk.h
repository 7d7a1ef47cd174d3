// The subtitle files beneath a folder, handed out one folder at a time, so that the first
// files convert while the rest of the tree is still unread and no list of the whole tree is
// ever held.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/result.h"
#include "text/formats.h"

namespace tav {

// One folder of a walk: the files to convert in it, or why it could not be listed.
struct WalkedFolder {
  std::filesystem::path folder;
  // Its subtitle files not in the target format (those are what a walk writes), by name.
  InputList inputs;
  // Every subtitle file of the folder, for the folder's episode plan.
  std::vector<std::filesystem::path> subtitles;
  std::optional<Error> failure;  // the listing failed; nothing beneath it is walked
};

// A depth-first walk of `root`: a folder's files first, then its subfolders, each level sorted
// by name, so that runs are reproducible. Links are never followed (no loops), and hidden
// entries (Linux: a leading "."; Windows: the hidden attribute) are neither files nor entered.
// `root` itself is listed even when it is hidden or reached through a link. Holds the listing
// of the current folder and the subfolders still to visit of each folder above it.
class FolderWalk {
 public:
  FolderWalk(std::filesystem::path root, SubtitleFormat target);

  // The next folder with files to convert or with a failure; nothing when the walk is over.
  std::optional<WalkedFolder> next();

 private:
  struct Level {
    std::filesystem::path folder;
    std::vector<std::filesystem::path> subfolders;  // still to visit, the last one first
  };
  WalkedFolder visit(const std::filesystem::path& folder);

  std::filesystem::path root_;
  const SubtitleFormat target_;
  bool started_ = false;
  std::vector<Level> levels_;
};

// `path` without a trailing separator ("films/" -> "films"), so that its name is its last
// folder's; a root ("/") stays as it is.
std::filesystem::path withoutTrailingSeparator(std::filesystem::path path);

}  // namespace tav
