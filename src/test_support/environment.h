// The process state a test may change for its scope and gets back at scope exit: an
// environment variable, the temporary folder (TMPDIR on Linux; TMP and TEMP, which
// GetTempPathW reads, on Windows) and the working folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "test_support/scratch_folder.h"

namespace tav::test {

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

// A fresh folder used as the temporary folder; removed with everything in it at scope exit.
class ScratchTmpDir {
 public:
  ScratchTmpDir() : tmpdir_("TMPDIR", root().string()), tmp_("TMP", root().string()), temp_("TEMP", root().string()) {}
  const std::filesystem::path& root() const { return folder_.path(); }

 private:
  ScratchFolder folder_;
  ScopedEnv tmpdir_, tmp_, temp_;
};

// Runs a block with another working folder and restores the old one.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path old_;
};

}  // namespace tav::test
