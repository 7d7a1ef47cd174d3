// The one scratch folder of the tests: a fresh folder under the system's temporary folder,
// removed with everything in it at scope exit.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "test_support/files.h"

namespace tav::test {

class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = std::filesystem::temp_directory_path() /
              ("tavrinel-" + std::string(info ? info->name() : "test") + "-" + std::to_string(random()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
      std::error_code error;
      if (std::filesystem::create_directories(path_, error)) return;
    }
    ADD_FAILURE() << "no scratch folder could be created";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // A test may have taken the owner's rights away to provoke a failure.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
#ifdef _WIN32
    // remove_all gives up below MAX_PATH; entries go one by one, deepest first, under their
    // long form.
    std::vector<std::filesystem::path> entries;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         !ignored && it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      entries.push_back(it->path());
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
      std::filesystem::remove(
          platform::pathFromText(u"\\\\?\\" + platform::pathText(std::filesystem::absolute(*entry))), ignored);
#endif
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Creates (or replaces) a file holding `bytes`, creating its folders.
  std::filesystem::path write(const std::string& name, const std::string& bytes = {}) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    writeBytes(file, bytes);
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tav::test
