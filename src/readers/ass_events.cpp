/*
 * Cuts the [Events] section of an ASS or SSA script into events. forEachAssEvent reads line by
 * line, and classifyAssLine sorts each line into header, Format, Dialogue or other. A Format line
 * sets which fields are Start, End, Style and Text, and splitEventFields cuts each Dialogue line
 * so that Text keeps its commas. splitFields, classifyAssLine and parseAssColumns also serve the
 * style reader.
 */
#include "readers/ass_events.h"

#include <limits>

#include "text/strings.h"

namespace tav {
namespace {

// A Format line with more names than this puts the rest in its last column.
constexpr size_t kMaxColumns = 64;
// Ten fields, which the default indices in EventColumns assume (Start 1, End 2, Style 3, Text 9).
constexpr size_t kDefaultFields = 10;

bool startsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The last position of `name` in `columns`, or npos.
size_t lastColumn(const std::vector<std::u16string>& columns, std::u16string_view name) {
  for (size_t i = columns.size(); i-- > 0;)
    if (columns[i] == name) return i;
  return std::u16string_view::npos;
}

// The first (or last) position of `name` in `columns`, or npos.
size_t findColumn(const std::vector<std::u16string>& columns, std::u16string_view name, bool first) {
  if (first) {
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i] == name) return i;
    return std::u16string_view::npos;
  }
  return lastColumn(columns, name);
}

// The `n` fields of a Dialogue line whose Text is field `textColumn`: the fields before it
// cut from the left, those after it from the right, so that Text keeps its commas. False when
// the line has too few commas.
bool splitEventFields(std::u16string_view line, size_t n, size_t textColumn, std::vector<std::u16string_view>& fields) {
  splitFieldsInto(line, textColumn + 1, fields);
  if (fields.size() < textColumn + 1) return false;
  std::u16string_view rest = fields.back();
  fields.resize(n);
  // Example: with n 4, Text at 2 and line "a,b,x,y,c", the first split gives "a", "b", "x,y,c";
  // field 3 takes "c" from after the last comma, and Text keeps "x,y".
  for (size_t i = n; i-- > textColumn + 1;) {
    const size_t comma = rest.rfind(u',');
    if (comma == std::u16string_view::npos) return false;
    fields[i] = rest.substr(comma + 1);
    rest = rest.substr(0, comma);
  }
  fields[textColumn] = rest;
  return true;
}

}  // namespace

std::vector<std::u16string_view> splitFields(std::u16string_view text, size_t maxFields) {
  std::vector<std::u16string_view> fields;
  splitFieldsInto(text, maxFields, fields);
  return fields;
}

void splitFieldsInto(std::u16string_view text, size_t maxFields, std::vector<std::u16string_view>& fields) {
  fields.clear();
  size_t pos = 0;
  // Splitting stops one field short of maxFields, so the last field keeps every remaining comma;
  // at least one field is always added, and empty text gives one empty field.
  while (fields.size() + 1 < maxFields) {
    const size_t comma = text.find(u',', pos);
    if (comma == std::u16string_view::npos) break;
    fields.emplace_back(text.substr(pos, comma - pos));
    pos = comma + 1;
  }
  fields.emplace_back(text.substr(pos));
}

int64_t parseAssTime(std::u16string_view text) {
  // (\d+):(\d{2}):(\d{2})\.(\d{2}); hours past a cap far above any film are no time, so
  // that a field of any length never overflows.
  constexpr int64_t kHourCap = 1000000;
  const size_t colon = text.find(u':');
  // Exactly nine code units, ":MM:SS.CC", must follow the hours.
  if (colon == 0 || colon == std::u16string_view::npos || text.size() != colon + 9) return -1;
  int64_t hours = 0;
  for (size_t i = 0; i < colon; ++i) {
    if (!isDigit(text[i])) return -1;
    hours = hours * 10 + (text[i] - u'0');
    // The cap keeps the result far inside int64: a million hours is 3.6e12 milliseconds.
    if (hours > kHourCap) return -1;
  }
  const std::u16string_view rest = text.substr(colon);  // ":MM:SS.CC"
  if (rest[3] != u':' || rest[6] != u'.') return -1;
  for (size_t i : {1, 2, 4, 5, 7, 8})
    if (!isDigit(rest[i])) return -1;
  auto two = [&](size_t i) { return int64_t(rest[i] - u'0') * 10 + (rest[i + 1] - u'0'); };
  // Example: "1:02:03.45" gives ((1 * 60 + 2) * 60 + 3) * 1000 + 45 * 10 = 3723450 milliseconds.
  return ((hours * 60 + two(1)) * 60 + two(4)) * 1000 + two(7) * 10;
}

