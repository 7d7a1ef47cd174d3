// The cue model every reader produces and every writer consumes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// One timed subtitle entry. A plain value: copied and moved as a whole.
struct SubtitleCue {
  int32_t startMs = 0;
  int32_t endMs = -1;        // -1: the source gave no end (SAMI's last SYNC)
  std::u16string text;       // display lines joined by LF, trimmed, never empty
  std::u16string markup;     // SAMI source markup as written; SubRip text lines with tags or
                             // override blocks, joined by LF; a styled ASS event's styles as
                             // SubRip tags (assEventMarkup); else empty
  std::string language;      // "?..." pending before resolveLanguages, then ko/en/jp/und
  std::u16string className;  // lower-cased SAMI Class, else empty
};

using CueList = std::vector<SubtitleCue>;

// A language value that still waits for detection begins with '?'.
inline bool languagePending(const std::string& language) {
  return !language.empty() && language[0] == '?';
}

// Orders by startMs only; stable, so equal starts keep their reading order.
void sortCuesByStart(CueList& cues);

// The format family a file's (case-insensitive) extension names: ".smi" and ".sami" are
// SAMI, ".srt" SubRip, ".ass" ASS and ".ssa" its older SSA v4 form, which the ASS reader
// reads but which is not ASS as written, ".vtt" WebVTT.
enum class SubtitleFormat { None, Sami, SubRip, Ass, Ssa, WebVtt };
SubtitleFormat subtitleFormatOf(std::u16string_view extension);

// Picks the reader by the extension (see subtitleFormatOf); any other extension, or a text
// without cues, gives an empty list.
CueList readSubtitle(std::u16string_view extension, std::u16string_view text);

// ".smi", ".sami", ".srt", ".ass", ".ssa" or ".vtt", case-insensitively.
bool isSubtitleExtension(std::u16string_view extension);

}  // namespace tav
