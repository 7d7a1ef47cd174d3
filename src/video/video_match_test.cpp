/*
 * Checks subtitle-to-video matching on real folders. Each table row writes empty files into a
 * fresh scratch folder, builds a directory plan from the selected inputs, and compares
 * findMatchingVideo's path with the expected name joined to that folder. Separate tests pin down
 * the score's terms and episodeForPath's order of sources, using in-memory paths and hand-built
 * plans. The rest cover links, folders that cannot be listed, a ten-thousand-file folder,
 * digit-heavy names, and the plan's stored listing of a folder's videos.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "video/video_match.h"
#include "test_support/media_files.h"
#include "test_support/environment.h"

namespace tav {
namespace {

using test::ScratchFolder;
using test::WorkingFolder;
namespace fs = std::filesystem;

// One row of the matching table. `what` labels the row in failure output through SCOPED_TRACE, and
// only the names in `files` exist on disk, so `subtitle` may name a file that was never written.
struct MatchCase {
  const char* what;
  std::vector<std::string> files;     // created empty in a fresh folder
  std::vector<std::string> selected;  // the run's inputs (the plan is built from them)
  std::string subtitle;               // the file matched
  std::string expected;               // name of the match, or "" for none
};

// Zero-pads the number to two digits, so numbered("Show ", ".smi", 12) gives "Show 01.smi" to
// "Show 12.smi". From 10 on no padding is added, so a count past 99 would give three-digit names.
std::vector<std::string> numbered(const std::string& prefix, const std::string& suffix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i) + suffix);
  return names;
}

// Takes `a` by value and appends `b`, so both argument lists stay unchanged; it puts one folder's
// subtitles and videos into one file list.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(FindMatchingVideo, Table) {
  const auto showSubs = numbered("Show ", ".smi", 12);
  const auto showVideos = numbered("Show ", ".mkv", 12);
  // Names such as "Show.S01E03.1080p.mkv" carry the episode in the name, while the "Show NN" names
  // get one only through a plan built from the whole series.
  const auto seasonVideos = numbered("Show.S01E", ".1080p.mkv", 12);
  // The season-code rows differ only in what is selected. With all twelve subtitles selected, the
  // plan numbers them and episode agreement picks one video. With "Show 03.smi" alone, the
  // subtitle has no episode and no match is expected. "SHOW 03.SMI" is never written to disk, yet
  // it still finds the plan entry of "Show 03.smi".
  const std::vector<MatchCase> cases = {
      {"equal stems win", {"Movie.smi", "Movie.mkv", "Trailer.mp4"}, {"Movie.smi"}, "Movie.smi", "Movie.mkv"},
      {"two equal stems tie", {"Movie.smi", "Movie.mkv", "Movie.mp4"}, {"Movie.smi"}, "Movie.smi", ""},
      {"letter case of stems is ignored", {"MOVIE.smi", "movie.MKV", "Trailer.mp4"}, {"MOVIE.smi"}, "MOVIE.smi",
       "movie.MKV"},
      {"a single video matches whatever its name", {"Whatever.smi", "Completely.Different.avi"}, {"Whatever.smi"},
       "Whatever.smi", "Completely.Different.avi"},
      {"no video", {"Movie.smi", "Movie.txt", "Movie.srt"}, {"Movie.smi"}, "Movie.smi", ""},
      {"episode picks the video",
       {"Show.S01E03.smi", "Show.S01E01.mkv", "Show.S01E02.mkv", "Show.S01E03.mkv"},
       {"Show.S01E03.smi"}, "Show.S01E03.smi", "Show.S01E03.mkv"},
      {"episode picks the video among equal words",
       {"Show.S01E03.ko.smi", "Show.S01E01.mkv", "Show.S01E02.mkv", "Show.S01E03.mkv"},
       {"Show.S01E03.ko.smi"}, "Show.S01E03.ko.smi", "Show.S01E03.mkv"},
      {"episode forms differ", {"show ep 5.srt", "Show.E04.mkv", "Show.E05.mkv", "Show.E06.mkv"}, {"show ep 5.srt"},
       "show ep 5.srt", "Show.E05.mkv"},
      {"year picks the video",
       {"Movie.Title.2019.smi", "Movie.Title.2019.1080p.mkv", "Movie.Title.2017.1080p.mkv"},
       {"Movie.Title.2019.smi"}, "Movie.Title.2019.smi", "Movie.Title.2019.1080p.mkv"},
      {"two shared words lead one", {"Alpha Beta.smi", "alpha.beta.extended.mkv", "alpha.other.mkv"},
       {"Alpha Beta.smi"}, "Alpha Beta.smi", "alpha.beta.extended.mkv"},
      {"two shared words tie two", {"Alpha Beta.smi", "alpha.beta.extended.mkv", "beta.alpha.cut.mkv"},
       {"Alpha Beta.smi"}, "Alpha Beta.smi", ""},
      {"one shared word is too little", {"Alpha.smi", "alpha.one.mkv", "other.two.mkv"}, {"Alpha.smi"}, "Alpha.smi",
       ""},
      {"nothing in common", {"Notes.smi", "First.mkv", "Second.mp4"}, {"Notes.smi"}, "Notes.smi", ""},
      {"whole numbered series selected", concat(showSubs, showVideos), showSubs, "Show 07.smi", "Show 07.mkv"},
      {"one numbered episode selected alone", concat(showSubs, showVideos), {"Show 03.smi"}, "Show 03.smi",
       "Show 03.mkv"},
      {"whole series against season codes", concat(showSubs, seasonVideos), showSubs, "Show 03.smi",
       "Show.S01E03.1080p.mkv"},
      {"one episode alone against season codes", concat(showSubs, seasonVideos), {"Show 03.smi"}, "Show 03.smi", ""},
      {"input spelled in another letter case finds its plan entry", concat(showSubs, seasonVideos), showSubs,
       "SHOW 03.SMI", "Show.S01E03.1080p.mkv"},
      {"other files do not count", {"Sub.srt", "Clip.mkv", "Clip.mkv.part", "Clip.txt"}, {"Sub.srt"}, "Sub.srt",
       "Clip.mkv"},
  };
  // Each row gets its own scratch folder, so files from one row never count as videos in another.
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    for (const std::string& name : c.files) folder.write(name);
    std::vector<fs::path> inputs;
    for (const std::string& name : c.selected) inputs.push_back(folder / name);
    const DirectoryPlan plan = buildDirectoryPlan(inputs);
    // The subtitle path is joined to the folder as written, so the result carries the same folder
    // prefix as `folder / c.expected`.
    const fs::path got = findMatchingVideo(folder / c.subtitle, plan);
    EXPECT_EQ(got, c.expected.empty() ? fs::path() : folder / c.expected);
  }
}

TEST(FindMatchingVideo, EveryEpisodeOfAWholeSeriesFindsItsOwn) {
  ScratchFolder folder;
  const auto subs = numbered("Show ", ".smi", 12);
  std::vector<fs::path> inputs;
  // folder.write returns the written path, which becomes a run input. The videos written next are
  // not inputs, but they are still in the folder the plan covers.
  for (const std::string& name : subs) inputs.push_back(folder.write(name));
  for (const std::string& name : numbered("Show.S01E", ".mkv", 12)) folder.write(name);
  const DirectoryPlan plan = buildDirectoryPlan(inputs);
  for (int i = 1; i <= 12; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    EXPECT_EQ(findMatchingVideo(folder / ("Show " + n + ".smi"), plan), folder / ("Show.S01E" + n + ".mkv"));
  }
}

// An empty plan leaves every episode to the names, so each expectation is the header's sum of
// terms, with each 12 standing for one shared distinct word.
TEST(ScoreVideoMatch, TermsOfTheScore) {
  const DirectoryPlan none;
  EXPECT_EQ(scoreVideoMatch("/v/Movie.smi", "/v/movie.mkv", none), 1000);
  EXPECT_EQ(scoreVideoMatch("/v/Movie.smi", "/v/Trailer.mp4", none), -30);
  EXPECT_EQ(scoreVideoMatch("/v/Show.S01E03.smi", "/v/Show.S01E03.mkv", none), 1000);
  EXPECT_EQ(scoreVideoMatch("/v/Show.S01E03.ko.smi", "/v/Show.S01E03.mkv", none), 180 + 12 + 12);
  // Episodes 3 and 1 disagree, giving -120, and one shared word adds 12.
  EXPECT_EQ(scoreVideoMatch("/v/Show.S01E03.smi", "/v/Show.S01E01.mkv", none), -120 + 12);
  EXPECT_EQ(scoreVideoMatch("/v/Movie.Title.2019.smi", "/v/Movie.Title.2019.1080p.mkv", none), 120 + 36);
  // Years 2019 and 2017 disagree, giving -80, and two shared words add 24 back.
  EXPECT_EQ(scoreVideoMatch("/v/Movie.Title.2019.smi", "/v/Movie.Title.2017.1080p.mkv", none), -80 + 24);
  // Words count once however often they appear; the video's own year and episode alone add nothing.
  EXPECT_EQ(scoreVideoMatch("/v/show show.smi", "/v/show.show.show.2019.E05.mkv", none), 12);
  // A subtitle with a year or an episode is not "nothing in common" even without words.
  EXPECT_EQ(scoreVideoMatch("/v/2019.smi", "/v/Other.mkv", none), 0);
  EXPECT_EQ(scoreVideoMatch("/v/E05.smi", "/v/Other.mkv", none), 0);
  // The plan supplies episodes that names lack.
  const DirectoryPlan plan = {{pathKey("/v/Show 03.smi"), 3}, {pathKey("/v/Show 04.mkv"), 4}};
  EXPECT_EQ(scoreVideoMatch("/v/Show 03.smi", "/v/Show 04.mkv", plan), -120 + 12);
  // The subtitle's 3 comes from the plan and the video's 3 from its "E03"; the two sources agree
  // for +180.
  EXPECT_EQ(scoreVideoMatch("/v/Show 03.smi", "/v/Show.E03.mkv", plan), 180 + 12);
}

TEST(EpisodeForPath, NameThenPlan) {
  // The entry for "Show E07.smi" says 3 while its name says 7, so the next check shows that the
  // name is read first.
  const DirectoryPlan plan = {{pathKey("/v/Show 03.smi"), 3}, {pathKey("/v/Show E07.smi"), 3}};
  EXPECT_EQ(episodeForPath("/v/Show E07.smi", plan), 7);
  // Spelled in another letter case, the path still finds the entry of "/v/Show 03.smi".
  EXPECT_EQ(episodeForPath("/v/show 03.SMI", plan), 3);
  EXPECT_EQ(episodeForPath("/v/Show 04.smi", plan), -1);
  // An "E00" in the name gives no episode, and the empty plan adds none.
  EXPECT_EQ(episodeForPath("/v/Show E00.smi", {}), -1);
}

TEST(FindMatchingVideo, BareFileNameMatchesInTheWorkingFolder) {
  ScratchFolder folder;
  folder.write("movie.smi");
  folder.write("movie.mkv");
  folder.write("extras.mp4");
  WorkingFolder here(folder.path());
  const DirectoryPlan plan = buildDirectoryPlan({"movie.smi"});
  // The subtitle's parent path is empty, so the match is the bare video name; with "./" that same
  // prefix is kept on the result.
  EXPECT_EQ(findMatchingVideo("movie.smi", plan), fs::path("movie.mkv"));
  EXPECT_EQ(findMatchingVideo("./movie.smi", plan), fs::path("./movie.mkv"));
}

TEST(FindMatchingVideo, LinksAreFollowedAndDanglingLinksSkipped) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: symbolic links cannot be made here";
#endif
  ScratchFolder folder;
  folder.write("Sub.smi");
  folder.write("store/Real Clip.mkv");
  fs::create_directory(folder / "Folder.mkv");                      // a folder is no video
  fs::create_symlink(folder / "nowhere.mkv", folder / "Dangling.mp4");  // leads nowhere
  fs::create_symlink("Loop.mkv", folder / "Loop.mkv");              // leads to itself
  EXPECT_EQ(findMatchingVideo(folder / "Sub.smi", {}), fs::path());
  fs::create_symlink(folder / "store/Real Clip.mkv", folder / "Linked.mkv");
  // A single video matches whatever its name, and "Sub" shares nothing with "Linked", so returning
  // it shows that the link is counted as the folder's only video while the folder, the dangling
  // link and the loop are skipped.
  EXPECT_EQ(findMatchingVideo(folder / "Sub.smi", {}), folder / "Linked.mkv");
}

TEST(FindMatchingVideo, FoldersThatCannotBeListedMatchNothing) {
  ScratchFolder folder;
  const fs::path file = folder.write("Movie.mkv");
  // The subtitle's folder is a regular file, which cannot be listed.
  EXPECT_EQ(findMatchingVideo(file / "Movie.smi", {}), fs::path());
  EXPECT_EQ(findMatchingVideo(folder / "missing" / "Movie.smi", {}), fs::path());

  // Without permission to read the folder (meaningless for a privileged user, who reads anyway).
  const fs::path locked = folder / "locked";
  folder.write("locked/Movie.mkv");
  fs::permissions(locked, fs::perms::none);
  std::error_code ec;
  // Lists the folder directly; the check below runs only when this listing fails.
  fs::directory_iterator probe(locked, ec);
  if (ec) {
    EXPECT_EQ(findMatchingVideo(locked / "Movie.smi", {}), fs::path());
  }
  // Gives the owner access back before the scratch folder goes out of scope.
  fs::permissions(locked, fs::perms::owner_all);
}

TEST(FindMatchingVideo, ManyFilesInOneFolder) {
  ScratchFolder folder;
  std::vector<fs::path> inputs;
  for (int i = 0; i < 10000; ++i) {
    const std::string n = std::to_string(100000 + i);
    folder.write("Clip " + n + ".mkv");
    if (i < 5) inputs.push_back(folder.write("Clip " + n + ".srt"));
  }
  const DirectoryPlan plan = buildDirectoryPlan(inputs);
  EXPECT_EQ(plan.size(), 10005u);  // every video, and the five subtitles selected whole
  // Equal stems score 1000, far above every other video.
  EXPECT_EQ(findMatchingVideo(folder / "Clip 100003.srt", plan), folder / "Clip 100003.mkv");
  // "Other.srt" is never written and shares no word with any video, so no video leads and nothing
  // matches.
  EXPECT_EQ(findMatchingVideo(folder / "Other.srt", plan), fs::path());
}

TEST(FindMatchingVideo, NamesFullOfDigits) {
  ScratchFolder folder;
  const std::string digits(200, '9');
  folder.write(digits + ".srt");
  folder.write(digits + ".1.mkv");
  folder.write(digits + ".2.mkv");
  folder.write("s99e999.2099.ep999.e999.mkv");
  const DirectoryPlan plan = buildDirectoryPlan({folder / (digits + ".srt")});
  // The two videos differ from the subtitle's stem by ".1" and ".2", so neither has an equal stem
  // and no match is expected.
  EXPECT_EQ(findMatchingVideo(folder / (digits + ".srt"), plan), fs::path());
  // This subtitle is never written; its stem equals the last video's, which scores 1000 however
  // its digit runs are read.
  EXPECT_EQ(findMatchingVideo(folder / "s99e999.2099.ep999.e999.srt", plan), folder / "s99e999.2099.ep999.e999.mkv");
}

// Each input listed its folder again while matching: 1,000 inputs in a folder of 50,000
// entries took 20 s. Matching now reads the listing the plan made; a video that appears or
// goes after planning does not change what the run sees.
TEST(FindMatchingVideo, ReadsThePlansListingInsteadOfTheFolder) {
  ScratchFolder folder;
  folder.write("Show 01.mkv");
  folder.write("Show 02.mkv");
  const fs::path subtitle = folder.write("Show 02.srt");
  const DirectoryPlan plan = buildDirectoryPlan({subtitle});
  // The plan holds the subtitle's folder once, with the two videos present at planning time.
  ASSERT_EQ(plan.folderVideos.size(), 1u);
  EXPECT_EQ(plan.folderVideos.begin()->second.size(), 2u);
  fs::remove(folder / "Show 02.mkv");
  folder.write("Show 03.mkv");
  // "Show 02.mkv" no longer exists, yet it is returned, because matching uses the listing stored
  // in the plan, where "Show 03.mkv" does not appear.
  EXPECT_EQ(findMatchingVideo(subtitle, plan), folder / "Show 02.mkv");
  // A folder outside the plan is listed as before.
  EXPECT_EQ(findMatchingVideo(subtitle, DirectoryPlan{}), fs::path());  // 01 and 03 tie
}

}  // namespace
}  // namespace tav
