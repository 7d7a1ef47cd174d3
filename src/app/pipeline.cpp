#include "app/pipeline.h"

#include <algorithm>
#include <new>

#include "platform/platform.h"
#include "text/decode.h"
#include "text/output_files.h"
#include "text/strings.h"
#include "video/video_probe.h"

namespace tav {

namespace {

FileResult failure(const char16_t* message) { return {false, message, {}}; }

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

}  // namespace

FileResult convertFile(const std::filesystem::path& input, TargetFormat target, const DirectoryPlan& plan) {
  // Nothing may escape: an unexpected error (memory, above all) fails this file with the
  // message of the step it happened in, and the run goes on.
  const char16_t* stage = messages::kReadFailed;
  try {
    std::string bytes;
    unsigned permissions = 0666;
    {
      platform::InputFile file;
      if (!file.open(input)) return failure(messages::kCannotOpen);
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
    if (target == TargetFormat::Ass && extension != u".ass" && !video.empty() &&
        probeVideoSize(video, width, height) && width > 0 && height > 0)
      frame = {width, height};

    Conversion conversion = convertText(std::move(text), extension, target, frame);
    if (conversion.failure) return failure(conversion.failure);

    stage = messages::kSaveFailed;
    const std::u16string baseName = outputBaseName(input, video);
    const std::u16string targetExtension = extensionFor(target);
    FileResult result{true, {}, {}};
    for (OutputDocument& document : conversion.documents) {
      std::filesystem::path writtenAs;
      const bool written = writeToFreeName(outputPathFor(input, baseName, document.language, targetExtension),
                                           document.text, permissions, &writtenAs);
      std::u16string().swap(document.text);
      if (!written) return failure(messages::kSaveFailed);
      result.outputs.push_back(std::move(writtenAs));
    }
    return result;
  } catch (...) {
    return failure(stage);
  }
}

}  // namespace tav
