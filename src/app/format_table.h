// What the conversion does with each format: the reader, the cue test, the same-format clean-up
// and the writer of a row of the table of formats (text/formats.h holds the row's facts). The
// conversion dispatches through here alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cleanup/same_format.h"
#include "readers/cue.h"
#include "readers/read_notes.h"
#include "readers/smi_style_sheet.h"
#include "text/formats.h"
#include "text/language_code.h"
#include "text/output_text.h"

namespace tav {

// What a writer may need beyond the cues; each format's writer reads its own fields.
struct WriteSettings {
  int32_t playResX = 1920;  // ASS: the frame laid out for and its base font size
  int32_t playResY = 1080;
  int32_t fontSize = 75;
  const SmiStyleSheet* styleSheet = nullptr;  // SAMI input's classes; none when null
  std::u16string_view title;                  // SAMI: the document's title
  Language language;                          // SAMI: the class its cues are written in
};

struct FormatActions {
  // The cues of a decoded document, which the reader may take over (leaving it empty) to build
  // a cue in its storage; never fails (a text without cues gives none). What it could not read
  // goes to `notes` when given.
  CueList (*read)(std::u16string& text, ReadNotes* notes);
  // True when the document shows something in its own format (an ASS drawing counts).
  bool (*hasCue)(std::u16string_view text);
  // The document with only its credit cues cut, and whether it held a cue before.
  CleanedDocument (*clean)(std::u16string text);
  // Appends the whole document of `cues`; null when the format is not written.
  void (*write)(const CueList& cues, const WriteSettings& settings, OutputText& out);
};

// The actions of a format's row. Thread-safe: the table is constant.
const FormatActions& formatActions(SubtitleFormat format);

// The cues of `text` read as `format`: formatActions(format).read of a text it takes over.
CueList readCues(SubtitleFormat format, std::u16string text, ReadNotes* notes = nullptr);

}  // namespace tav
