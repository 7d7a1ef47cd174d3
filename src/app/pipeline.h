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
// with the read message instead of filling the memory.
inline constexpr uint64_t kMaxInputBytes = uint64_t(512) << 20;

// Converts one input. Never throws: every problem becomes a failed result. With `dual`, an input
// with two languages also gives the document holding both (see convertText).
FileResult convertFile(const std::filesystem::path& input, TargetFormat target, const DirectoryPlan& plan,
                       bool dual = false);

// The output path: the folder of the input, the base name, the language segment (unless
// empty or "und") and the target extension.
std::filesystem::path outputPathFor(const std::filesystem::path& input, const std::u16string& baseName,
                                    const std::string& language, const std::u16string& extension);

// The stem of the matched video, or of the input, without language segments.
std::u16string outputBaseName(const std::filesystem::path& input, const std::filesystem::path& video);

}  // namespace tav
