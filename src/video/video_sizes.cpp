#include "video/video_sizes.h"

#include "video/video_probe.h"

namespace tav {

bool VideoSizes::probe(const std::filesystem::path& video, int32_t& width, int32_t& height) {
  Entry* entry;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<Entry>& slot = entries_[video];
    if (!slot) slot = std::make_unique<Entry>();
    entry = slot.get();  // entries are never removed while the run lasts
  }
  std::call_once(entry->once, [&] { entry->found = probeVideoSize(video, entry->width, entry->height); });
  if (!entry->found) return false;
  width = entry->width;
  height = entry->height;
  return true;
}

}  // namespace tav
