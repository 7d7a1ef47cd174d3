/*
 * Tests the run's episode plan: video extensions, path keys that let spellings of one file meet,
 * sequence numbering within a folder, and buildDirectoryPlan over scratch folders. Results are
 * read back through episodeForPath or the plan's map.
 */
#include "video/directory_plan.h"
#include "video/video_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/media_files.h"
#include "test_support/environment.h"

namespace tav {
namespace {

using test::ScratchFolder;
using test::WorkingFolder;
namespace fs = std::filesystem;

TEST(VideoExtension, Table) {
  for (const char16_t* yes : {u".mp4", u".mkv", u".avi", u".mov", u".wmv", u".m4v", u".ts", u".m2ts", u".webm",
                              u".mpg", u".mpeg", u".MKV", u".Mp4", u".WEBM"})
    EXPECT_TRUE(isVideoExtension(yes));
  // ".mpeg4" has six characters and is refused by length before any lookup. "mkv" fails because
  // the dot belongs to the extension.
  for (const char16_t* no : {u"", u".", u"mkv", u".mk", u".mkvv", u".smi", u".srt", u".flv", u".mpeg4", u".txt"})
    EXPECT_FALSE(isVideoExtension(no));
}

TEST(PathKey, SpellingsOfOneFileShareAKey) {
  ScratchFolder folder;
  folder.write("Sub/Show 01.smi");
  const std::u16string key = pathKey(folder / "Sub/Show 01.smi");
  EXPECT_EQ(key, pathKey(folder / "SUB/../Sub/./SHOW 01.SMI"));  // "SUB" does not exist: the rest is lexical
  EXPECT_EQ(key, pathKey(folder / "Sub/./SHOW 01.smi"));
  EXPECT_EQ(key, pathKey(folder.path() / "Sub" / ".." / "Sub" / "show 01.smi"));
  // The key is lower-cased, so the mixed-case "Show" never appears in it.
  EXPECT_EQ(key.find(u"Show"), std::u16string::npos);
}

TEST(PathKey, RelativePathsAreKeyedFromTheWorkingFolder) {
  ScratchFolder folder;
  folder.write("Movie.mkv");
  // With the working folder moved, relative names are keyed as if resolved from that folder.
  WorkingFolder here(folder.path());
  EXPECT_EQ(pathKey("Movie.mkv"), pathKey(folder / "Movie.mkv"));
  EXPECT_EQ(pathKey("./MOVIE.mkv"), pathKey(folder / "movie.MKV"));
}

TEST(PathKey, MissingFoldersAreKeyedLexically) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX path spelling";
#endif
  // The folder does not exist, yet ".." is still removed and the letters lowered.
  EXPECT_EQ(pathKey("/no-such-tavrinel-folder/A/../B.SMI"), u"/no-such-tavrinel-folder/b.smi");
}

// Episode by file name, for sequenceEpisodes over files of one folder.
struct SequenceCase {
  std::vector<std::string> names;
  std::vector<int32_t> episodes;  // empty: no result
};

TEST(SequenceEpisodes, Table) {
  // The first number position whose sorted values rise by exactly one gives the episodes, in file
  // order. "Cam 7 take 1" and "Cam 7 take 2" fail at 7, 7 and succeed at 1, 2. The stem of "Show
  // 01.mkv.bak" carries 01, which repeats.
  const std::vector<SequenceCase> cases = {
      {{"Show 01.mkv", "Show 02.mkv", "Show 03.mkv"}, {1, 2, 3}},
      {{"Show 03.mkv", "Show 01.mkv", "Show 02.mkv"}, {3, 1, 2}},
      {{"Show 2019 01.mkv", "Show 2019 02.mkv"}, {1, 2}},
      {{"Show 01.mkv", "Show 02.mkv", "Show 04.mkv"}, {}},
      {{"Show 01.mkv", "Show 01.mkv.bak", "Show 02.mkv"}, {}},  // 1, 1, 2: a repeat
      {{"Show 01.mkv"}, {}},
      {{}, {}},
      {{"Show 01.mkv", "Show 2019 02.mkv"}, {}},  // counts differ
      {{"Alpha.mkv", "Beta.mkv"}, {}},            // no numbers at all
      {{"S01E09 x264.mkv", "S01E10 x264.mkv", "S01E11 x264.mkv"}, {9, 10, 11}},
      {{"Cam 7 take 1.mkv", "Cam 8 take 1.mkv"}, {7, 8}},
      {{"Cam 7 take 1.mkv", "Cam 7 take 2.mkv"}, {1, 2}},
      {{"v 2147483646.mkv", "v 2147483647.mkv"}, {2147483646, 2147483647}},
      {{"v 99999999999 1.mkv", "v 99999999999 2.mkv"}, {1, 2}},  // too large: left out of the numbers
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.names.empty() ? std::string("(none)") : c.names.front());
    // A fresh folder is used per case. The files are never written, since only their names are
    // read and keyed.
    ScratchFolder folder;
    std::vector<fs::path> files;
    for (const std::string& name : c.names) files.push_back(folder / name);
    const DirectoryPlan got = sequenceEpisodes(files);
    DirectoryPlan want;
    // The expected plan is built by position, so episodes[i] belongs to names[i].
    for (size_t i = 0; i < c.episodes.size(); ++i) want.emplace(pathKey(files[i]), c.episodes[i]);
    EXPECT_EQ(got, want);
  }
}

