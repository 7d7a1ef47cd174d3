#include "text/formats.h"

#include "platform/platform.h"
#include "text/strings.h"

namespace tav {

SubtitleFormat subtitleFormatOf(std::u16string_view extension) {
  const std::u16string ext = lowerCase(extension);
  if (ext == u".smi" || ext == u".sami") return SubtitleFormat::Sami;
  if (ext == u".srt") return SubtitleFormat::SubRip;
  if (ext == u".ass") return SubtitleFormat::Ass;
  if (ext == u".ssa") return SubtitleFormat::Ssa;
  if (ext == u".vtt") return SubtitleFormat::WebVtt;
  return SubtitleFormat::None;
}

bool isSubtitleExtension(std::u16string_view extension) { return subtitleFormatOf(extension) != SubtitleFormat::None; }

std::u16string extensionOf(const std::filesystem::path& path) { return platform::pathText(path.extension()); }

std::optional<SubtitleInput> subtitleInput(std::filesystem::path path) {
  const SubtitleFormat format = subtitleFormatOf(extensionOf(path));
  if (format == SubtitleFormat::None) return std::nullopt;
  return SubtitleInput{std::move(path), format};
}

std::vector<std::filesystem::path> pathsOf(const InputList& inputs) {
  std::vector<std::filesystem::path> paths;
  paths.reserve(inputs.size());
  for (const SubtitleInput& input : inputs) paths.push_back(input.path);
  return paths;
}

bool inTargetFormat(SubtitleFormat format, TargetFormat target) {
  switch (format) {
    case SubtitleFormat::Sami: return target == TargetFormat::Smi;
    case SubtitleFormat::SubRip: return target == TargetFormat::Srt;
    case SubtitleFormat::Ass: return target == TargetFormat::Ass;
    case SubtitleFormat::WebVtt: return target == TargetFormat::Vtt;
    default: return false;
  }
}

std::u16string extensionFor(TargetFormat target) {
  switch (target) {
    case TargetFormat::Smi: return u".smi";
    case TargetFormat::Ass: return u".ass";
    case TargetFormat::Vtt: return u".vtt";
    default: return u".srt";
  }
}

}  // namespace tav
