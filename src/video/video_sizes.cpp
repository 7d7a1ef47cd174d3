#include "video/video_sizes.h"

namespace tav {

std::optional<VideoFrame> VideoSizes::probe(const std::filesystem::path& video) {
  Entry* entry;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<Entry>& slot = entries_[video];
    if (!slot) slot = std::make_unique<Entry>();
    entry = slot.get();  // entries are never removed while the run lasts
  }
  std::call_once(entry->once, [&] { entry->frame = probeVideoSize(video); });
  return entry->frame;
}

}  // namespace tav
