#include "app/pipeline.h"

#include <algorithm>
#include <new>
#include <optional>

#include "app/failure_messages.h"
#include "app/output_files.h"
#include "platform/platform.h"
#include "encoding/decode.h"
#include "text/strings.h"

namespace tav {

static_assert(kMaxInputBytes == uint64_t(512) << 20, "the TooLarge message names the limit");

Result<std::string> readInput(platform::InputFile& file, uint64_t limit) {
  const Result<uint64_t> size = file.size();
  if (!size) return size.error();
  if (*size > limit) return Error{ErrorKind::TooLarge};
  return file.readAll(size_t(limit));
}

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

void discardOutputs(std::vector<std::filesystem::path>& outputs, RunShared& shared, OutputNaming naming) {
  for (const std::filesystem::path& output : outputs) {
    if (naming == OutputNaming::FreeName) shared.names.discard(output);
    else platform::deleteFile(output);
  }
  outputs.clear();
}

// Saves `document` under `wanted` (fitted) and no other name: nothing when that name is taken.
// As writeToFreeName, nothing is left behind when a step fails.
Result<std::optional<std::filesystem::path>> saveUnlessThere(const std::filesystem::path& wanted,
                                                             std::string_view document, unsigned permissions,
                                                             bool byteOrderMark) {
  const std::filesystem::path name = fittingName(wanted);
  if (name.empty()) return Error{ErrorKind::NoFreeName, 0};
  if (platform::nameExists(name)) return std::optional<std::filesystem::path>();
  if (document.empty()) return Error{ErrorKind::Write, 0};
  const std::filesystem::path parent = name.parent_path();
  const Result<std::filesystem::path> temporary =
      writeTemporaryFile(parent.empty() ? std::filesystem::path(".") : parent, document, permissions, byteOrderMark);
  if (!temporary) return temporary.error();
  const Result<platform::Moved> moved = platform::moveToNewName(*temporary, name);
  if (moved && *moved == platform::Moved::Done) return std::optional<std::filesystem::path>(name);
  platform::deleteFile(*temporary);
  if (!moved) return moved.error();
  return std::optional<std::filesystem::path>();  // made meanwhile, by another input of the run
}

}  // namespace

Result<ConvertedFile> convertFile(const SubtitleInput& input, SubtitleFormat target, const DirectoryPlan& plan) {
  RunShared shared;
  return convertFile(input, target, plan, shared);
}

Result<ConvertedFile> convertFile(const SubtitleInput& input, SubtitleFormat target, const DirectoryPlan& plan,
                                  RunShared& shared, bool dual, OutputNaming naming) {
  // The one barrier of the file: nothing escapes, an unexpected error fails this file as what
  // it was, and the run goes on.
  std::vector<std::filesystem::path> outputs;
  try {
    std::string bytes;
    unsigned permissions = 0666;
    std::unique_lock<std::mutex> largeTurn(shared.largeInput, std::defer_lock);
    {
      platform::InputFile file;
      if (Result<void> opened = file.open(input.path); !opened) return opened.error();
      if (const Result<uint64_t> size = file.size(); size && *size > kLargeInputBytes) largeTurn.lock();
      Result<std::string> read = readInput(file);
      if (!read) return read.error();
      bytes = std::move(*read);
      // A private subtitle gives private outputs.
      permissions = file.permissions();
    }

    Result<DecodedText> decoded = decodeFileText(bytes);
    std::string().swap(bytes);
    if (!decoded) return decoded.error();
    std::u16string text = std::move(decoded->text);
    const size_t replaced = decoded->replaced;
    // Decoders size their output for the worst case (a unit per byte); Korean UTF-8 needs
    // two thirds of that, and the text is held until the cues are read. Shrinking copies the
    // text (twice its size at once), which a text with next to nothing over (ASCII with a few
    // other letters) does not pay for.
    if (text.capacity() - text.size() > text.size() / 32) text.shrink_to_fit();

    const std::filesystem::path video = findMatchingVideo(input.path, plan);
    FrameSize frame;
    // A copy in the target format has no frame to lay out, unless a dual document is made.
    if (target == SubtitleFormat::Ass && (!inTargetFormat(input.format, target) || dual) && !video.empty())
      if (const std::optional<VideoFrame> probed = shared.videoSizes.probe(video))
        frame = {probed->width, probed->height};

    const std::u16string baseName = outputBaseName(input.path, video);
    Conversion conversion = convertText(std::move(text), input.format, target, frame, baseName, dual,
                                        languageSuffixes(platform::pathText(input.path.stem())));
    if (!conversion) return conversion.error();

    const std::u16string targetExtension = extensionFor(target);
    std::vector<std::filesystem::path> alreadyThere;
    for (OutputDocument& document : conversion->documents) {
      const std::filesystem::path wanted = outputPathFor(input.path, baseName, document.segment, targetExtension);
      if (naming == OutputNaming::OnlyNew) {
        Result<std::optional<std::filesystem::path>> saved =
            saveUnlessThere(wanted, document.text, permissions, formatInfo(target).byteOrderMark);
        std::string().swap(document.text);
        if (!saved) {
          discardOutputs(outputs, shared, naming);
          return saved.error();
        }
        if (*saved) outputs.push_back(std::move(**saved));
        else alreadyThere.push_back(wanted);
        continue;
      }
      Result<std::filesystem::path> saved =
          shared.names.save(wanted, document.text, permissions, formatInfo(target).byteOrderMark);
      std::string().swap(document.text);
      if (!saved) {
        // All or nothing: a file that lacks one of its languages is not converted.
        discardOutputs(outputs, shared, naming);
        return saved.error();
      }
      outputs.push_back(std::move(*saved));
    }
    conversion->account.replacedCharacters = replaced;
    return ConvertedFile{std::move(outputs), std::move(conversion->account), std::move(alreadyThere)};
  } catch (...) {
    discardOutputs(outputs, shared, naming);
    return caughtError();
  }
}

}  // namespace tav
