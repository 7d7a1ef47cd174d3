// The subtitle formats: the formats an input's extension names and the formats the program
// writes. The readers, the directory plan, the command line and the conversion all ask here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

// The formats the program writes.
enum class TargetFormat { Smi = 0, Srt = 1, Ass = 2, Vtt = 3 };

// ".smi", ".ass", ".vtt", or ".srt" for Srt and any other value.
std::u16string extensionFor(TargetFormat target);

// True when an input of `format` is already in the target format by content: SAMI, SubRip,
// ASS and WebVTT each into their own target; SSA is not ASS as written and is rebuilt.
bool inTargetFormat(SubtitleFormat format, TargetFormat target);

}  // namespace tav
