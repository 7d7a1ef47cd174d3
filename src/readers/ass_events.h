// The [Events] section of an ASS document: its lines classified, the Format line's columns,
// and one walk over its Dialogue lines that the reader and the same-format cleaner share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// `text` cut at its first `maxFields` - 1 commas; the last field keeps the rest, commas
// included. Fields are not trimmed; an empty text gives one empty field. `maxFields` >= 1.
// The fields are views into `text` (no copies: this runs once per Dialogue line).
std::vector<std::u16string_view> splitFields(std::u16string_view text, size_t maxFields);
// splitFields into `fields`, whose earlier content goes (a vector reused line after line).
void splitFieldsInto(std::u16string_view text, size_t maxFields, std::vector<std::u16string_view>& fields);

// Milliseconds of "H:MM:SS.CC" (the whole string, hours of any length up to a million), or -1
// when the text has another form.
int64_t parseAssTime(std::u16string_view text);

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

// A Dialogue line of [Events], its fields found by the names of the section's last Format
// line (Start, End and Text; without a Format line fields 1, 2 and 9 of 10). Text is the
// rest of the line when it is the last column; when it is not, the columns after it are
// counted from the end of the line, so that Text keeps its commas.
struct AssEvent {
  size_t lineStart = 0;  // the line's first code unit
  size_t lineEnd = 0;    // the next line's first code unit: the line feed belongs to the line
  int64_t startMs = -1;  // -1 when the time does not parse
  int64_t endMs = -1;
  std::u16string_view text;   // the Text field as written
  std::u16string_view style;  // the Style field as written; empty without one
};

// Where the reader and the same-format cleaner walk [Events] differently, on purpose: only a
// file with a second [Events] section or two Text columns sees it, and on such files each
// keeps doing what it always did.
struct AssEventsWalk {
  bool reopenEvents = false;     // a later "[Events]" header opens the section again, rather
                                 // than the first other header ending the walk
  bool firstTextColumn = false;  // the first "text" column rather than the last
};

// Calls `onEvent` for the Dialogue lines of the [Events] section(s) in text order, one at a
// time (nothing is held for the whole document), until it returns false. Lines end at LF (a final CR goes); lines
// with fewer fields than the Format line names, or without a Start, End or Text column, are
// passed over.
void forEachAssEvent(std::u16string_view document, AssEventsWalk walk,
                     const std::function<bool(const AssEvent&)>& onEvent);

}  // namespace tav
