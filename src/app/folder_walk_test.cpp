#include "app/folder_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/scratch_folder.h"

namespace tav {
namespace {

// The whole walk as lines: "folder: input input" (names relative to the root), or
// "folder: failed".
std::vector<std::string> walkLines(const std::filesystem::path& root, SubtitleFormat target) {
  std::vector<std::string> lines;
  FolderWalk walk(root, target);
  while (std::optional<WalkedFolder> walked = walk.next()) {
    std::string line = walked->folder.lexically_relative(root).generic_string() + ":";
    if (walked->failure) line += " failed";
    for (const SubtitleInput& input : walked->inputs) line += " " + input.path.filename().string();
    lines.push_back(line);
  }
  return lines;
}

TEST(FolderWalk, FilesFirstThenSubfoldersEachSortedByName) {
  test::ScratchFolder scratch;
  for (const char* name : {"b.srt", "a.smi", "notes.txt", "movie.mkv", "Z/z.ass", "m/2.vtt", "m/1.sami", "m/deep/x.ssa",
                           "empty/readme.txt"})
    scratch.write(name, "x");
  EXPECT_EQ(walkLines(scratch.path(), SubtitleFormat::Vtt),
            (std::vector<std::string>{".: a.smi b.srt", "Z: z.ass", "m: 1.sami", "m/deep: x.ssa"}));
}

// A folder run writes the target format: files already in it are never its inputs, so that
// neither this run's outputs nor the last run's are converted again.
TEST(FolderWalk, FilesInTheTargetFormatAreNotInputs) {
  test::ScratchFolder scratch;
  for (const char* name : {"movie.smi", "movie.ko.srt", "old.ssa", "old.ass"}) scratch.write(name, "x");
  EXPECT_EQ(walkLines(scratch.path(), SubtitleFormat::Srt), (std::vector<std::string>{".: movie.smi old.ass old.ssa"}));
  EXPECT_EQ(walkLines(scratch.path(), SubtitleFormat::Ass),
            (std::vector<std::string>{".: movie.ko.srt movie.smi old.ssa"}));
}

TEST(FolderWalk, HiddenEntriesAreNeitherReadNorEntered) {
  test::ScratchFolder scratch;
  for (const char* name : {".hidden/a.srt", ".b.srt", "._c.smi", "shown/d.srt", "shown/.trash/e.srt"})
    scratch.write(name, "x");
  EXPECT_EQ(walkLines(scratch.path(), SubtitleFormat::Vtt), (std::vector<std::string>{"shown: d.srt"}));
}

#ifndef _WIN32
TEST(FolderWalk, LinksAreNotFollowed) {
  test::ScratchFolder scratch;
  scratch.write("a/a.srt", "x");
  std::filesystem::create_directory_symlink(scratch.path(), scratch / "a/loop");
  std::filesystem::create_symlink(scratch / "a/a.srt", scratch / "a/link.srt");
  EXPECT_EQ(walkLines(scratch.path(), SubtitleFormat::Vtt), (std::vector<std::string>{"a: a.srt"}));
  // A root reached through a link is walked: the user named it.
  EXPECT_EQ(walkLines(scratch / "a/loop", SubtitleFormat::Vtt), (std::vector<std::string>{"a: a.srt"}));
}
#endif

TEST(FolderWalk, AFolderThatCannotBeListedIsReportedAndTheWalkGoesOn) {
  test::ScratchFolder scratch;
  scratch.write("a.srt", "x");
  scratch.write("b/b.srt", "x");
  EXPECT_EQ(walkLines(scratch / "missing", SubtitleFormat::Vtt), (std::vector<std::string>{".: failed"}));
  // A folder that vanishes between its parent's listing and its own.
  FolderWalk walk(scratch.path(), SubtitleFormat::Vtt);
  ASSERT_TRUE(walk.next());
  std::filesystem::remove_all(scratch / "b");
  std::optional<WalkedFolder> gone = walk.next();
  ASSERT_TRUE(gone && gone->failure);
  EXPECT_EQ(gone->folder, scratch / "b");
  EXPECT_FALSE(walk.next());
}

TEST(FolderWalk, TrailingSeparatorsAreDropped) {
  EXPECT_EQ(withoutTrailingSeparator("films/"), std::filesystem::path("films"));
  EXPECT_EQ(withoutTrailingSeparator("films//"), std::filesystem::path("films"));
  EXPECT_EQ(withoutTrailingSeparator("films"), std::filesystem::path("films"));
  EXPECT_EQ(withoutTrailingSeparator("/"), std::filesystem::path("/"));
}

}  // namespace
}  // namespace tav
