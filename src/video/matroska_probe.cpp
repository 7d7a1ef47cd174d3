// The Matroska/WebM part of the header probe: EBML elements walked by their sizes.
#include <bit>
#include <optional>

#include "video/video_probe.h"

namespace tav {

namespace {

constexpr uint64_t kSegment = 0x18538067;
constexpr uint64_t kTracks = 0x1654AE6B;
constexpr uint64_t kTrackEntry = 0xAE;
constexpr uint64_t kTrackType = 0x83;
constexpr uint64_t kVideo = 0xE0;
constexpr uint64_t kPixelWidth = 0xB0;
constexpr uint64_t kPixelHeight = 0xBA;

// One element header as read inside an enclosing range that ends at `limit`.
struct Element {
  uint64_t id = 0;
  uint64_t size = 0;     // as declared
  uint64_t payload = 0;  // first byte after the header
  uint64_t end = 0;      // payload + size, held at `limit`; `limit` for an unknown size
  bool unknownSize = false;
  bool fits = false;     // a known size whose payload ends within the range
};

// Reads the element header at the cursor `position` and moves it to the payload.
std::optional<Element> readElement(ByteSource& source, uint64_t& position, uint64_t limit) {
  const std::optional<EbmlVint> id = readEbmlVint(source, position, limit, true);
  if (!id) return std::nullopt;
  const std::optional<EbmlVint> size = readEbmlVint(source, position, limit, false);
  if (!size) return std::nullopt;
  Element element;
  element.id = id->value;
  element.size = size->value;
  element.payload = position;
  // All value bits set means "unknown": 0x7F in one byte, 0x3FFF in two, and so on.
  element.unknownSize = element.size == (uint64_t(1) << (7 * size->length)) - 1;
  element.fits = !element.unknownSize && element.size <= limit - position;
  element.end = element.fits ? position + element.size : limit;
  return element;
}

// The PixelWidth and PixelHeight children of a Video element [start, end) over `frame`: a
// side the element does not give keeps its value there.
VideoFrame scanVideo(ByteSource& source, uint64_t start, uint64_t end, VideoFrame frame) {
  uint64_t position = start;
  while (position < end) {
    const std::optional<Element> child = readElement(source, position, end);
    if (!child) return frame;
    if (child->id == kPixelWidth || child->id == kPixelHeight) {
      if (child->fits && child->size <= 8) {
        uint8_t bytes[8];
        if (!source.seek(child->payload) || !source.read(bytes, size_t(child->size))) return frame;
        uint64_t value = 0;
        for (uint64_t i = 0; i < child->size; ++i) value = (value << 8) | bytes[i];
        // Kept in 32 bits; a value that reads as negative is rejected by the caller.
        (child->id == kPixelWidth ? frame.width : frame.height) = int32_t(uint32_t(value));
      } else if (!child->fits) {
        return frame;  // a size reaching past the Video element cannot be trusted for anything after it
      }
    } else if (child->unknownSize) {
      return frame;
    }
    position = child->end;
  }
  return frame;
}

// Scans the children of a Tracks element [start, end) for a video TrackEntry.
std::optional<VideoFrame> scanTracks(ByteSource& source, uint64_t start, uint64_t end) {
  uint64_t position = start;
  while (position < end) {
    const std::optional<Element> child = readElement(source, position, end);
    if (!child) return std::nullopt;
    if (child->id == kTrackEntry)
      if (std::optional<VideoFrame> frame = probeTrackEntry(source, child->payload, child->end)) return frame;
    if (child->unknownSize) return std::nullopt;  // nothing after it can be located
    position = child->end;
  }
  return std::nullopt;
}

}  // namespace

std::optional<EbmlVint> readEbmlVint(ByteSource& source, uint64_t& position, uint64_t end, bool idForm) {
  if (position >= end || !source.seek(position)) return std::nullopt;
  uint8_t bytes[8];
  if (!source.read(bytes, 1) || bytes[0] == 0) return std::nullopt;
  const int count = std::countl_zero(bytes[0]) + 1;
  if (uint64_t(count) > end - position) return std::nullopt;
  if (count > 1 && !source.read(bytes + 1, size_t(count - 1))) return std::nullopt;
  uint64_t result = idForm ? bytes[0] : (bytes[0] & (0xFFu >> count));
  for (int i = 1; i < count; ++i) result = (result << 8) | bytes[i];
  position += uint64_t(count);
  return EbmlVint{result, count};
}

std::optional<VideoFrame> probeTrackEntry(ByteSource& source, uint64_t start, uint64_t end) {
  VideoFrame frame;
  bool isVideo = false;
  uint64_t position = start;
  while (position < end) {
    const std::optional<Element> child = readElement(source, position, end);
    if (!child) break;
    if (child->id == kTrackType) {
      // Only the first payload byte counts; an empty TrackType says nothing.
      uint8_t type = 0;
      if (child->end > child->payload && source.seek(child->payload) && source.read(&type, 1)) isVideo = type == 1;
      if (child->unknownSize) break;
    } else if (child->id == kVideo) {
      frame = scanVideo(source, child->payload, child->end, frame);
    } else if (child->unknownSize) {
      break;
    }
    position = child->end;
  }
  if (!isVideo || frame.width <= 0 || frame.height <= 0) return std::nullopt;
  return frame;
}

std::optional<VideoFrame> probeMatroska(ByteSource& source, uint64_t start, uint64_t end, int segmentDepth) {
  uint64_t position = start;
  while (position < end) {
    const std::optional<Element> element = readElement(source, position, end);
    if (!element) return std::nullopt;
    if (element->id == kSegment && segmentDepth < kMatroskaMaxSegmentNesting) {
      if (std::optional<VideoFrame> frame = probeMatroska(source, element->payload, element->end, segmentDepth + 1))
        return frame;
    } else if (element->id == kTracks) {
      if (std::optional<VideoFrame> frame = scanTracks(source, element->payload, element->end)) return frame;
    } else if (element->unknownSize) {
      return std::nullopt;  // its end is unknown, so nothing after it can be found
    }
    position = element->end;
  }
  return std::nullopt;
}

}  // namespace tav
