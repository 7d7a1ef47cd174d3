// The choice of the video a subtitle belongs to, by what the two file names say.
#include <algorithm>
#include <functional>
#include <limits>

#include "platform/platform.h"
#include "text/strings.h"
#include "video/video_match.h"
#include "video/folder_files.h"
#include "text/release_name.h"

namespace tav {

namespace {

// The name pieces that scoring compares, worked out once per file.
struct NameFacts {
  std::u16string lowerStem;
  int32_t year = -1;
  int32_t episode = -1;
  std::vector<std::u16string> words;  // distinct, sorted
};

// `keyOf` gives the file's path key; it is asked only when the plan is needed.
NameFacts factsOf(const std::filesystem::path& path, const DirectoryPlan& plan,
                  const std::function<std::u16string()>& keyOf) {
  NameFacts facts;
  const std::u16string stem = platform::pathText(path.stem());
  facts.lowerStem = lowerCase(stem);
  facts.year = releaseYear(stem);
  facts.episode = releaseEpisode(stem);
  if (facts.episode <= 0) {
    facts.episode = -1;
    if (!plan.empty()) {
      const auto found = plan.find(keyOf());
      if (found != plan.end()) facts.episode = found->second;
    }
  }
  facts.words = releaseTokens(stem);
  std::sort(facts.words.begin(), facts.words.end());
  facts.words.erase(std::unique(facts.words.begin(), facts.words.end()), facts.words.end());
  return facts;
}

NameFacts factsOf(const std::filesystem::path& path, const DirectoryPlan& plan) {
  return factsOf(path, plan, [&] { return pathKey(path); });
}

int32_t score(const NameFacts& subtitle, const NameFacts& video) {
  if (subtitle.lowerStem == video.lowerStem) return 1000;
  int64_t total = 0;
  if (subtitle.year > 0 && video.year > 0) total += subtitle.year == video.year ? 120 : -80;
  if (subtitle.episode > 0 && video.episode > 0) total += subtitle.episode == video.episode ? 180 : -120;
  int64_t shared = 0;
  for (const std::u16string& word : subtitle.words)
    if (std::binary_search(video.words.begin(), video.words.end(), word)) ++shared;
  total += 12 * shared;
  if (subtitle.year < 0 && subtitle.episode < 0 && shared == 0) total -= 30;
  return int32_t(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t episodeForPath(const std::filesystem::path& path, const DirectoryPlan& plan) {
  return factsOf(path, plan).episode;
}

int32_t scoreVideoMatch(const std::filesystem::path& subtitle, const std::filesystem::path& video,
                        const DirectoryPlan& plan) {
  return score(factsOf(subtitle, plan), factsOf(video, plan));
}

std::filesystem::path findMatchingVideo(const std::filesystem::path& subtitle, const DirectoryPlan& plan) {
  try {
    const std::filesystem::path folder = folderOf(subtitle);
    // The plan's listing when it has one; else (a folder outside the plan) the folder's own.
    std::vector<FolderFile> listed;
    const std::vector<FolderFile>* found = nullptr;
    if (const auto planned = plan.folderVideos.find(folder); planned != plan.folderVideos.end()) {
      found = &planned->second;
    } else {
      const auto wanted = [](const std::filesystem::path& name) {
        return isVideoExtension(platform::pathText(name.extension()));
      };
      if (!listWantedFiles(folder, wanted, listed)) return {};
      found = &listed;
    }
    const std::vector<FolderFile>& videos = *found;
    if (videos.empty()) return {};
    // Named in the subtitle's own spelling of the folder (none for a bare file name).
    const auto result = [&](const FolderFile& video) { return subtitle.parent_path() / video.path.filename(); };
    if (videos.size() == 1) return result(videos.front());

    const NameFacts subtitleFacts = factsOf(subtitle, plan);
    const FolderKeys keys(folder);
    int32_t best = -999999, runnerUp = -999999;
    const FolderFile* bestVideo = nullptr;
    for (const FolderFile& video : videos) {
      const int32_t s = score(subtitleFacts, factsOf(video.path, plan, [&] { return keys.keyOf(video); }));
      if (s > best) {
        runnerUp = best;
        best = s;
        bestVideo = &video;
      } else {
        runnerUp = std::max(runnerUp, s);
      }
    }
    if (bestVideo != nullptr && best > 23 && int64_t(best) - int64_t(runnerUp) > 11) return result(*bestVideo);
    return {};
  } catch (...) {
    // A name the patterns cannot handle, or memory: no match, and the output keeps its name.
    return {};
  }
}

}  // namespace tav
