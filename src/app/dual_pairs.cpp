/*
 * Pairs up the subtitle files of one film among a run's inputs and converts each pair into one
 * two-language document. findDualPairs groups inputs by their normalized folder and their
 * lowercased stem without language suffixes, keeps the first two different files of each group and
 * returns the groups in order of first appearance. convertDualPair reads both files through
 * readText, puts the Korean one on top when only the second is Korean, renders the first language
 * group of each and writes the result beside the first file. dualPairName gives the name the pair
 * is reported under.
 */
#include "app/dual_pairs.h"

#include <algorithm>
#include <map>
#include <new>
#include <system_error>
#include <utility>

#include "app/failure_messages.h"
#include "app/output_files.h"
#include "platform/platform.h"
#include "encoding/decode.h"
#include "text/strings.h"
#include "video/video_probe.h"

namespace tav {
namespace {

// The file's text, decoded, and its permissions; fails as convertFile's reading does.
Result<std::pair<std::u16string, unsigned>> readText(const std::filesystem::path& input) {
  std::string bytes;
  unsigned permissions = 0666;
  {
    platform::InputFile file;
    if (Result<void> opened = file.open(input); !opened) return opened.error();
    Result<std::string> read = readInput(file);
    if (!read) return read.error();
    bytes = std::move(*read);
    // Only a successful read replaces the 0666 default with the file's own permissions.
    permissions = file.permissions();
  }
  Result<DecodedText> decoded = decodeFileText(bytes);
  if (!decoded) return decoded.error();
  return std::pair{std::move(decoded->text), permissions};
}

// The same file by another spelling ("a.srt" and "./a.srt") is no pair.
std::filesystem::path samenessKey(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // When absolute() fails, the path as given is normalized instead; lexically_normal makes
  // "./a.srt" and "a.srt" the same key.
  return (error ? path : absolute).lexically_normal();
}

}  // namespace

std::vector<DualPair> findDualPairs(const InputList& inputs) {
  struct Name {
    size_t order;
    InputList files;
  };
  // The map's key order is by folder and stem, so order records each name's first appearance for
  // restoring argument order later.
  std::map<std::pair<std::filesystem::path, std::u16string>, Name> names;
  for (const SubtitleInput& input : inputs) {
    // "Movie.EN.srt" gives the stem "Movie.EN", then "Movie" without its language segment, then
    // "movie".
    const std::u16string stem = lowerCase(stripLanguageSuffixes(platform::pathText(input.path.stem())));
    // names.size() is evaluated before the insertion, so the first new name gets 0 and the next 1;
    // for a name already present the value is built but dropped.
    auto [entry, added] = names.try_emplace({samenessKey(input.path).parent_path(), stem}, Name{names.size(), {}});
    InputList& files = entry->second.files;
    // A third file of a name is ignored: only the first two in argument order pair.
    if (files.size() == 2) continue;
    // The same file again, even by another spelling, is skipped, so a later different file can
    // still become the second.
    if (files.size() == 1 && samenessKey(files[0].path) == samenessKey(input.path)) continue;
    files.push_back(input);
  }
  std::vector<std::pair<size_t, DualPair>> found;
  for (auto& [key, name] : names)
    if (name.files.size() == 2) found.push_back({name.order, {name.files[0], name.files[1]}});
  // Orders are unique per name, so an unstable sort still yields argument order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<DualPair> pairs;
  for (auto& [order, pair] : found) pairs.push_back(std::move(pair));
  return pairs;
}

std::filesystem::path dualPairName(const DualPair& pair) {
  return pair.first.path.parent_path() /
         platform::pathFromText(platform::pathText(pair.first.path.filename()) + u" + " +
                                platform::pathText(pair.second.path.filename()));
}

Result<ConvertedFile> convertDualPair(const DualPair& pair, SubtitleFormat target, const DirectoryPlan& plan) {
  // The pair's one barrier, as convertFile's for a file.
  try {
    const std::filesystem::path video = findMatchingVideo(pair.first.path, plan);
    FrameSize frame;
    // The frame size is probed only for ASS output with a matched video; otherwise frame keeps its
    // default.
    if (target == SubtitleFormat::Ass && !video.empty())
      if (const std::optional<VideoFrame> probed = probeVideoSize(video)) frame = {probed->width, probed->height};

    LanguageGroups read[2];
    unsigned permissions = 0666;
    // Both files go through the same loop; the first one that fails to read or parse ends the pair
    // with its own error, so the second is never read when the first fails.
    const SubtitleInput* files[2] = {&pair.first, &pair.second};
    for (int k = 0; k < 2; ++k) {
      Result<std::pair<std::u16string, unsigned>> text = readText(files[k]->path);
      if (!text) return text.error();
      // The output takes the first file's permissions only.
      if (k == 0) permissions = text->second;
      Result<LanguageGroups> groups = readLanguageGroups(std::move(text->first), files[k]->format, target);
      if (!groups) return groups.error();
      read[k] = std::move(*groups);
    }
    // Each file gives its first language; Korean goes first.
    const bool swap =
        read[0].groups[0].first != Language::fromCode("ko") && read[1].groups[0].first == Language::fromCode("ko");
    const LanguageGroups& top = read[swap ? 1 : 0];
    const LanguageGroups& below = read[swap ? 0 : 1];
    const std::string document =
        renderDualDocument(target, top.groups[0].second, below.groups[0].second, frame, top.styleSheet);
    // The name is built from the first file's path even when it was swapped below, while the
    // segment follows the top language.
    const std::filesystem::path wanted = outputPathFor(pair.first.path, outputBaseName(pair.first.path, video),
                                                       dualSegment(top.groups[0].first), extensionFor(target));
    Result<std::filesystem::path> written =
        writeToFreeName(wanted, document, permissions, formatInfo(target).byteOrderMark);
    if (!written) return written.error();
    ConvertedFile converted{{std::move(*written)}, {}, {}};
    // Both files' first language is the same, so the document has no second language.
    converted.account.noSecondLanguage = top.groups[0].first == below.groups[0].first;
    return converted;
  } catch (...) {
    // Any exception, out of memory included, becomes this pair's error, so the function never
    // throws.
    return caughtError();
  }
}

}  // namespace tav
