/*
 * Checks that a temporary file lands in an owner-only folder directly under a scratch TMPDIR, and
 * that the UTF-16LE bytes carry no byte order mark.
 */
#include "app/temp_files.h"

#include <gtest/gtest.h>

#include "test_support/environment.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using test::ScratchTmpDir;

TEST(TempFiles, TempFilePathIsInThePrivateFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: the private tavrinel-<uid> folder is Linux's";
#endif
  ScratchTmpDir tmp;
  const fs::path file = tempFilePath(u"Brellix_queue.txt");
  ASSERT_FALSE(file.empty());
  // One folder between the file and the scratch root: the private folder is made inside TMPDIR.
  EXPECT_EQ(file.parent_path().parent_path(), tmp.root());
  EXPECT_EQ(file.filename(), fs::path("Brellix_queue.txt"));
  // The private folder must grant all rights to the owner and none to group or others.
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(TempFiles, Utf16LeBytesHaveNoMark) {
  // The length is given because the expected bytes hold NULs: 61 00, 00 AC, 0A 00, with nothing in
  // front.
  EXPECT_EQ(utf16LeBytes(u"a\uac00\n"), std::string("a\0\x00\xac\n\0", 6));
  EXPECT_EQ(utf16LeBytes(u""), "");
}

}  // namespace
}  // namespace tav
