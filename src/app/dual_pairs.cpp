#include "app/dual_pairs.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <utility>

#include "app/output_files.h"
#include "platform/platform.h"
#include "text/decode.h"
#include "text/strings.h"
#include "video/video_probe.h"

namespace tav {
namespace {

FileResult failure(const char16_t* message) { return {false, message, {}, {}}; }

// The file's text, decoded; `message` is set on failure.
bool readText(const std::filesystem::path& input, std::u16string& text, unsigned& permissions,
              const char16_t*& message) {
  std::string bytes;
  {
    platform::InputFile file;
    if (!file.open(input)) {
      message = messages::kCannotOpen;
      return false;
    }
    int64_t size = 0;
    if (!file.size(size) || size < 0) {
      message = messages::kSizeFailed;
      return false;
    }
    if (uint64_t(size) > kMaxInputBytes || !file.readAll(bytes, kMaxInputBytes)) {
      message = messages::kReadFailed;
      return false;
    }
    permissions = file.permissions();
  }
  text = decodeText(bytes);
  if (text.empty()) {
    message = messages::kEncodingFailed;
    return false;
  }
  return true;
}

// The same file by another spelling ("a.srt" and "./a.srt") is no pair.
std::filesystem::path samenessKey(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).lexically_normal();
}

}  // namespace

std::vector<DualPair> findDualPairs(const std::vector<std::filesystem::path>& inputs) {
  struct Name {
    size_t order;
    std::vector<std::filesystem::path> files;
  };
  std::map<std::pair<std::filesystem::path, std::u16string>, Name> names;
  for (const std::filesystem::path& input : inputs) {
    const std::u16string stem = lowerCase(stripLanguageSuffixes(platform::pathText(input.stem())));
    auto [entry, added] = names.try_emplace({samenessKey(input).parent_path(), stem}, Name{names.size(), {}});
    std::vector<std::filesystem::path>& files = entry->second.files;
    if (files.size() == 2) continue;
    if (files.size() == 1 && samenessKey(files[0]) == samenessKey(input)) continue;
    files.push_back(input);
  }
  std::vector<std::pair<size_t, DualPair>> found;
  for (auto& [key, name] : names)
    if (name.files.size() == 2) found.push_back({name.order, {name.files[0], name.files[1]}});
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<DualPair> pairs;
  for (auto& [order, pair] : found) pairs.push_back(std::move(pair));
  return pairs;
}

std::filesystem::path dualPairName(const DualPair& pair) {
  return pair.first.parent_path() / platform::pathFromText(platform::pathText(pair.first.filename()) + u" + " +
                                                           platform::pathText(pair.second.filename()));
}

FileResult convertDualPair(const DualPair& pair, TargetFormat target, const DirectoryPlan& plan) {
  const char16_t* stage = messages::kReadFailed;
  try {
    const std::filesystem::path video = findMatchingVideo(pair.first, plan);
    FrameSize frame;
    int32_t width = 0, height = 0;
    if (target == TargetFormat::Ass && !video.empty() && probeVideoSize(video, width, height) && width > 0 &&
        height > 0)
      frame = {width, height};

    LanguageGroups read[2];
    unsigned permissions = 0666;
    const std::filesystem::path* files[2] = {&pair.first, &pair.second};
    for (int k = 0; k < 2; ++k) {
      std::u16string text;
      unsigned filePermissions = 0666;
      const char16_t* message = nullptr;
      if (!readText(*files[k], text, filePermissions, message)) return failure(message);
      if (k == 0) permissions = filePermissions;
      stage = messages::kNoCues;
      const std::u16string extension = lowerCase(platform::pathText(files[k]->extension()));
      read[k] = readLanguageGroups(std::move(text), extension, target);
      if (read[k].failure) return failure(read[k].failure);
    }
    // Each file gives its first language; Korean goes first.
    const bool swap =
        read[0].groups[0].first != Language::fromCode("ko") && read[1].groups[0].first == Language::fromCode("ko");
    const LanguageGroups& top = read[swap ? 1 : 0];
    const LanguageGroups& below = read[swap ? 0 : 1];
    stage = messages::kSaveFailed;
    const std::u16string document =
        renderDualDocument(target, top.groups[0].second, below.groups[0].second, frame, top.styleSheet);
    const std::filesystem::path wanted = outputPathFor(pair.first, outputBaseName(pair.first, video),
                                                       dualSegment(top.groups[0].first), extensionFor(target));
    FileResult result{true, {}, {}, {}};
    std::filesystem::path writtenAs;
    if (!writeToFreeName(wanted, document, permissions, &writtenAs, target != TargetFormat::Vtt))
      return failure(messages::kSaveFailed);
    result.outputs.push_back(std::move(writtenAs));
    return result;
  } catch (...) {
    return failure(stage);
  }
}

}  // namespace tav
