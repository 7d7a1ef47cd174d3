// Episode numbers of numbered series, worked out once per run from the input list (the
// matching that reads the plan is in video_match.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "video/folder_files.h"
#include "video/video_index.h"

namespace tav {

// Path key (lower-cased weakly canonical path) -> episode number, only for files whose episode
// follows from sequence numbering ('Show 01', 'Show 02', ...). Built once per run before any
// conversion, read-only afterwards, shared by all workers.
struct DirectoryPlan : std::map<std::u16string, int32_t> {
  using std::map<std::u16string, int32_t>::map;
  // The videos of each folder of the inputs (keyed by folderOf), in listing order, from the
  // one listing the plan made: matching reads them instead of listing the folder once per
  // input. A folder that could not be listed is absent.
  std::map<std::filesystem::path, std::vector<FolderFile>> folderVideos;
  // For each folder of folderVideos with two videos or more, the same videos (in the same
  // order) indexed for matching, their episodes read from the plan.
  std::map<std::filesystem::path, VideoIndex> folderIndexes;
};

// True for ".mp4", ".mkv", ".avi", ".mov", ".wmv", ".m4v", ".ts", ".m2ts", ".webm", ".mpg",
// ".mpeg" in any letter case (dot included).
bool isVideoExtension(std::u16string_view extension);

// The folder a path lives in: its parent, or the current folder "." for a bare file name.
std::filesystem::path folderOf(const std::filesystem::path& path);

// Episodes by sequence for the files of one folder: the first number position at which the
// files' numbers run without gap or repeat gives each file (by key) its number there. Empty
// with fewer than two files, unequal number counts, or no such position.
DirectoryPlan sequenceEpisodes(const std::vector<std::filesystem::path>& files);

// The plan of a run: for each folder of the inputs, the sequence episodes of its videos, and
// of its subtitle files when the inputs hold as many subtitles of that folder as it has (the
// whole series was selected). Folders that cannot be listed contribute nothing. Never throws.
DirectoryPlan buildDirectoryPlan(const std::vector<std::filesystem::path>& inputs);

}  // namespace tav
