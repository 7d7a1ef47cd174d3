#include "app/free_names.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "app/output_files.h"
#include "platform/platform.h"
#include "test_support/scratch_folder.h"
#include "test_support/files.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

using test::readBytes;

void touch(const fs::path& p) { test::writeBytes(p, "x"); }

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(FreeNames, NumbersFollowWhatTheFolderHoldsAndWhatTheRunWrote) {
  ScratchFolder dir;
  touch(dir.path() / "movie.ko.srt");
  touch(dir.path() / "movie.ko (2).srt");
  FreeNames names;
  std::vector<std::string> got;
  for (int i = 0; i < 3; ++i) {
    const Result<fs::path> saved = names.save(dir.path() / "movie.ko.srt", "x");
    ASSERT_TRUE(saved.has_value());
    got.push_back(saved->filename().string());
  }
  EXPECT_EQ(got, (std::vector<std::string>{"movie.ko (1).srt", "movie.ko (3).srt", "movie.ko (4).srt"}));
  EXPECT_EQ(readBytes(dir.path() / "movie.ko (3).srt"), "\xEF\xBB\xBFx");
}

// A file made after the run listed the folder is never replaced: the move refuses the name,
// and the next number is used.
TEST(FreeNames, NameTakenAfterTheListingIsSkipped) {
  ScratchFolder dir;
  FreeNames names;
  ASSERT_TRUE(names.save(dir.path() / "a.srt", "one").has_value());
  touch(dir.path() / "a (1).srt");
  const Result<fs::path> saved = names.save(dir.path() / "a.srt", "two");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->filename(), "a (2).srt");
  EXPECT_EQ(readBytes(dir.path() / "a (1).srt"), "x");
}

// A discarded output gives its name back: the next save of that name writes it again.
TEST(FreeNames, DiscardedNameIsFreeAgain) {
  ScratchFolder dir;
  FreeNames names;
  const Result<fs::path> first = names.save(dir.path() / "a.en.srt", "one");
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(names.save(dir.path() / "a.en.srt", "two").has_value());
  names.discard(*first);
  EXPECT_FALSE(fs::exists(*first));
  const Result<fs::path> again = names.save(dir.path() / "a.en.srt", "three");
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, *first);
}

TEST(FreeNames, FailureKeepsTheSystemsReason) {
  ScratchFolder dir;
  FreeNames names;
  const Result<fs::path> saved = names.save(dir.path() / "missing" / "a.srt", "x");
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error().kind, ErrorKind::Create);
  EXPECT_NE(saved.error().code, 0);
  EXPECT_FALSE(names.save(dir.path() / "b.srt", "").has_value());  // an empty document is no file
}

TEST(FreeNames, ThreadsNeverShareAName) {
  ScratchFolder dir;
  FreeNames names;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 25; ++i) EXPECT_TRUE(names.save(dir.path() / "same.srt", "x").has_value());
    });
  for (std::thread& t : threads) t.join();
  const std::set<std::string> made = namesIn(dir.path());
  EXPECT_EQ(made.size(), 100u);
  EXPECT_TRUE(made.count("same.srt") && made.count("same (99).srt"));
}

// Temporary files of runs whose process has ended are removed by the next save into their
// folder; those of live processes and every other name stay.
TEST(FreeNames, StaleTemporaryFilesOfDeadRunsAreRemoved) {
  ScratchFolder dir;
  // A process id that no process has: past the kernel's largest.
  const std::string dead = ".tavrinel-2147483000-0123456789abcdef.tmp";
  const std::string live = ".tavrinel-" + std::to_string(platform::currentProcessId()) + "-0123456789abcdef.tmp";
  const std::string foreign = ".tavrinel-2147483000-notours.tmp";
  for (const std::string& name : {dead, live, foreign}) touch(dir.path() / name);
  EXPECT_EQ(temporaryFileOwner(platform::pathText(fs::path(dead))), 2147483000u);
  EXPECT_FALSE(temporaryFileOwner(platform::pathText(fs::path(foreign))));
  EXPECT_FALSE(temporaryFileOwner(u".tavrinel-0123456789abcdef.tmp"));  // no process id
  FreeNames names;
  ASSERT_TRUE(names.save(dir.path() / "a.srt", "x").has_value());
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a.srt", live, foreign}));
}

}  // namespace
}  // namespace tav
