// The whole-buffer reads and writes, built on the single system calls of posix.cpp and
// win32.cpp: a read or write may move fewer bytes than asked without failing.
#include <algorithm>
#include <cstdint>

#include "platform/platform.h"

namespace tav::platform {

Result<void> InputFile::readExactly(char* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    const Result<size_t> got = read(buffer + done, count - done);
    if (!got) return got.error();
    if (*got == 0) return Error{ErrorKind::Read, 0};
    done += *got;
  }
  return {};
}

Result<std::string> InputFile::readAll(size_t limit) {
  const size_t overLimit = limit < SIZE_MAX ? limit + 1 : SIZE_MAX;
  // One byte more than the known size shows at once whether the file grew meanwhile.
  const Result<uint64_t> known = size();
  const size_t first = known ? size_t(std::min<uint64_t>(*known, limit)) + 1 : 4096;
  std::string bytes;
  bytes.resize(std::min(first, overLimit));
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > limit) return Error{ErrorKind::TooLarge, 0};
      bytes.resize(std::min<size_t>(std::max<size_t>(bytes.size(), 2048) * 2, overLimit));
    }
    const Result<size_t> got = read(bytes.data() + filled, bytes.size() - filled);
    if (!got) return got.error();
    if (*got == 0) break;
    filled += *got;
  }
  bytes.resize(filled);
  return bytes;
}

Result<void> OutputFile::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const Result<size_t> written = write(bytes.data(), bytes.size());
    if (!written) return written.error();
    if (*written == 0) return Error{ErrorKind::Write, 0};
    bytes.remove_prefix(*written);
  }
  return {};
}

}  // namespace tav::platform
