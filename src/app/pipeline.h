// The per-file pipeline around the conversion: read and decode the input, find the matching
// video (and its frame for ASS output), convert, and write each document under a free name. Safe to call from several threads at once for
// different inputs; shares only the read-only plan and the file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/conversion.h"
#include "video/video_match.h"

namespace tav {

// The outcome of one input: `message` is empty on success, else one of the Korean messages;
// `outputs` names the files written, in order.
struct FileResult {
  bool ok = false;
  std::u16string message;
  std::vector<std::filesystem::path> outputs;
};

// The largest input read: no real subtitle comes near it, and a larger file fails at once
// with a message that says it is too large (and the limit) instead of filling the memory.
inline constexpr uint64_t kMaxInputBytes = uint64_t(512) << 20;

// Converts one input. Never throws: every problem becomes a failed result.
FileResult convertFile(const std::filesystem::path& input, TargetFormat target, const DirectoryPlan& plan);

}  // namespace tav
