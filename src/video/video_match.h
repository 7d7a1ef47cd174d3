// The choice of the video that a subtitle belongs to, by name, with the run's directory plan.
#pragma once

#include <cstdint>
#include <filesystem>

#include "video/directory_plan.h"
#include "video/video_index.h"

namespace tav {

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
