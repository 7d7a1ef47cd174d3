// Episode numbers of numbered series, worked out once per run from the input list, and the
// choice of the video that a subtitle belongs to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tav {

// Path key (lower-cased weakly canonical path) -> episode number. Built once per run before
// any conversion, read-only afterwards, shared by all workers.
using DirectoryPlan = std::map<std::u16string, int32_t>;

DirectoryPlan buildDirectoryPlan(const std::vector<std::filesystem::path>& inputs);

// The video in the subtitle's folder that it belongs to, or an empty path. Never throws.
std::filesystem::path findMatchingVideo(const std::filesystem::path& subtitle, const DirectoryPlan& plan);

}  // namespace tav
