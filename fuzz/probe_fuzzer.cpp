// The MP4 and Matroska header probes on arbitrary bytes, read from memory.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "video/video_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (tav::VideoContainer container : {tav::VideoContainer::Mp4, tav::VideoContainer::Matroska}) {
    tav::MemoryByteSource source(bytes);
    int32_t width = 0, height = 0;
    if (tav::probeVideoBytes(source, size, container, width, height) && (width == 0 || height == 0)) std::abort();
  }
  return 0;
}
