/*
 * Implements the two byte sources: the file source succeeds only when the platform file reads
 * every byte asked for, and the memory source checks its own bounds.
 */
#include "video/byte_source.h"

#include <cstring>

namespace tav {

bool FileByteSource::read(uint8_t* buffer, size_t count) {
  return file_.readExactly(reinterpret_cast<char*>(buffer), count).has_value();
}

bool MemoryByteSource::seek(uint64_t offset) {
  position_ = offset;
  return true;
}

bool MemoryByteSource::read(uint8_t* buffer, size_t count) {
  // position_ is tested first so that bytes_.size() - position_ cannot wrap, and comparing count
  // with the remainder avoids overflowing position_ + count.
  if (position_ > bytes_.size() || count > bytes_.size() - position_) return false;
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return true;
}

}  // namespace tav
