// The MP4 and Matroska header probes on arbitrary bytes, read from memory.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "video/video_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (tav::VideoContainer container : {tav::VideoContainer::Mp4, tav::VideoContainer::Matroska}) {
    tav::MemoryByteSource source(bytes);
    // A frame found has both sides above zero.
    const std::optional<tav::VideoFrame> frame = tav::probeVideoBytes(source, size, container);
    if (frame && (frame->width <= 0 || frame->height <= 0)) std::abort();
  }
  return 0;
}
