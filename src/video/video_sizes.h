// The frame sizes of the videos of one run, each video probed at most once, however many
// subtitles match it: a crafted video that makes every probe run to its bound costs that
// bound once per run, not once per subtitle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "video/video_probe.h"

namespace tav {

// Safe from several threads; one that asks for a video being probed waits for that probe.
class VideoSizes {
 public:
  // probeVideoSize, remembered per path (as spelled).
  std::optional<VideoFrame> probe(const std::filesystem::path& video);

 private:
  struct Entry {
    std::once_flag once;
    std::optional<VideoFrame> frame;
  };
  std::mutex mutex_;
  std::map<std::filesystem::path, std::unique_ptr<Entry>> entries_;
};

}  // namespace tav
