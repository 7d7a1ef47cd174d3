// The subtitle formats and the facts of each that every layer may read: its names, the
// extensions that name it, whether the program writes it and with which byte-order mark. What
// the conversion does with a format (its reader, clean-up and writer) is the other half of its
// row, in app/format_table.h. Adding a format is a row here and a row there.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// One name per format, the same as its files and functions (readSmi, srt_writer, ...). SSA is
// the older form of ASS: the ASS reader reads it, but it is not ASS as written.
enum class SubtitleFormat { Smi, Srt, Ass, Ssa, Vtt };

// The facts of one format.
struct FormatInfo {
  SubtitleFormat format;
  std::u16string_view name;   // "srt": the --to name and the written extension without its dot
  std::u16string_view title;  // "SubRip", for the help
  // Lower case with the dot; the first is the one written. An unused slot is empty.
  std::array<std::u16string_view, 2> extensions;
  bool written;        // a target of --to
  bool byteOrderMark;  // a written file starts with the UTF-8 byte-order mark
};

// Every format, one row each, in the order lists show them.
std::span<const FormatInfo> formatTable();
const FormatInfo& formatInfo(SubtitleFormat format);

// The target when no --to is given.
inline constexpr SubtitleFormat kDefaultTarget = SubtitleFormat::Srt;

// The format a (case-insensitive) extension with its dot names; nothing for any other.
std::optional<SubtitleFormat> formatOfExtension(std::u16string_view extension);
bool isSubtitleExtension(std::u16string_view extension);

// The written format a (case-insensitive) --to name names; nothing for any other.
std::optional<SubtitleFormat> targetNamed(std::u16string_view name);

// "srt, smi, ass, vtt": the --to names, the default first, for messages.
std::u16string targetNameList();
// ".smi, .sami, .srt, .ass, .ssa or .vtt": every extension read, for messages; `separator`
// between all of them instead ("/") when given.
std::u16string extensionList(std::u16string_view separator = {});

// The extension written for a target: ".srt".
std::u16string extensionFor(SubtitleFormat target);

// True when an input of `format` is already in the target format by content: each written
// format into itself; SSA is not ASS as written and is rebuilt.
inline bool inTargetFormat(SubtitleFormat format, SubtitleFormat target) { return format == target; }

// The extension as std::filesystem defines it, as UTF-16 text.
std::u16string extensionOf(const std::filesystem::path& path);

// One input of a run: its path as given (not made absolute, not checked on disk) and the
// format its extension names. Classified once, where the path enters the program (the command
// line, the collector's queue); everything after reads `format`, never the extension again.
struct SubtitleInput {
  std::filesystem::path path;
  SubtitleFormat format = SubtitleFormat::Srt;
  bool operator==(const SubtitleInput&) const = default;
};

// The ordered inputs of one run; a path given twice stays twice.
using InputList = std::vector<SubtitleInput>;

// The input `path` names when its extension is a subtitle extension; nothing otherwise.
std::optional<SubtitleInput> subtitleInput(std::filesystem::path path);

// The paths of `inputs`, in order.
std::vector<std::filesystem::path> pathsOf(const InputList& inputs);

}  // namespace tav
