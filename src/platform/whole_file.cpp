// The whole-buffer reads and writes, built on the single system calls of posix.cpp and
// win32.cpp: a read or write may move fewer bytes than asked without failing.
#include <algorithm>
#include <cstdint>

#include "platform/platform.h"

namespace tav::platform {

bool InputFile::readExactly(char* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    size_t got = 0;
    if (!read(buffer + done, count - done, got) || got == 0) return false;
    done += got;
  }
  return true;
}

bool InputFile::readAll(std::string& bytes, size_t limit) {
  const size_t overLimit = limit < SIZE_MAX ? limit + 1 : SIZE_MAX;
  // One byte more than the known size shows at once whether the file grew meanwhile.
  int64_t known = 0;
  const size_t first = size(known) && known >= 0 ? size_t(std::min<uint64_t>(uint64_t(known), limit)) + 1 : 4096;
  bytes.resize(std::min(first, overLimit));
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > limit) return false;
      bytes.resize(std::min<size_t>(std::max<size_t>(bytes.size(), 2048) * 2, overLimit));
    }
    size_t got = 0;
    if (!read(bytes.data() + filled, bytes.size() - filled, got)) {
      bytes.resize(filled);
      return false;
    }
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return true;
}

bool OutputFile::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    size_t written = 0;
    if (!write(bytes.data(), bytes.size(), written) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace tav::platform
