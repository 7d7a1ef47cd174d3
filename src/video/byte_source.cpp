#include "video/byte_source.h"

#include <cstring>

namespace tav {

bool FileByteSource::read(uint8_t* buffer, size_t count) {
  // A file read may return fewer bytes than asked without being at the end.
  size_t done = 0;
  while (done < count) {
    size_t got = 0;
    if (!file_.read(reinterpret_cast<char*>(buffer) + done, count - done, got) || got == 0) return false;
    done += got;
  }
  return true;
}

bool MemoryByteSource::seek(uint64_t offset) {
  position_ = offset;
  return true;
}

bool MemoryByteSource::read(uint8_t* buffer, size_t count) {
  if (position_ > bytes_.size() || count > bytes_.size() - position_) return false;
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return true;
}

}  // namespace tav
