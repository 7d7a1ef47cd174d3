/*
 * Turns a file name into the facts scoring compares, scores a subtitle against a video, and finds
 * a subtitle's one clear best video without scoring the whole folder. The constructor files each
 * video under its words, its stem and its year/episode pair and keeps counts per year and per
 * episode. bestMatch scores directly only the videos that share a word or the stem, and treats
 * every other video through one of nine year/episode classes whose size countIn derives from those
 * counts and whose score the class fixes. firstIn then turns a winning class back into a video
 * position.
 */
#include "video/video_index.h"

#include <algorithm>
#include <limits>

#include "platform/platform.h"
#include "text/strings.h"
#include "video/release_name.h"

namespace tav {

namespace {

// Year in the high 32 bits, episode as unsigned low 32 bits, so (2019, 5) and (2019, 0) get
// distinct keys.
int64_t pairKey(int32_t year, int32_t episode) { return (int64_t(year) << 32) | uint32_t(episode); }

// Maps a value not above 0 (such as -1) to 0, the form the index and Relation use.
int32_t yearOf(const NameFacts& f) { return f.year > 0 ? f.year : 0; }
int32_t episodeOf(const NameFacts& f) { return f.episode > 0 ? f.episode : 0; }

template <typename Map>
int64_t sizeAt(const Map& map, int32_t key) {
  const auto found = map.find(key);
  return found == map.end() ? 0 : int64_t(found->second.size());
}

}  // namespace

NameFacts nameFacts(const std::filesystem::path& path, const std::function<int32_t()>& planEpisode) {
  NameFacts facts;
  const std::u16string stem = platform::pathText(path.stem());
  facts.lowerStem = lowerCase(stem);
  facts.year = releaseYear(stem);
  facts.episode = releaseEpisode(stem);
  // A parsed episode of 0, as in 'S01E00', is also handed to the plan, whose answer replaces it.
  if (facts.episode <= 0) facts.episode = planEpisode();
  facts.words = releaseTokens(stem);
  // Sorted and deduplicated so scoreFacts can binary_search them and a repeated word counts once:
  // 'Show show SHOW' gives one word.
  std::sort(facts.words.begin(), facts.words.end());
  facts.words.erase(std::unique(facts.words.begin(), facts.words.end()), facts.words.end());
  return facts;
}

int32_t scoreFacts(const NameFacts& subtitle, const NameFacts& video) {
  if (subtitle.lowerStem == video.lowerStem) return 1000;
  int64_t total = 0;
  // Only when both sides have a year above 0 does the year count; one missing value gives neither
  // bonus nor penalty.
  if (subtitle.year > 0 && video.year > 0) total += subtitle.year == video.year ? 120 : -80;
  if (subtitle.episode > 0 && video.episode > 0) total += subtitle.episode == video.episode ? 180 : -120;
  int64_t shared = 0;
  for (const std::u16string& word : subtitle.words)
    if (std::binary_search(video.words.begin(), video.words.end(), word)) ++shared;
  total += 12 * shared;
  // Example: subtitle year 2019, episode 5, one shared word, against video year 2019, episode 6:
  // 120 - 120 + 12 = 12.
  if (subtitle.year < 0 && subtitle.episode < 0 && shared == 0) total -= 30;
  // Summed in 64 bits and clamped, so a very long word list cannot overflow the int32 result.
  return int32_t(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Indices are pushed in increasing order, so every list here is sorted, which firstIn relies on to
// return the earliest video.
VideoIndex::VideoIndex(std::vector<NameFacts> videos) : videos_(std::move(videos)) {
  for (uint32_t i = 0; i < videos_.size(); ++i) {
    const NameFacts& v = videos_[i];
    for (const std::u16string& word : v.words) byWord_[word].push_back(i);
    byStem_[v.lowerStem].push_back(i);
    const int32_t year = yearOf(v), episode = episodeOf(v);
    // Every video lands in exactly one year/episode list, a missing side keyed as 0.
    byYearEpisode_[pairKey(year, episode)].push_back(i);
    if (year > 0) {
      byYear_[year].push_back(i);
      ++withYear_;
    }
    if (episode > 0) {
      byEpisode_[episode].push_back(i);
      ++withEpisode_;
    }
    if (year > 0 && episode > 0) {
      ++withBoth_;
      // Per year, how many videos with that year also have an episode (episodeWithYear_ the other
      // way round); countIn splits year and episode counts by these.
      ++yearWithEpisode_[year];
      ++episodeWithYear_[episode];
    }
  }
}

VideoIndex::Relation VideoIndex::relation(int32_t subtitleValue, int32_t videoValue) {
  // A 0 on either side, meaning that side has no value, gives None.
  if (subtitleValue == 0 || videoValue == 0) return None;
  return subtitleValue == videoValue ? Equal : Different;
}

// How many videos stand in the relations given to a subtitle of year `sy` and episode `se`
// (0: none). A dimension the subtitle has nothing in puts every video under None there.
int64_t VideoIndex::countIn(Relation year, Relation episode, int32_t sy, int32_t se) const {
  const int64_t total = int64_t(videos_.size());
  if ((sy == 0 && year != None) || (se == 0 && episode != None)) return 0;
  if (sy == 0 && se == 0) return total;
  if (se == 0) {  // by year only
    const int64_t equal = sizeAt(byYear_, sy);
    return year == Equal ? equal : year == Different ? withYear_ - equal : total - withYear_;
  }
  if (sy == 0) {  // by episode only
    const int64_t equal = sizeAt(byEpisode_, se);
    return episode == Equal ? equal : episode == Different ? withEpisode_ - equal : total - withEpisode_;
  }
  const auto at = [](const std::unordered_map<int32_t, int64_t>& map, int32_t key) {
    const auto found = map.find(key);
    return found == map.end() ? int64_t(0) : found->second;
  };
  const auto both = byYearEpisode_.find(pairKey(sy, se));
  const int64_t bothEqual = both == byYearEpisode_.end() ? 0 : int64_t(both->second.size());
  const int64_t yearEqual = sizeAt(byYear_, sy), episodeEqual = sizeAt(byEpisode_, se);
  const int64_t yearEqualWithEpisode = at(yearWithEpisode_, sy), episodeEqualWithYear = at(episodeWithYear_, se);
  switch (year * 3 + episode) {
    case Equal * 3 + Equal: return bothEqual;
    case Equal * 3 + Different: return yearEqualWithEpisode - bothEqual;
    case Equal * 3 + None: return yearEqual - yearEqualWithEpisode;
    case Different * 3 + Equal: return episodeEqualWithYear - bothEqual;
    case None * 3 + Equal: return episodeEqual - episodeEqualWithYear;
    // Inclusion-exclusion over the videos with both: 10 with both, 4 with the equal year, 3 with
    // the equal episode, 1 with both equal leaves 10 - 4 - 3 + 1 = 4.
    case Different * 3 + Different: return withBoth_ - yearEqualWithEpisode - episodeEqualWithYear + bothEqual;
    // Videos with a year but no episode, minus those among them whose year is equal.
    case Different * 3 + None: return (withYear_ - withBoth_) - (yearEqual - yearEqualWithEpisode);
    case None * 3 + Different: return (withEpisode_ - withBoth_) - (episodeEqual - episodeEqualWithYear);
    // Only None/None is left here: videos with neither a year nor an episode.
    default: return total - withYear_ - withEpisode_ + withBoth_;
  }
}

// The first video in the relations given that is not `excluded` (sorted), or -1. The lists
// read are those of the classes that can score high enough to match, where the rest of the
// list is excluded or empty; any other class is looked for among all videos.
int64_t VideoIndex::firstIn(Relation year, Relation episode, int32_t sy, int32_t se,
                            const std::vector<uint32_t>& excluded) const {
  const std::vector<uint32_t>* list = nullptr;
  const auto pick = [&list](const auto& map, auto key) {
    // A static empty list stands for an absent key, so the loop finds nothing instead of walking
    // every video.
    static const std::vector<uint32_t> kNone;
    const auto found = map.find(key);
    list = found == map.end() ? &kNone : &found->second;
  };
  if (year == Equal && episode == Equal) pick(byYearEpisode_, pairKey(sy, se));
  else if (year == Equal && se > 0 && episode == None) pick(byYearEpisode_, pairKey(sy, 0));
  else if (episode == Equal && sy > 0 && year == None) pick(byYearEpisode_, pairKey(0, se));
  else if (episode == Equal) pick(byEpisode_, se);
  else if (year == Equal) pick(byYear_, sy);
  const size_t count = list != nullptr ? list->size() : videos_.size();
  for (size_t k = 0; k < count; ++k) {
    const uint32_t i = list != nullptr ? (*list)[k] : uint32_t(k);
    const NameFacts& v = videos_[i];
    // Drops list members standing in another class than the one asked for.
    if (relation(sy, yearOf(v)) != year || relation(se, episodeOf(v)) != episode) continue;
    // `excluded` must be sorted for binary_search; bestMatch passes its deduplicated, sorted
    // scored list.
    if (!std::binary_search(excluded.begin(), excluded.end(), i)) return i;
  }
  return -1;
}

int64_t VideoIndex::bestMatch(const NameFacts& subtitle) const {
  const int32_t sy = yearOf(subtitle), se = episodeOf(subtitle);
  // The videos whose score needs the words or the stem: scored one by one.
  std::vector<uint32_t> scored;
  // A video appears once per shared word; the sort and unique below leave each once, as firstIn's
  // exclusion needs.
  for (const std::u16string& word : subtitle.words)
    if (const auto found = byWord_.find(word); found != byWord_.end())
      scored.insert(scored.end(), found->second.begin(), found->second.end());
  if (const auto found = byStem_.find(subtitle.lowerStem); found != byStem_.end())
    scored.insert(scored.end(), found->second.begin(), found->second.end());
  std::sort(scored.begin(), scored.end());
  scored.erase(std::unique(scored.begin(), scored.end()), scored.end());

  // The best and the runner-up of all scores, as the scan of every video in listing order
  // finds them; ties make no match, so the order never matters.
  int32_t best = -999999, runnerUp = -999999;
  int64_t bestVideo = -1;
  bool bestFromClass = false;
  Relation bestYear = None, bestEpisode = None;
  // Strict '>' keeps the first of equal scores as best and lifts runnerUp to it, so a tie leaves a
  // gap of 0 and no match.
  const auto offer = [&](int32_t score) {
    if (score > best) {
      runnerUp = best;
      best = score;
      return true;
    }
    runnerUp = std::max(runnerUp, score);
    return false;
  };
  for (uint32_t i : scored) {
    if (offer(scoreFacts(subtitle, videos_[i]))) {
      bestVideo = i;
      bestFromClass = false;
    }
  }
  // Every other video shares no word and no stem: its score follows from its class alone.
  int64_t remaining[3][3] = {};
  for (int y = 0; y < 3; ++y)
    for (int e = 0; e < 3; ++e) remaining[y][e] = countIn(Relation(y), Relation(e), sy, se);
  // The scored videos were counted in their classes too; taking them out leaves only the unscored
  // ones. Relation values 0 to 2 serve as indexes.
  for (uint32_t i : scored) --remaining[relation(sy, yearOf(videos_[i]))][relation(se, episodeOf(videos_[i]))];
  // A class video shares no word and no stem, so scoreFacts would give it the -30 exactly when the
  // subtitle has neither year nor episode.
  const int32_t penalty = subtitle.year < 0 && subtitle.episode < 0 ? -30 : 0;
  constexpr int32_t kYearPoints[3] = {0, 120, -80}, kEpisodePoints[3] = {0, 180, -120};  // by Relation
  for (int y = 0; y < 3; ++y) {
    for (int e = 0; e < 3; ++e) {
      const int64_t count = remaining[y][e];
      if (count <= 0) continue;
      const int32_t score = kYearPoints[y] + kEpisodePoints[e] + penalty;
      // Two offers per class are enough: a second equal score ties the best or the runner-up, and
      // further copies change neither.
      for (int64_t k = 0; k < std::min<int64_t>(count, 2); ++k) {
        if (offer(score)) {
          bestFromClass = true;
          bestYear = Relation(y);
          bestEpisode = Relation(e);
        }
      }
    }
  }
  // Example: one Equal/Equal class video scores 300 against a runner-up of 0 and matches; with two
  // such videos both are 300 and -1 comes back.
  if (best <= 23 || int64_t(best) - int64_t(runnerUp) <= 11) return -1;
  if (!bestFromClass) return bestVideo;
  // A class win with a lead means that class holds exactly one unscored video, and firstIn finds
  // it.
  return firstIn(bestYear, bestEpisode, sy, se, scored);
}

}  // namespace tav
