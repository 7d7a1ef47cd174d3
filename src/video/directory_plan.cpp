#include "video/directory_plan.h"

#include <algorithm>
#include <exception>
#include <array>
#include <functional>

#include "platform/platform.h"
#include "text/formats.h"
#include "text/strings.h"
#include "video/folder_files.h"
#include "video/release_name.h"

namespace tav {

bool isVideoExtension(std::u16string_view extension) {
  static constexpr std::array<std::u16string_view, 11> kVideoExtensions = {
      u".mp4", u".mkv", u".avi", u".mov", u".wmv", u".m4v", u".ts", u".m2ts", u".webm", u".mpg", u".mpeg"};
  if (extension.size() > 5) return false;
  const std::u16string lowered = lowerCase(extension);
  return std::find(kVideoExtensions.begin(), kVideoExtensions.end(), lowered) != kVideoExtensions.end();
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
  std::filesystem::path parent = path.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

namespace {

// sequenceEpisodes with the key of file i given by `keyOf(i)`, asked only for a result.
DirectoryPlan sequenceEpisodesKeyed(const std::vector<std::filesystem::path>& files,
                                    const std::function<std::u16string(size_t)>& keyOf) {
  if (files.size() < 2) return {};
  std::vector<std::vector<int32_t>> numbers;
  numbers.reserve(files.size());
  for (const std::filesystem::path& file : files) {
    numbers.push_back(releaseNumbers(platform::pathText(file.stem())));
    if (numbers.back().size() != numbers.front().size()) return {};
  }
  const size_t count = numbers.front().size();
  std::vector<int32_t> column(files.size());
  for (size_t position = 0; position < count; ++position) {
    for (size_t i = 0; i < files.size(); ++i) column[i] = numbers[i][position];
    std::sort(column.begin(), column.end());
    bool consecutive = true;
    for (size_t i = 1; i < column.size() && consecutive; ++i)
      consecutive = int64_t(column[i]) - int64_t(column[i - 1]) == 1;
    if (!consecutive) continue;
    DirectoryPlan episodes;
    for (size_t i = 0; i < files.size(); ++i) episodes.emplace(keyOf(i), numbers[i][position]);
    return episodes;
  }
  return {};
}

}  // namespace

DirectoryPlan sequenceEpisodes(const std::vector<std::filesystem::path>& files) {
  return sequenceEpisodesKeyed(files, [&](size_t i) { return pathKey(files[i]); });
}

namespace {

// A key already in the plan keeps its value.
void mergeInto(DirectoryPlan& plan, const DirectoryPlan& more) {
  for (const auto& entry : more) plan.insert(entry);
}

}  // namespace

DirectoryPlan buildDirectoryPlan(const std::vector<std::filesystem::path>& inputs) {
  DirectoryPlan plan;
  try {
    // Inputs per folder as spelled; duplicates count, as they are inputs too.
    std::map<std::filesystem::path, size_t> inputCounts;
    for (const std::filesystem::path& input : inputs) ++inputCounts[input.parent_path()];

    for (const auto& [parent, inputCount] : inputCounts) {
      const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
      const auto wanted = [](const std::filesystem::path& name) {
        const std::u16string extension = platform::pathText(name.extension());
        return isSubtitleExtension(extension) || isVideoExtension(extension);
      };
      // A folder that cannot be listed completely contributes nothing: a partial list could
      // look like a whole series.
      Result<std::vector<FolderFile>> listed = listWantedFiles(folder, wanted);
      if (!listed) continue;
      const FolderKeys keys(folder);
      std::vector<FolderFile> subtitles, videos;
      for (FolderFile& file : *listed) {
        if (isSubtitleExtension(platform::pathText(file.path.extension()))) subtitles.push_back(std::move(file));
        else videos.push_back(std::move(file));
      }
      const auto sequence = [&](const std::vector<FolderFile>& list) {
        std::vector<std::filesystem::path> paths;
        paths.reserve(list.size());
        for (const FolderFile& file : list) paths.push_back(file.path);
        return sequenceEpisodesKeyed(paths, [&](size_t i) { return keys.keyOf(list[i]); });
      };
      if (subtitles.size() == inputCount) mergeInto(plan, sequence(subtitles));
      mergeInto(plan, sequence(videos));
      plan.folderVideos[folder] = std::move(videos);
    }
    // Once the plan is whole: the episodes of a folder's videos may come from it.
    for (const auto& [folder, videos] : plan.folderVideos) {
      if (videos.size() < 2) continue;
      const FolderKeys keys(folder);
      std::vector<NameFacts> facts;
      facts.reserve(videos.size());
      for (const FolderFile& video : videos) {
        facts.push_back(nameFacts(video.path, [&]() -> int32_t {
          if (plan.empty()) return -1;
          const auto found = plan.find(keys.keyOf(video));
          return found != plan.end() ? found->second : -1;
        }));
      }
      plan.folderIndexes.emplace(folder, VideoIndex(std::move(facts)));
    }
  } catch (const std::exception&) {
    // Out of memory (or a name the patterns cannot handle) while planning: the plan is
    // optional, so convert without the series numbering rather than not at all.
  }
  return plan;
}

}  // namespace tav
