// The subtitle formats: the formats an input's extension names and the formats the program
// writes. The readers, the directory plan, the command line and the conversion all ask here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// The format family a file's (case-insensitive) extension names: ".smi" and ".sami" are
// SAMI, ".srt" SubRip, ".ass" ASS and ".ssa" its older SSA v4 form, which the ASS reader
// reads but which is not ASS as written, ".vtt" WebVTT.
enum class SubtitleFormat { None, Sami, SubRip, Ass, Ssa, WebVtt };
SubtitleFormat subtitleFormatOf(std::u16string_view extension);

// ".smi", ".sami", ".srt", ".ass", ".ssa" or ".vtt", case-insensitively.
bool isSubtitleExtension(std::u16string_view extension);

// The extension as std::filesystem defines it, as UTF-16 text.
std::u16string extensionOf(const std::filesystem::path& path);

// One input of a run: its path as given (not made absolute, not checked on disk) and the
// format its extension names. Classified once, where the path enters the program (the command
// line, the collector's queue); everything after reads `format`, never the extension again.
struct SubtitleInput {
  std::filesystem::path path;
  SubtitleFormat format = SubtitleFormat::None;
  bool operator==(const SubtitleInput&) const = default;
};

// The ordered inputs of one run; a path given twice stays twice.
using InputList = std::vector<SubtitleInput>;

// The input `path` names when its extension is a subtitle extension; nothing otherwise.
std::optional<SubtitleInput> subtitleInput(std::filesystem::path path);

// The paths of `inputs`, in order.
std::vector<std::filesystem::path> pathsOf(const InputList& inputs);

// The formats the program writes.
enum class TargetFormat { Smi = 0, Srt = 1, Ass = 2, Vtt = 3 };

// ".smi", ".ass", ".vtt", or ".srt" for Srt and any other value.
std::u16string extensionFor(TargetFormat target);

// True when an input of `format` is already in the target format by content: SAMI, SubRip,
// ASS and WebVTT each into their own target; SSA is not ASS as written and is rebuilt.
bool inTargetFormat(SubtitleFormat format, TargetFormat target);

}  // namespace tav
