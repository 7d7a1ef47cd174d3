// Episode numbers of numbered series, worked out once per run from the input list, and the
// choice of the video that a subtitle belongs to. The plan is built in directory_plan.cpp,
// the matching that reads it lives in video_match.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// Path key (lower-cased weakly canonical path) -> episode number, only for files whose episode
// follows from sequence numbering ('Show 01', 'Show 02', ...). Built once per run before any
// conversion, read-only afterwards, shared by all workers.
using DirectoryPlan = std::map<std::u16string, int32_t>;

// The weakly canonical form of `path` (the path's own text when that fails), lower-cased
// (A-Z): two spellings of one file that differ in letter case or "." / ".." steps agree.
std::u16string pathKey(const std::filesystem::path& path);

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

// The episode number of a file: from its name, else from the plan, else -1.
int32_t episodeForPath(const std::filesystem::path& path, const DirectoryPlan& plan);

// How well a video's name fits a subtitle's: 1000 for equal stems (ignoring A-Z case), else
// +120/-80 for equal/different years, +180/-120 for equal/different episodes, +12 per shared
// distinct title word, and -30 when the subtitle has no year, no episode and shares no word.
int32_t scoreVideoMatch(const std::filesystem::path& subtitle, const std::filesystem::path& video,
                        const DirectoryPlan& plan);

// The video in the subtitle's folder that it belongs to, or an empty path: the only video of
// the folder, or the best-scoring one when it scores at least 24 and leads the runner-up by at
// least 12. The result is the subtitle's folder (as spelled) joined with the video's name.
// No match when the folder cannot be listed. Never throws.
std::filesystem::path findMatchingVideo(const std::filesystem::path& subtitle, const DirectoryPlan& plan);

}  // namespace tav
