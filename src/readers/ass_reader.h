// ASS reader: the Dialogue lines of the [Events] section become cues.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "readers/cue.h"

namespace tav {

// Cues of a decoded ASS document, sorted by start. Only the first [Events] section is read
// (any later section header ends reading); its last Format line names the Start, End and
// Text columns (default: fields 1, 2 and 9 of 10). A Dialogue line with too few fields, a
// time that does not parse or fit 32 bits, an end not after its start or no visible text
// is skipped. Never fails; empty when nothing is found.
CueList readAss(std::u16string_view text);

// `text` cut at its first `maxFields` - 1 commas; the last field keeps the rest, commas
// included. Fields are not trimmed; an empty text gives one empty field. `maxFields` >= 1.
// The fields are views into `text` (no copies: this runs once per Dialogue line).
std::vector<std::u16string_view> splitFields(std::u16string_view text, size_t maxFields);

// Milliseconds of "H:MM:SS.CC" (the whole string, hours of any length), or -1 when the text
// has another form or the time does not fit a signed 32-bit millisecond count.
int32_t parseAssTime(std::u16string_view text);

// A Text field as plain text: override blocks "{...}" removed (an unclosed "{" stays), text
// in drawing mode ("{\p1}" up to "{\p0}" or the end) removed, "\N" and "\n" made line
// breaks, "\h" a no-break space (U+00A0), lines trimmed, empty lines dropped.
std::u16string cleanAssText(std::u16string_view text);

// What one line (without its line feed and final carriage return) is to the events parser.
enum class AssLineKind { EventsHeader, OtherHeader, Format, Dialogue, Other };

struct AssLine {
  AssLineKind kind = AssLineKind::Other;
  // Format and Dialogue: the line after its keyword (white space before the keyword is
  // skipped along with it), untrimmed.
  std::u16string_view fields;
};

// Headers and keywords are recognised on the trimmed line, ignoring letter case.
AssLine classifyAssLine(std::u16string_view line);

// The column names of a Format line's fields: at most 64, each trimmed and lower-cased.
std::vector<std::u16string> parseAssColumns(std::u16string_view fields);

}  // namespace tav
