#include "app/pipeline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>

#include "cleanup/credit.h"
#include "cleanup/same_format.h"
#include "platform/platform.h"
#include "text/decode.h"
#include "readers/cue_language.h"
#include "text/output_files.h"
#include "text/strings.h"
#include "video/video_probe.h"
#include "writers/ass_writer.h"
#include "writers/smi_writer.h"
#include "writers/srt_writer.h"

namespace tav {

std::u16string extensionFor(TargetFormat target) {
  switch (target) {
    case TargetFormat::Smi: return u".smi";
    case TargetFormat::Ass: return u".ass";
    default: return u".srt";
  }
}

std::u16string renderDocument(TargetFormat target, const CueList& cues, int32_t playResX,
                              int32_t playResY, int32_t fontSize, const SmiStyleSheet& styleSheet) {
  switch (target) {
    case TargetFormat::Smi: return renderSmi(cues);
    case TargetFormat::Ass: return renderAss(cues, playResX, playResY, fontSize, styleSheet);
    default: return renderSrt(cues);
  }
}

int32_t fontSizeForHeight(int32_t height) {
  return std::max<int32_t>(10, int32_t(std::lround(double(height) * 75.0 / 1080.0)));
}

namespace {

constexpr size_t kReadChunk = 1 << 20;

FileResult failure(const char16_t* message) { return {false, message}; }

// Reads the whole file; `message` is set on failure.
bool readAll(const std::filesystem::path& path, std::string& bytes, const char16_t*& message) {
  platform::InputFile file;
  if (!file.open(path)) {
    message = messages::kCannotOpen;
    return false;
  }
  int64_t size = 0;
  if (!file.size(size) || size < 0) {
    message = messages::kSizeFailed;
    return false;
  }
  // The size is known, so the whole file fits without the doubling growth that would
  // briefly hold two copies of a large input; a file that grows meanwhile still reads whole.
  bytes.reserve(size_t(std::min<uint64_t>(uint64_t(size), SIZE_MAX / 2)) + 1);
  std::string buffer(kReadChunk, '\0');
  for (;;) {
    size_t got = 0;
    if (!file.read(buffer.data(), buffer.size(), got)) {
      message = messages::kReadFailed;
      return false;
    }
    if (got == 0) return true;
    bytes.append(buffer.data(), got);
  }
}

// The output path: the folder of the input, the base name, the language segment (unless
// empty or "und") and the target extension.
std::filesystem::path outputPathFor(const std::filesystem::path& input, const std::u16string& baseName,
                                    const std::string& language, const std::u16string& extension) {
  std::u16string name = baseName;
  if (!language.empty() && language != "und") name += u"." + decodeWithCodePage(language, 65001);
  name += extension;
  return input.parent_path() / platform::pathFromText(name);
}

// The stem of the matched video, or of the input, without language segments.
std::u16string outputBaseName(const std::filesystem::path& input, const std::filesystem::path& video) {
  const std::filesystem::path& named = video.empty() ? input : video;
  return stripLanguageSuffixes(platform::pathText(named.stem()));
}

// `text` is taken over and released as soon as it is no longer needed: a large input
// should not be held in several forms at once.
FileResult convertSameFormat(const std::filesystem::path& input, const std::u16string& extension,
                             std::u16string text, const DirectoryPlan& plan) {
  if (readSubtitle(extension, text).empty()) return failure(messages::kNoCues);
  std::u16string cleaned;
  if (extension == u".smi") cleaned = cleanSmiCredits(text);
  else if (extension == u".ass") cleaned = cleanAssCredits(text);
  else cleaned = cleanSrtCredits(text);
  std::u16string().swap(text);
  if (readSubtitle(extension, cleaned).empty()) return failure(messages::kOnlyCredits);
  const std::u16string baseName = outputBaseName(input, findMatchingVideo(input, plan));
  if (!writeToFreeName(outputPathFor(input, baseName, "", extension), cleaned)) return failure(messages::kSaveFailed);
  return {true, {}};
}

FileResult convertToOtherFormat(const std::filesystem::path& input, const std::u16string& extension,
                                std::u16string text, TargetFormat target, const DirectoryPlan& plan) {
  CueList cues = readSubtitle(extension, text);
  if (cues.empty()) return failure(messages::kNoCues);
  SmiStyleSheet styleSheet;
  if (target == TargetFormat::Ass && extension == u".smi") styleSheet = parseSmiStyleSheet(text);
  std::u16string().swap(text);
  removeCreditCues(cues);
  if (cues.empty()) return failure(messages::kOnlyCredits);
  resolveLanguages(cues);

  std::map<std::string, CueList> groups;  // byte order: en, jp, ko, und
  for (SubtitleCue& cue : cues) groups[cue.language.empty() ? "und" : cue.language].push_back(std::move(cue));
  CueList().swap(cues);

  const std::filesystem::path video = findMatchingVideo(input, plan);
  const std::u16string baseName = outputBaseName(input, video);

  int32_t playResX = 1920, playResY = 1080, fontSize = 75;
  int32_t width = 0, height = 0;
  if (target == TargetFormat::Ass && !video.empty() && probeVideoSize(video, width, height) && width > 0 &&
      height > 0) {
    playResX = width;
    playResY = height;
    fontSize = fontSizeForHeight(height);
  }

  const std::u16string targetExtension = extensionFor(target);
  for (auto& [language, group] : groups) {
    sortCuesByStart(group);
    const std::u16string document = renderDocument(target, group, playResX, playResY, fontSize, styleSheet);
    CueList().swap(group);
    if (!writeToFreeName(outputPathFor(input, baseName, language, targetExtension), document))
      return failure(messages::kSaveFailed);
  }
  return {true, {}};
}

}  // namespace

FileResult convertFile(const std::filesystem::path& input, TargetFormat target, const DirectoryPlan& plan) {
  // Nothing may escape: an unexpected error (memory, a pattern that runs out of stack)
  // fails this file with the message of the step it happened in, and the run goes on.
  const char16_t* stage = messages::kReadFailed;
  try {
    std::string bytes;
    const char16_t* message = nullptr;
    if (!readAll(input, bytes, message)) return failure(message);

    stage = messages::kEncodingFailed;
    std::u16string text = decodeText(bytes);
    std::string().swap(bytes);
    if (text.empty()) return failure(messages::kEncodingFailed);

    stage = messages::kNoCues;
    const std::u16string extension = lowerCase(platform::pathText(input.extension()));
    if (extension == extensionFor(target)) return convertSameFormat(input, extension, std::move(text), plan);
    return convertToOtherFormat(input, extension, std::move(text), target, plan);
  } catch (...) {
    return failure(stage);
  }
}

}  // namespace tav
