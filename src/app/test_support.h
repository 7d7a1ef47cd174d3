// Test helpers: environment variables restored on scope exit, and a private temporary folder
// per test (TMPDIR on Linux; TMP and TEMP, which GetTempPathW reads, on Windows).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/scratch_folder_test_support.h"

namespace tav::testing {

// Sets (or, with nothing, unsets) one variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    set(name, value);
  }
  ~ScopedEnv() { set(name_.c_str(), old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  static void set(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name, value ? value->c_str() : "");  // an empty value removes the variable
#else
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
#endif
  }
  std::string name_;
  std::optional<std::string> old_;
};

// A fresh folder used as TMPDIR; removed with everything in it at scope exit.
class ScratchTmpDir {
 public:
  ScratchTmpDir() : tmpdir_("TMPDIR", root().string()), tmp_("TMP", root().string()), temp_("TEMP", root().string()) {}
  const std::filesystem::path& root() const { return folder_.path(); }

 private:
  testing_support::ScratchFolder folder_;
  ScopedEnv tmpdir_, tmp_, temp_;
};

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

}  // namespace tav::testing
