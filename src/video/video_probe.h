// Frame size of MP4/QuickTime and Matroska/WebM videos, read from their headers only.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tav {

// True when a frame size was found; then both out-parameters are written. Never throws.
bool probeVideoSize(const std::filesystem::path& video, int32_t& width, int32_t& height);

}  // namespace tav
