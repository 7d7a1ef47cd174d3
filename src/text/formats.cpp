/*
 * Holds the single table of subtitle format rows and answers every lookup on it. Lookups go by
 * enum value (direct indexing, checked at compile time), by extension, by --to name, or by path.
 * It also builds the name and extension lists used in messages. Extension and name matching
 * lower-cases the input first, so case never matters. A path is classified once, through
 * subtitleInput: extensionOf, then formatOfExtension.
 */
#include "text/formats.h"

#include "platform/platform.h"
#include "text/strings.h"

namespace tav {

namespace {

using F = SubtitleFormat;
constexpr FormatInfo kFormats[] = {
    {F::Smi, u"smi", u"SAMI", {u".smi", u".sami"}, true, true}, {F::Srt, u"srt", u"SubRip", {u".srt", u""}, true, true},
    {F::Ass, u"ass", u"ASS", {u".ass", u""}, true, true},       {F::Ssa, u"ssa", u"SSA", {u".ssa", u""}, false, false},
    {F::Vtt, u"vtt", u"WebVTT", {u".vtt", u""}, true, false},
};

// Rows are found by their enum value: the table must list them in its order.
constexpr bool inEnumOrder() {
  for (size_t i = 0; i < std::size(kFormats); ++i)
    if (size_t(kFormats[i].format) != i) return false;
  return true;
}
static_assert(inEnumOrder());

}  // namespace

std::span<const FormatInfo> formatTable() { return kFormats; }

// Indexes directly; the static_assert above keeps row i describing enum value i.
const FormatInfo& formatInfo(SubtitleFormat format) { return kFormats[size_t(format)]; }

std::optional<SubtitleFormat> formatOfExtension(std::u16string_view extension) {
  const std::u16string ext = lowerCase(extension);
  // Empty slots are skipped, so an empty extension (a path without one) matches no row.
  for (const FormatInfo& row : kFormats)
    for (std::u16string_view known : row.extensions)
      if (!known.empty() && ext == known) return row.format;
  return std::nullopt;
}

bool isSubtitleExtension(std::u16string_view extension) { return formatOfExtension(extension).has_value(); }

std::optional<SubtitleFormat> targetNamed(std::u16string_view name) {
  const std::u16string lowered = lowerCase(name);
  // Only written rows answer, so "ssa" gives nothing even though ".ssa" is read.
  for (const FormatInfo& row : kFormats)
    if (row.written && lowered == row.name) return row.format;
  return std::nullopt;
}

std::u16string targetNameList() {
  // The default goes first and is skipped in the loop, giving "srt, smi, ass, vtt" for the current
  // rows.
  std::u16string list(formatInfo(kDefaultTarget).name);
  for (const FormatInfo& row : kFormats) {
    if (!row.written || row.format == kDefaultTarget) continue;
    list += u", ";
    list += row.name;
  }
  return list;
}

std::u16string extensionList(std::u16string_view separator) {
  std::vector<std::u16string_view> all;
  for (const FormatInfo& row : kFormats)
    for (std::u16string_view ext : row.extensions)
      if (!ext.empty()) all.push_back(ext);
  std::u16string list;
  for (size_t i = 0; i < all.size(); ++i) {
    // Without a separator, six extensions join as ".smi, .sami, .srt, .ass, .ssa or .vtt": " or "
    // comes only before the last one. With "/", every join is "/".
    if (i > 0) list += !separator.empty() ? separator : i + 1 == all.size() ? u" or " : u", ";
    list += all[i];
  }
  return list;
}

// The first slot is the written extension, so Srt gives ".srt".
std::u16string extensionFor(SubtitleFormat target) { return std::u16string(formatInfo(target).extensions[0]); }

std::u16string extensionOf(const std::filesystem::path& path) { return platform::pathText(path.extension()); }

std::optional<SubtitleInput> subtitleInput(std::filesystem::path path) {
  // std::filesystem gives "/v/.srt" no extension and "a.srt.bak" ".bak", so neither is classified.
  const std::optional<SubtitleFormat> format = formatOfExtension(extensionOf(path));
  if (!format) return std::nullopt;
  return SubtitleInput{std::move(path), *format};
}

std::vector<std::filesystem::path> pathsOf(const InputList& inputs) {
  std::vector<std::filesystem::path> paths;
  paths.reserve(inputs.size());
  for (const SubtitleInput& input : inputs) paths.push_back(input.path);
  return paths;
}

}  // namespace tav
