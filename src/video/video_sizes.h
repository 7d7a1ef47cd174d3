// The frame sizes of the videos of one run, each video probed at most once, however many
// subtitles match it: a crafted video that makes every probe run to its bound costs that
// bound once per run, not once per subtitle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace tav {

// Safe from several threads; one that asks for a video being probed waits for that probe.
class VideoSizes {
 public:
  // probeVideoSize, remembered per path (as spelled).
  bool probe(const std::filesystem::path& video, int32_t& width, int32_t& height);

 private:
  struct Entry {
    std::once_flag once;
    bool found = false;
    int32_t width = 0, height = 0;
  };
  std::mutex mutex_;
  std::map<std::filesystem::path, std::unique_ptr<Entry>> entries_;
};

}  // namespace tav