AssLine classifyAssLine(std::u16string_view line) {
  const std::u16string_view key = trimView(line);
  // This is the offset of the trimmed key inside line, so the fields are cut from the untrimmed
  // line just after the 7-unit "format:" or the 9-unit "dialogue:".
  const size_t lead = size_t(key.data() - line.data());
  // "[events]" is tested before the generic "[" test, which would otherwise take it for another
  // header.
  if (equalsIgnoreCase(key, u"[events]")) return {AssLineKind::EventsHeader, {}};
  if (!key.empty() && key[0] == u'[') return {AssLineKind::OtherHeader, {}};
  if (startsWithIgnoreCase(key, u"format:")) return {AssLineKind::Format, line.substr(lead + 7)};
  if (startsWithIgnoreCase(key, u"dialogue:")) return {AssLineKind::Dialogue, line.substr(lead + 9)};
  return {AssLineKind::Other, {}};
}

std::vector<std::u16string> parseAssColumns(std::u16string_view fields) {
  std::vector<std::u16string> columns;
  // Names are trimmed and lowercased, so callers compare against lowercase words such as
  // "alignment" or "text".
  for (std::u16string_view column : splitFields(trimView(fields), kMaxColumns))
    columns.push_back(lowerCase(trimView(column)));
  return columns;
}

namespace {

// Where a Dialogue line's fields are, by the section's last Format line.
struct EventColumns {
  size_t count = kDefaultFields;
  size_t start = 1, end = 2, style = 3, text = 9;
  bool usable = true;  // false: a Start, End or Text column is missing

  EventColumns() = default;
  EventColumns(const std::vector<std::u16string>& columns, bool firstTextColumn) {
    if (columns.empty()) return;
    count = columns.size();
    // Start, End and Style take their last occurrence; Text takes its first or last occurrence, as
    // the walk option asks.
    start = lastColumn(columns, u"start");
    end = lastColumn(columns, u"end");
    style = lastColumn(columns, u"style");
    text = findColumn(columns, u"text", firstTextColumn);
    // Style may be missing; such events then get an empty style view.
    usable = start < count && end < count && text < count;
  }
};

}  // namespace

void forEachAssEvent(std::u16string_view document, AssEventsWalk walk,
                     const std::function<bool(const AssEvent&)>& onEvent) {
  bool inEvents = false;
  EventColumns columns;
  std::vector<std::u16string_view> fields;
  for (size_t pos = 0; pos < document.size();) {
    const size_t lf = findUnit(document, u'\n', pos);
    const size_t lineStart = pos;
    const size_t lineEnd = lf == std::u16string_view::npos ? document.size() : lf;
    pos = lf == std::u16string_view::npos ? document.size() : lf + 1;
    std::u16string_view line = document.substr(lineStart, lineEnd - lineStart);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);

    const AssLine parsed = classifyAssLine(line);
    if (parsed.kind == AssLineKind::EventsHeader) {
      inEvents = true;
      continue;
    }
    if (!inEvents) continue;
    if (parsed.kind == AssLineKind::OtherHeader) {
      // Any other header ends the walk unless reopenEvents is set. In that case Dialogue lines are
      // ignored until a later "[Events]", which keeps the last Format's columns.
      if (!walk.reopenEvents) break;
      inEvents = false;
      continue;
    }
    if (parsed.kind == AssLineKind::Format) {
      columns = EventColumns(parseAssColumns(parsed.fields), walk.firstTextColumn);
      continue;
    }
    if (parsed.kind != AssLineKind::Dialogue || !columns.usable) continue;
    // A Dialogue line with too few commas for its Format is skipped without notice.
    if (!splitEventFields(parsed.fields, columns.count, columns.text, fields)) continue;
    // The event spans from its line start to just past its newline; times that do not parse come
    // through as -1.
    const AssEvent event{lineStart,
                         pos,
                         parseAssTime(trimView(fields[columns.start])),
                         parseAssTime(trimView(fields[columns.end])),
                         fields[columns.text],
                         columns.style < columns.count ? fields[columns.style] : std::u16string_view()};
    // A false return from onEvent stops the walk at once.
    if (!onEvent(event)) return;
  }
}

}  // namespace tav
