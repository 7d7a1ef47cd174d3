#include "video/folder_files.h"

#include <gtest/gtest.h>

#include "test_support/scratch_folder.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

bool isSrt(const fs::path& name) { return name.extension() == ".srt"; }

// Only the wanted regular files come back, in any listing order; folders and other names
// are passed over.
TEST(ListWantedFiles, WantedRegularFilesOnly) {
  test::ScratchFolder folder;
  folder.write("a.srt");
  folder.write("b.txt");
  fs::create_directory(folder / "sub.srt");
  const Result<std::vector<FolderFile>> listed = listWantedFiles(folder.path(), isSrt);
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ((*listed)[0].path, folder / "a.srt");
  EXPECT_FALSE((*listed)[0].isLink);
}

// A folder that cannot be listed gives no list at all, with the system's code.
TEST(ListWantedFiles, MissingFolderFailsWithTheSystemsCode) {
  test::ScratchFolder folder;
  const Result<std::vector<FolderFile>> listed = listWantedFiles(folder / "missing", isSrt);
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error().kind, ErrorKind::Open);
  EXPECT_NE(listed.error().code, 0);
}

}  // namespace
}  // namespace tav
