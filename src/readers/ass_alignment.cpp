/*
 * Finds where ASS and SSA events sit on the keypad grid. readAssAlignments walks the style
 * sections line by line and uses classifyAssLine and parseAssColumns to locate the Name and
 * Alignment columns. It maps each style name to a keypad position. assStyleAlignment looks a style
 * up and falls back to "Default", and assOverrideAlignment scans Text for the first alignment tag
 * inside a brace block.
 */
#include "readers/ass_alignment.h"

#include <algorithm>
#include <vector>

#include "readers/ass_events.h"
#include "text/strings.h"

namespace tav {
namespace {

constexpr size_t npos = std::u16string_view::npos;

// The Alignment column's position when no Format line names the columns.
constexpr size_t kAssAlignmentColumn = 18;
constexpr size_t kSsaAlignmentColumn = 12;

// The decimal number at the start of `text` (its first four digits), or -1 without one.
int32_t leadingNumber(std::u16string_view text) {
  int32_t value = 0;
  size_t digits = 0;
  // At most four digits are read, so a long digit run cannot overflow; "\an12" reads 12, which
  // alignmentTag then turns into 0.
  for (; digits < text.size() && isDigit(text[digits]) && digits < 4; ++digits)
    value = value * 10 + (text[digits] - u'0');
  return digits == 0 ? -1 : value;
}

// The alignment a tag that starts at `tag` (just after its backslash) names: 1-9, 0 when it
// names no position, -1 when it is no alignment tag ("\alpha", "\b1").
int32_t alignmentTag(std::u16string_view tag) {
  if (tag.empty() || tag[0] != u'a') return -1;
  const bool keypad = tag.size() > 1 && tag[1] == u'n';
  // "\alpha" gives -1 here, because "lpha" has no leading number, so the caller goes on to the
  // next tag.
  const int32_t value = leadingNumber(tag.substr(keypad ? 2 : 1));
  if (value < 0) return -1;
  if (keypad) return value >= 1 && value <= 9 ? value : 0;
  return keypadOfLegacyAlignment(value);
}

}  // namespace

uint8_t keypadOfLegacyAlignment(int32_t legacy) {
  // Bits 0-1 give the column (1 left, 2 centre, 3 right) and bit 2 or bit 3 gives the row: 6 is 2
  // + 4, centre top, keypad 8; 9 is 1 + 8, left middle, keypad 4.
  if (legacy < 1 || legacy > 11 || (legacy & 3) == 0 || (legacy & 12) == 12) return 0;
  const int32_t row = (legacy & 4) != 0 ? 6 : (legacy & 8) != 0 ? 3 : 0;
  return uint8_t((legacy & 3) + row);
}

AssAlignments readAssAlignments(std::u16string_view document) {
  AssAlignments alignments;
  bool inStyles = false, legacy = false;
  size_t column = kAssAlignmentColumn, nameColumn = 0;
  // The loop runs to pos == size so that text after the last newline is still read; that pass sets
  // pos past the end.
  for (size_t pos = 0; pos <= document.size();) {
    size_t lf = document.find(u'\n', pos);
    if (lf == npos) lf = document.size();
    const std::u16string_view line = document.substr(pos, lf - pos);
    pos = lf + 1;
    const std::u16string_view key = trimView(line);
    if (!key.empty() && key[0] == u'[') {
      if (equalsIgnoreCase(key, u"[events]")) break;
      legacy = equalsIgnoreCase(key, u"[v4 styles]");
      inStyles = legacy || equalsIgnoreCase(key, u"[v4+ styles]");
      column = legacy ? kSsaAlignmentColumn : kAssAlignmentColumn;
      nameColumn = 0;
      continue;
    }
    if (!inStyles) continue;
    const AssLine parsed = classifyAssLine(line);
    if (parsed.kind == AssLineKind::Format) {
      const std::vector<std::u16string> columns = parseAssColumns(parsed.fields);
      // Both start as npos, so a Format line that lacks either column makes the section's Style
      // lines skipped; a repeated name keeps its last position.
      column = nameColumn = npos;
      for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == u"alignment") column = i;
        if (columns[i] == u"name") nameColumn = i;
      }
      continue;
    }
    if (key.size() < 6 || !equalsIgnoreCase(key.substr(0, 6), u"style:")) continue;
    if (column == npos || nameColumn == npos) continue;
    // Two fields beyond the higher index keep the rest of the line out of the needed fields: with
    // Alignment at 18, field 19 takes everything after it and field 18 holds the bare value.
    const std::vector<std::u16string_view> fields = splitFields(key.substr(6), std::max(column, nameColumn) + 2);
    if (column >= fields.size() || nameColumn >= fields.size()) continue;
    const std::optional<int32_t> number = parseDigits32(trimView(fields[column]));
    if (!number) continue;
    const int32_t value = *number;
    const uint8_t keypad = legacy ? keypadOfLegacyAlignment(value) : value >= 1 && value <= 9 ? uint8_t(value) : 0;
    const std::u16string name(trimView(fields[nameColumn]));
    // A later style of the same name replaces the entry, and one with no valid position removes
    // it.
    if (keypad != 0) alignments.insert_or_assign(name, keypad);
    else alignments.erase(name);
  }
  return alignments;
}

uint8_t assStyleAlignment(const AssAlignments& alignments, std::u16string_view style) {
  if (auto found = alignments.find(trimView(style)); found != alignments.end()) return found->second;
  if (auto found = alignments.find(std::u16string_view(u"Default")); found != alignments.end()) return found->second;
  return 0;
}

uint8_t assOverrideAlignment(std::u16string_view text) {
  for (size_t open = findUnit(text, u'{'); open != npos; open = findUnit(text, u'{', open + 1)) {
    if (open > 0 && text[open - 1] == u'\\') continue;  // "\{" is a brace shown, as the reader takes it
    const size_t close = findUnit(text, u'}', open + 1);
    // With no "}" after this "{", no later block can close either, so the scan ends.
    if (close == npos) return 0;
    const std::u16string_view block = text.substr(open + 1, close - open - 1);
    for (size_t slash = block.find(u'\\'); slash != npos; slash = block.find(u'\\', slash + 1)) {
      const int32_t tag = alignmentTag(block.substr(slash + 1));
      // The first alignment tag decides even when it names no position; a later tag is then never
      // read.
      if (tag >= 0) return uint8_t(tag);
    }
    open = close;
  }
  return 0;
}

}  // namespace tav
