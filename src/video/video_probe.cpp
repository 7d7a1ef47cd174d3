#include "video/video_probe.h"

namespace tav {

bool probeVideoSize(const std::filesystem::path&, int32_t&, int32_t&) { return false; }

}  // namespace tav
