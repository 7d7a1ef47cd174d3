// The videos of one folder indexed by what matching compares (stem, year, episode, title
// words), so that choosing a subtitle's video costs about the number of videos that share a
// word with it, not the number of videos in the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tav {

// The name pieces that scoring compares, worked out once per file.
struct NameFacts {
  std::u16string lowerStem;
  int32_t year = -1;
  int32_t episode = -1;               // -1 when neither the name nor the plan gives one above 0
  std::vector<std::u16string> words;  // distinct, sorted
};

// The facts of a file; `planEpisode` is asked only when the name has no episode above 0
// (and gives -1 when the plan has none).
NameFacts nameFacts(const std::filesystem::path& path, const std::function<int32_t()>& planEpisode);

// How well a video's name fits a subtitle's: 1000 for equal stems, else +120/-80 for equal or
// different years, +180/-120 for equal or different episodes, +12 per shared word, and -30
// when the subtitle has no year, no episode and shares no word.
int32_t scoreFacts(const NameFacts& subtitle, const NameFacts& video);

class VideoIndex {
 public:
  explicit VideoIndex(std::vector<NameFacts> videos);

  // The position of the video that `subtitle` matches: the best score when it is above 23
  // and leads the runner-up by more than 11; -1 for none. The same answer as scoring every
  // video, in about the time of scoring those that share a word or the stem with it.
  int64_t bestMatch(const NameFacts& subtitle) const;

  size_t size() const { return videos_.size(); }

 private:
  // Where a video stands against a subtitle in year or in episode: nothing to compare (one
  // of the two has none), equal, or different.
  enum Relation { None = 0, Equal = 1, Different = 2 };
  static Relation relation(int32_t subtitleValue, int32_t videoValue);
  int64_t countIn(Relation year, Relation episode, int32_t sy, int32_t se) const;
  int64_t firstIn(Relation year, Relation episode, int32_t sy, int32_t se, const std::vector<uint32_t>& excluded) const;

  std::vector<NameFacts> videos_;
  std::unordered_map<std::u16string, std::vector<uint32_t>> byWord_, byStem_;
  // The videos by year and episode (0 standing for none), counted for those that share
  // nothing with a subtitle.
  std::unordered_map<int64_t, std::vector<uint32_t>> byYearEpisode_;
  std::unordered_map<int32_t, std::vector<uint32_t>> byYear_, byEpisode_;
  std::unordered_map<int32_t, int64_t> yearWithEpisode_, episodeWithYear_;
  int64_t withYear_ = 0, withEpisode_ = 0, withBoth_ = 0;
};

}  // namespace tav
