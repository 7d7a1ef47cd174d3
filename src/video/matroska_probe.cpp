// The Matroska/WebM part of the header probe: EBML elements walked by their sizes.
#include <bit>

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

bool readElement(ByteSource& source, uint64_t& position, uint64_t limit, Element& element) {
  int idLength = 0, sizeLength = 0;
  if (!readEbmlVint(source, position, limit, true, element.id, idLength)) return false;
  if (!readEbmlVint(source, position, limit, false, element.size, sizeLength)) return false;
  element.payload = position;
  // All value bits set means "unknown": 0x7F in one byte, 0x3FFF in two, and so on.
  element.unknownSize = element.size == (uint64_t(1) << (7 * sizeLength)) - 1;
  element.fits = !element.unknownSize && element.size <= limit - position;
  element.end = element.fits ? position + element.size : limit;
  return true;
}

// Reads the PixelWidth and PixelHeight children of a Video element [start, end).
void scanVideo(ByteSource& source, uint64_t start, uint64_t end, int32_t& width, int32_t& height) {
  uint64_t position = start;
  while (position < end) {
    Element child;
    if (!readElement(source, position, end, child)) return;
    if (child.id == kPixelWidth || child.id == kPixelHeight) {
      if (child.fits && child.size <= 8) {
        uint8_t bytes[8];
        if (!source.seek(child.payload) || !source.read(bytes, size_t(child.size))) return;
        uint64_t value = 0;
        for (uint64_t i = 0; i < child.size; ++i) value = (value << 8) | bytes[i];
        // Kept in 32 bits; a value that reads as negative is rejected by the caller.
        (child.id == kPixelWidth ? width : height) = int32_t(uint32_t(value));
      } else if (!child.fits) {
        return;  // a size reaching past the Video element cannot be trusted for anything after it
      }
    } else if (child.unknownSize) {
      return;
    }
    position = child.end;
  }
}

// Scans the children of a Tracks element [start, end) for a video TrackEntry.
bool scanTracks(ByteSource& source, uint64_t start, uint64_t end, int32_t& width, int32_t& height) {
  uint64_t position = start;
  while (position < end) {
    Element child;
    if (!readElement(source, position, end, child)) return false;
    if (child.id == kTrackEntry && probeTrackEntry(source, child.payload, child.end, width, height)) return true;
    if (child.unknownSize) return false;  // nothing after it can be located
    position = child.end;
  }
  return false;
}

}  // namespace

bool readEbmlVint(ByteSource& source, uint64_t& position, uint64_t end, bool idForm, uint64_t& value, int& length) {
  if (position >= end || !source.seek(position)) return false;
  uint8_t bytes[8];
  if (!source.read(bytes, 1) || bytes[0] == 0) return false;
  const int count = std::countl_zero(bytes[0]) + 1;
  if (uint64_t(count) > end - position) return false;
  if (count > 1 && !source.read(bytes + 1, size_t(count - 1))) return false;
  uint64_t result = idForm ? bytes[0] : (bytes[0] & (0xFFu >> count));
  for (int i = 1; i < count; ++i) result = (result << 8) | bytes[i];
  value = result;
  length = count;
  position += uint64_t(count);
  return true;
}

bool probeTrackEntry(ByteSource& source, uint64_t start, uint64_t end, int32_t& width, int32_t& height) {
  int32_t entryWidth = 0, entryHeight = 0;
  bool isVideo = false;
  uint64_t position = start;
  while (position < end) {
    Element child;
    if (!readElement(source, position, end, child)) break;
    if (child.id == kTrackType) {
      // Only the first payload byte counts; an empty TrackType says nothing.
      uint8_t type = 0;
      if (child.end > child.payload && source.seek(child.payload) && source.read(&type, 1)) isVideo = type == 1;
      if (child.unknownSize) break;
    } else if (child.id == kVideo) {
      scanVideo(source, child.payload, child.end, entryWidth, entryHeight);
    } else if (child.unknownSize) {
      break;
    }
    position = child.end;
  }
  if (!isVideo || entryWidth <= 0 || entryHeight <= 0) return false;
  width = entryWidth;
  height = entryHeight;
  return true;
}

bool probeMatroska(ByteSource& source, uint64_t start, uint64_t end, int32_t& width, int32_t& height,
                   int segmentDepth) {
  uint64_t position = start;
  while (position < end) {
    Element element;
    if (!readElement(source, position, end, element)) return false;
    if (element.id == kSegment && segmentDepth < kMatroskaMaxSegmentNesting) {
      if (probeMatroska(source, element.payload, element.end, width, height, segmentDepth + 1)) return true;
    } else if (element.id == kTracks) {
      if (scanTracks(source, element.payload, element.end, width, height)) return true;
    } else if (element.unknownSize) {
      return false;  // its end is unknown, so nothing after it can be found
    }
    position = element.end;
  }
  return false;
}

}  // namespace tav
