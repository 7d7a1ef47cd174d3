#include "app/pipeline.h"

#include <algorithm>
#include <new>

#include "app/output_files.h"
#include "platform/platform.h"
#include "text/decode.h"
#include "text/strings.h"

namespace tav {

namespace {

FileResult failure(const char16_t* message) { return {false, message, {}, {}}; }

static_assert(kMaxInputBytes == uint64_t(512) << 20, "messages::kTooLarge names the limit");

// Reads the whole file; `message` is set on failure. A file
// larger than kMaxInputBytes (also one that grows past it while read) is not read.
bool readAll(platform::InputFile& file, std::string& bytes, const char16_t*& message) {
  int64_t size = 0;
  if (!file.size(size) || size < 0) {
    message = messages::kSizeFailed;
    return false;
  }
  if (uint64_t(size) > kMaxInputBytes) {
    message = messages::kTooLarge;
    return false;
  }
  if (!file.readAll(bytes, kMaxInputBytes)) {
    message = messages::kReadFailed;
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path outputPathFor(const std::filesystem::path& input, const std::u16string& baseName,
                                    std::u16string_view segment, const std::u16string& extension) {
  std::u16string name = baseName;
  // Appended in two steps: GCC 12 warns (-Wrestrict) about u"." + string at -O3.
  if (!segment.empty()) {
    name += u'.';
    name += segment;
  }
  name += extension;
  return input.parent_path() / platform::pathFromText(name);
}

std::u16string outputBaseName(const std::filesystem::path& input, const std::filesystem::path& video) {
  const std::filesystem::path& named = video.empty() ? input : video;
  return stripLanguageSuffixes(platform::pathText(named.stem()));
}

namespace {

void discardOutputs(FileResult& result, RunShared& shared) {
  for (const std::filesystem::path& output : result.outputs) shared.names.discard(output);
  result.outputs.clear();
}

}  // namespace

FileResult convertFile(const std::filesystem::path& input, TargetFormat target, const DirectoryPlan& plan) {
  RunShared shared;
  return convertFile(input, target, plan, shared);
}

FileResult convertFile(const std::filesystem::path& input, TargetFormat target, const DirectoryPlan& plan,
                       RunShared& shared, bool dual) {
  // Nothing may escape: an unexpected error (memory, above all) fails this file with the
  // message of the step it happened in, and the run goes on.
  const char16_t* stage = messages::kReadFailed;
  try {
    std::string bytes;
    unsigned permissions = 0666;
    std::unique_lock<std::mutex> largeTurn(shared.largeInput, std::defer_lock);
    {
      platform::InputFile file;
      if (!file.open(input)) return failure(messages::kCannotOpen);
      int64_t size = 0;
      if (file.size(size) && uint64_t(size) > kLargeInputBytes) largeTurn.lock();
      const char16_t* message = nullptr;
      if (!readAll(file, bytes, message)) return failure(message);
      // A private subtitle gives private outputs.
      permissions = file.permissions();
    }

    stage = messages::kEncodingFailed;
    std::u16string text = decodeText(bytes);
    std::string().swap(bytes);
    if (text.empty()) return failure(messages::kEncodingFailed);

    stage = messages::kNoCues;
    const std::u16string extension = lowerCase(platform::pathText(input.extension()));
    const std::filesystem::path video = findMatchingVideo(input, plan);
    FrameSize frame;
    int32_t width = 0, height = 0;
    if (target == TargetFormat::Ass && (extension != u".ass" || dual) && !video.empty() &&
        shared.videoSizes.probe(video, width, height) && width > 0 && height > 0)
      frame = {width, height};

    const std::u16string baseName = outputBaseName(input, video);
    Conversion conversion = convertText(std::move(text), extension, target, frame, baseName, dual);
    if (conversion.failure) return failure(conversion.failure);

    stage = messages::kSaveFailed;
    const std::u16string targetExtension = extensionFor(target);
    FileResult result{true, {}, {}, {}};
    try {
      for (OutputDocument& document : conversion.documents) {
        FreeNames::Saved saved = shared.names.save(outputPathFor(input, baseName, document.segment, targetExtension),
                                                   document.text, permissions, target != TargetFormat::Vtt);
        std::u16string().swap(document.text);
        if (!saved.ok) {
          // All or nothing: a file that lacks one of its languages is not converted.
          discardOutputs(result, shared);
          FileResult failed = failure(messages::kSaveFailed);
          failed.reason = platform::systemErrorText(saved.error);
          return failed;
        }
        result.outputs.push_back(std::move(saved.path));
      }
    } catch (...) {
      discardOutputs(result, shared);
      throw;
    }
    return result;
  } catch (...) {
    return failure(stage);
  }
}

}  // namespace tav
