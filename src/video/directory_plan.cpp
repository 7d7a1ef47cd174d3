#include "video/directory_plan.h"

namespace tav {

DirectoryPlan buildDirectoryPlan(const std::vector<std::filesystem::path>&) { return {}; }

std::filesystem::path findMatchingVideo(const std::filesystem::path&, const DirectoryPlan&) { return {}; }

}  // namespace tav
