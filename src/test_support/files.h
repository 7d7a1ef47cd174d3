// The tests' one way to read a file whole and to write one.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tav::test {

// The file's bytes; empty when it cannot be read.
inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates (or replaces) `file` holding `bytes`; its folder must exist.
inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace tav::test
