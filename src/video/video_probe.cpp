#include "video/video_probe.h"

#include <array>
#include <cstring>

#include "platform/platform.h"
#include "text/strings.h"

namespace tav {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t bigEndian64(const uint8_t* p) { return (uint64_t(bigEndian32(p)) << 32) | bigEndian32(p + 4); }

bool readAt(ByteSource& source, uint64_t offset, uint8_t* buffer, size_t count) {
  return source.seek(offset) && source.read(buffer, count);
}

bool isMp4Container(const uint8_t* type) {
  static constexpr std::array<const char*, 5> kContainers = {"moov", "trak", "mdia", "minf", "stbl"};
  for (const char* name : kContainers)
    if (std::memcmp(type, name, 4) == 0) return true;
  return false;
}

// The size in a track header payload [payload, end): version 1 has 64-bit times, so the
// 16.16 fixed-point width and height sit at 88 instead of 76. Only the integer parts count.
// Reads stay inside the box, so a short box never takes its size from the next one.
std::optional<VideoFrame> readTrackHeaderSize(ByteSource& source, uint64_t payload, uint64_t end) {
  uint8_t version = 0;
  if (end - payload < 1 || !readAt(source, payload, &version, 1)) return std::nullopt;
  const uint64_t offset = version == 1 ? 88 : 76;
  uint8_t size[8];
  if (end - payload < offset + 8 || !readAt(source, payload + offset, size, 8)) return std::nullopt;
  const uint32_t w = bigEndian32(size) >> 16, h = bigEndian32(size + 4) >> 16;
  if (w == 0 || h == 0) return std::nullopt;
  return VideoFrame{int32_t(w), int32_t(h)};
}

// Passes reads on until the budget is spent, then fails every further one.
class BudgetedByteSource final : public ByteSource {
 public:
  explicit BudgetedByteSource(ByteSource& source) : source_(source) {}
  bool seek(uint64_t offset) override { return source_.seek(offset); }
  bool read(uint8_t* buffer, size_t count) override {
    if (reads_ >= kProbeMaxReads || count > kProbeMaxBytes - bytes_) return false;
    ++reads_;
    bytes_ += count;
    return source_.read(buffer, count);
  }

 private:
  ByteSource& source_;
  uint64_t reads_ = 0, bytes_ = 0;
};

}  // namespace

VideoContainer videoContainerFor(std::u16string_view extension) {
  const std::u16string lowered = lowerCase(extension);
  if (lowered == u".mp4" || lowered == u".mov" || lowered == u".m4v") return VideoContainer::Mp4;
  if (lowered == u".mkv" || lowered == u".webm") return VideoContainer::Matroska;
  return VideoContainer::None;
}

std::optional<VideoFrame> probeMp4Boxes(ByteSource& source, uint64_t start, uint64_t end, int depth) {
  if (depth > kMp4MaxDepth) return std::nullopt;
  uint64_t position = start;
  while (position <= end && end - position >= 8) {
    uint8_t header[16];
    if (!readAt(source, position, header, 8)) return std::nullopt;
    uint64_t size = bigEndian32(header);
    uint64_t headerLength = 8;
    if (size == 1) {
      if (!source.read(header + 8, 8)) return std::nullopt;
      size = bigEndian64(header + 8);
      headerLength = 16;
    } else if (size == 0) {
      size = end - position;  // runs to the end of the enclosing range
    }
    if (size < headerLength || size > end - position) return std::nullopt;
    const uint64_t payload = position + headerLength, boxEnd = position + size;
    const uint8_t* type = header + 4;
    if (isMp4Container(type)) {
      if (std::optional<VideoFrame> frame = probeMp4Boxes(source, payload, boxEnd, depth + 1)) return frame;
    } else if (std::memcmp(type, "tkhd", 4) == 0) {
      // A track header without a size (audio, text) or unreadable passes on to the next box.
      if (std::optional<VideoFrame> frame = readTrackHeaderSize(source, payload, boxEnd)) return frame;
    }
    position = boxEnd;
  }
  return std::nullopt;
}

std::optional<VideoFrame> probeVideoBytes(ByteSource& source, uint64_t size, VideoContainer container) {
  if (size == 0) return std::nullopt;
  BudgetedByteSource budgeted(source);
  switch (container) {
    case VideoContainer::Mp4: return probeMp4Boxes(budgeted, 0, size, 0);
    case VideoContainer::Matroska: return probeMatroska(budgeted, 0, size);
    default: return std::nullopt;
  }
}

std::optional<VideoFrame> probeVideoSize(const std::filesystem::path& video) {
  const VideoContainer container = videoContainerFor(platform::pathText(video.extension()));
  if (container == VideoContainer::None) return std::nullopt;
  platform::InputFile file;
  if (!file.open(video)) return std::nullopt;
  const Result<uint64_t> size = file.size();
  if (!size || *size == 0) return std::nullopt;
  FileByteSource source(file);
  return probeVideoBytes(source, *size, container);
}

}  // namespace tav