TEST(BuildDirectoryPlan, WholeSeriesNumbersSubtitlesAndVideos) {
  ScratchFolder folder;
  std::vector<fs::path> inputs;
  for (int i = 1; i <= 3; ++i) {
    inputs.push_back(folder.write("Show 0" + std::to_string(i) + ".smi"));
    folder.write("Show.Part." + std::to_string(i) + ".mkv");
  }
  folder.write("notes.txt");
  // Three subtitle inputs match the folder's three subtitles, so both kinds are sequenced: 3 + 3
  // entries. The text file is not listed.
  const DirectoryPlan plan = buildDirectoryPlan(inputs);
  EXPECT_EQ(plan.size(), 6u);
  EXPECT_EQ(episodeForPath(folder / "Show 02.smi", plan), 2);
  EXPECT_EQ(episodeForPath(folder / "Show.Part.3.mkv", plan), 3);
  EXPECT_EQ(episodeForPath(folder / "SHOW 02.SMI", plan), 2);  // another letter case finds the entry
  EXPECT_EQ(episodeForPath(folder / "notes.txt", plan), -1);
}

TEST(BuildDirectoryPlan, OneEpisodeSelectedAloneNumbersOnlyTheVideos) {
  ScratchFolder folder;
  for (int i = 1; i <= 3; ++i) {
    folder.write("Show 0" + std::to_string(i) + ".smi");
    folder.write("Show 0" + std::to_string(i) + ".mkv");
  }
  // One input against three subtitles fails the whole-series check, so only the videos are
  // numbered.
  const DirectoryPlan plan = buildDirectoryPlan({folder / "Show 02.smi"});
  EXPECT_EQ(plan.size(), 3u);
  EXPECT_EQ(episodeForPath(folder / "Show 02.smi", plan), -1);
  EXPECT_EQ(episodeForPath(folder / "Show 02.mkv", plan), 2);
}

TEST(BuildDirectoryPlan, NamesOutrankThePlan) {
  ScratchFolder folder;
  folder.write("Show 05 E01.mkv");
  folder.write("Show 06 E02.mkv");
  const DirectoryPlan plan = buildDirectoryPlan({folder / "Show.smi"});
  // The plan takes 5 from the first consecutive position, 05 and 06, but the name's E01 decides
  // the episode.
  EXPECT_EQ(plan.at(pathKey(folder / "Show 05 E01.mkv")), 5);
  EXPECT_EQ(episodeForPath(folder / "Show 05 E01.mkv", plan), 1);
}

TEST(BuildDirectoryPlan, BareNamesPlanTheWorkingFolder) {
  ScratchFolder folder;
  folder.write("Show 01.srt");
  folder.write("Show 02.srt");
  WorkingFolder here(folder.path());
  // Bare names have an empty parent and are planned in ".", the working folder.
  const DirectoryPlan plan = buildDirectoryPlan({"Show 01.srt", "Show 02.srt"});
  EXPECT_EQ(episodeForPath("Show 02.srt", plan), 2);
  EXPECT_EQ(episodeForPath(folder / "Show 01.srt", plan), 1);
}

TEST(BuildDirectoryPlan, FoldersThatCannotBeListedContributeNothing) {
  ScratchFolder folder;
  folder.write("Show 01.mkv");
  folder.write("Show 02.mkv");
  const fs::path notAFolder = folder.write("file.txt", "x");
  const DirectoryPlan plan = buildDirectoryPlan(
      {notAFolder / "Show 01.smi", folder / "missing" / "Show 01.smi", folder / "Show 09.smi"});
  EXPECT_EQ(plan.size(), 2u);  // only the listable folder's videos
}

TEST(BuildDirectoryPlan, DanglingLinksAreNoFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: symbolic links cannot be made here";
#endif
  ScratchFolder folder;
  folder.write("Show 01.mkv");
  folder.write("Show 02.mkv");
  fs::create_symlink(folder / "gone.mkv", folder / "Show 03.mkv");
  fs::create_symlink("loop.mkv", folder / "loop.mkv");
  // The test expects the dangling link and the self-referring link to be left out, leaving only
  // the two real videos.
  const DirectoryPlan plan = buildDirectoryPlan({folder / "a.smi"});
  EXPECT_EQ(plan.size(), 2u);
}

TEST(BuildDirectoryPlan, DuplicatedInputsCountAsInputs) {
  ScratchFolder folder;
  folder.write("Show 01.smi");
  folder.write("Show 02.smi");
  // The repeated input counts twice, which equals the folder's two subtitles. One input alone
  // falls short, and with no videos the plan stays empty.
  const DirectoryPlan plan = buildDirectoryPlan({folder / "Show 01.smi", folder / "Show 01.smi"});
  EXPECT_EQ(plan.size(), 2u);
  EXPECT_TRUE(buildDirectoryPlan({folder / "Show 01.smi"}).empty());
}

}  // namespace
}  // namespace tav
