// The choice of the video a subtitle belongs to, by what the two file names say.
#include <algorithm>
#include <exception>
#include <functional>
#include <limits>

#include "platform/platform.h"
#include "text/strings.h"
#include "video/folder_files.h"
#include "video/release_name.h"
#include "video/video_match.h"

namespace tav {

namespace {

// `keyOf` gives the file's path key; it is asked only when the plan is needed.
NameFacts factsOf(const std::filesystem::path& path, const DirectoryPlan& plan,
                  const std::function<std::u16string()>& keyOf) {
  return nameFacts(path, [&]() -> int32_t {
    if (plan.empty()) return -1;
    const auto found = plan.find(keyOf());
    return found != plan.end() ? found->second : -1;
  });
}

NameFacts factsOf(const std::filesystem::path& path, const DirectoryPlan& plan) {
  return factsOf(path, plan, [&] { return pathKey(path); });
}

}  // namespace

int32_t episodeForPath(const std::filesystem::path& path, const DirectoryPlan& plan) {
  return factsOf(path, plan).episode;
}

int32_t scoreVideoMatch(const std::filesystem::path& subtitle, const std::filesystem::path& video,
                        const DirectoryPlan& plan) {
  return scoreFacts(factsOf(subtitle, plan), factsOf(video, plan));
}

std::filesystem::path findMatchingVideo(const std::filesystem::path& subtitle, const DirectoryPlan& plan) {
  try {
    const std::filesystem::path folder = folderOf(subtitle);
    // The plan's listing when it has one; else (a folder outside the plan) the folder's own.
    Result<std::vector<FolderFile>> listed = std::vector<FolderFile>();
    const std::vector<FolderFile>* found = nullptr;
    if (const auto planned = plan.folderVideos.find(folder); planned != plan.folderVideos.end()) {
      found = &planned->second;
    } else {
      const auto wanted = [](const std::filesystem::path& name) {
        return isVideoExtension(platform::pathText(name.extension()));
      };
      listed = listWantedFiles(folder, wanted);
      if (!listed) return {};
      found = &*listed;
    }
    const std::vector<FolderFile>& videos = *found;
    if (videos.empty()) return {};
    // Named in the subtitle's own spelling of the folder (none for a bare file name).
    const auto result = [&](const FolderFile& video) { return subtitle.parent_path() / video.path.filename(); };
    if (videos.size() == 1) return result(videos.front());

    const NameFacts subtitleFacts = factsOf(subtitle, plan);
    if (const auto indexed = plan.folderIndexes.find(folder); indexed != plan.folderIndexes.end()) {
      const int64_t match = indexed->second.bestMatch(subtitleFacts);
      return match < 0 ? std::filesystem::path() : result(videos[size_t(match)]);
    }
    const FolderKeys keys(folder);
    int32_t best = -999999, runnerUp = -999999;
    const FolderFile* bestVideo = nullptr;
    for (const FolderFile& video : videos) {
      const int32_t s = scoreFacts(subtitleFacts, factsOf(video.path, plan, [&] { return keys.keyOf(video); }));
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
  } catch (const std::exception&) {
    // A name the patterns cannot handle (RegexError), or memory: a match is optional, so there
    // is none, and the output keeps its name. Anything else goes on to the file's barrier.
    return {};
  }
}

}  // namespace tav
