#include "video/video_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tav {
namespace {

// What scoring every video in listing order gives (the reference the index must agree with).
int64_t scanAll(const NameFacts& subtitle, const std::vector<NameFacts>& videos) {
  int32_t best = -999999, runnerUp = -999999;
  int64_t bestVideo = -1;
  for (size_t i = 0; i < videos.size(); ++i) {
    const int32_t s = scoreFacts(subtitle, videos[i]);
    if (s > best) {
      runnerUp = best;
      best = s;
      bestVideo = int64_t(i);
    } else {
      runnerUp = std::max(runnerUp, s);
    }
  }
  return best > 23 && int64_t(best) - int64_t(runnerUp) > 11 ? bestVideo : -1;
}

NameFacts randomFacts(std::mt19937& random) {
  static const std::vector<std::u16string> kWords = {u"show", u"movie", u"title", u"03", u"night", u"day"};
  static const std::vector<std::u16string> kStems = {u"a", u"b", u"c", u"show 03"};
  static const int32_t kYears[] = {-1, -1, 2019, 2020};
  static const int32_t kEpisodes[] = {-1, -1, 0, 1, 2, 3};
  NameFacts facts;
  facts.lowerStem = kStems[random() % kStems.size()] + std::u16string(random() % 3 == 0 ? u"" : u"x") +
                    std::u16string(1, char16_t(u'0' + random() % 4));
  facts.year = kYears[random() % 4];
  facts.episode = kEpisodes[random() % 6];
  for (const std::u16string& word : kWords)
    if (random() % 4 == 0) facts.words.push_back(word);  // kept sorted below
  std::sort(facts.words.begin(), facts.words.end());
  return facts;
}

// Many small random folders, where ties, equal stems, years, episodes and shared words meet
// in every combination: the index chooses exactly what the scan of every video chooses.
TEST(VideoIndex, AgreesWithScoringEveryVideo) {
  std::mt19937 random(24);
  int matches = 0;
  for (int folder = 0; folder < 3000; ++folder) {
    std::vector<NameFacts> videos(2 + random() % 6);
    for (NameFacts& v : videos) v = randomFacts(random);
    const VideoIndex index(videos);
    for (int s = 0; s < 8; ++s) {
      const NameFacts subtitle = randomFacts(random);
      const int64_t expected = scanAll(subtitle, videos);
      ASSERT_EQ(index.bestMatch(subtitle), expected) << "folder " << folder << " subtitle " << s;
      if (expected >= 0) ++matches;
    }
  }
  EXPECT_GT(matches, 1000);  // the cases that match are well represented
}

TEST(VideoIndex, MatchWithoutSharedWordsComesFromYearAndEpisode) {
  // Nothing in common but year and episode: found through the counts, named exactly.
  std::vector<NameFacts> videos(5);
  for (size_t i = 0; i < videos.size(); ++i) {
    videos[i].lowerStem = u"v" + std::u16string(1, char16_t(u'0' + i));
    videos[i].year = 2019;
    videos[i].episode = int32_t(i + 1);
  }
  const VideoIndex index(videos);
  NameFacts subtitle;
  subtitle.lowerStem = u"sub";
  subtitle.year = 2019;
  subtitle.episode = 4;
  EXPECT_EQ(index.bestMatch(subtitle), 3);
  subtitle.episode = 9;  // all five score 0
  EXPECT_EQ(index.bestMatch(subtitle), -1);
}

}  // namespace
}  // namespace tav
