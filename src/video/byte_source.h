// Random access to the bytes of a video, as the header probes read them: seek to an absolute
// offset, then read exactly N bytes. The program reads files; tests and fuzz targets hand the
// probes memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace tav {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Moves to `offset` bytes from the start. False when the position cannot be set.
  virtual bool seek(uint64_t offset) = 0;
  // Reads exactly `count` bytes at the current position and moves past them; a shorter read
  // is a failure (what the buffer then holds is of no use).
  virtual bool read(uint8_t* buffer, size_t count) = 0;
};

// Reads an open file; the file must outlive the source.
class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(platform::InputFile& file) : file_(file) {}
  bool seek(uint64_t offset) override { return file_.seek(offset).has_value(); }
  bool read(uint8_t* buffer, size_t count) override;

 private:
  platform::InputFile& file_;
};

// Reads a block of memory; the bytes must outlive the source. Seeking past the end succeeds,
// reading there fails, as with a file.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
  bool seek(uint64_t offset) override;
  bool read(uint8_t* buffer, size_t count) override;

 private:
  std::string_view bytes_;
  uint64_t position_ = 0;
};

}  // namespace tav
