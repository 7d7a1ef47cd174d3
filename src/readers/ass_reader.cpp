#include "readers/ass_reader.h"

#include <limits>

#include "readers/ass_styles.h"
#include "text/strings.h"
#include "text/styled_text.h"

namespace tav {
namespace {

constexpr size_t kMaxColumns = 64;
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

}  // namespace

std::vector<std::u16string_view> splitFields(std::u16string_view text, size_t maxFields) {
  std::vector<std::u16string_view> fields;
  splitFieldsInto(text, maxFields, fields);
  return fields;
}

void splitFieldsInto(std::u16string_view text, size_t maxFields, std::vector<std::u16string_view>& fields) {
  fields.clear();
  size_t pos = 0;
  while (fields.size() + 1 < maxFields) {
    const size_t comma = text.find(u',', pos);
    if (comma == std::u16string_view::npos) break;
    fields.emplace_back(text.substr(pos, comma - pos));
    pos = comma + 1;
  }
  fields.emplace_back(text.substr(pos));
}

int32_t parseAssTime(std::u16string_view text) {
  // (\d+):(\d{2}):(\d{2})\.(\d{2}); the hours are held at a cap far above any time that
  // fits, so that a field of any length neither overflows nor passes.
  constexpr int64_t kHourCap = 1000000;
  const size_t colon = text.find(u':');
  if (colon == 0 || colon == std::u16string_view::npos || text.size() != colon + 9) return -1;
  int64_t hours = 0;
  for (size_t i = 0; i < colon; ++i) {
    if (!isDigit(text[i])) return -1;
    hours = std::min<int64_t>(hours * 10 + (text[i] - u'0'), kHourCap);
  }
  const std::u16string_view rest = text.substr(colon);  // ":MM:SS.CC"
  if (rest[3] != u':' || rest[6] != u'.') return -1;
  for (size_t i : {1, 2, 4, 5, 7, 8})
    if (!isDigit(rest[i])) return -1;
  auto two = [&](size_t i) { return int64_t(rest[i] - u'0') * 10 + (rest[i + 1] - u'0'); };
  const int64_t ms = ((hours * 60 + two(1)) * 60 + two(4)) * 1000 + two(7) * 10;
  if (ms > std::numeric_limits<int32_t>::max()) return -1;
  return int32_t(ms);
}

namespace {

// The drawing mode an override block leaves: its last "\p" followed by digits decides
// ("\p0" ends drawing, any other number starts it); "\pos" or "\pbo" is no such tag.
bool drawingAfter(std::u16string_view block, bool drawing) {
  for (size_t i = block.find(u"\\p"); i != std::u16string_view::npos; i = block.find(u"\\p", i + 2)) {
    size_t d = i + 2;
    int64_t value = 0;
    while (d < block.size() && isDigit(block[d]) && value < 1000) value = value * 10 + (block[d++] - u'0');
    if (d > i + 2) drawing = value > 0;
  }
  return drawing;
}

}  // namespace

namespace {

// cleanAssText, with the text of drawings kept when `keepDrawings` is set.
std::u16string plainAssText(std::u16string_view text, bool keepDrawings) {
  // "\{[^}]*\}": each "{" with a "}" after it goes up to that first "}". Once a "{" has no
  // "}" after it, no later one has either. Text drawn in drawing mode (from "{\p1}" to
  // "{\p0}" or the end) is shapes, not words: it goes too, unless asked for.
  thread_local std::u16string stripped, lines;  // reused: this runs once per event
  stripped.clear();
  size_t pos = 0;
  bool drawing = false;
  for (;;) {
    const size_t open = text.find(u'{', pos);
    if (open == std::u16string_view::npos) break;
    const size_t close = text.find(u'}', open + 1);
    if (close == std::u16string_view::npos) break;
    if (!drawing || keepDrawings) stripped.append(text.substr(pos, open - pos));
    drawing = drawingAfter(text.substr(open + 1, close - open - 1), drawing);
    pos = close + 1;
  }
  if (!drawing || keepDrawings) stripped.append(text.substr(pos));

  // The escapes of the text that is left, blocks removed: "a\{\b1}N" is a line break.
  lines.clear();
  appendAssEscapesDecoded(lines, stripped);
  std::u16string plain = normalizeLines(lines);
  // Buffers that one huge event grew are not held for the rest of the run.
  constexpr size_t kKeptCapacity = size_t(1) << 16;
  if (stripped.capacity() > kKeptCapacity) std::u16string().swap(stripped);
  if (lines.capacity() > kKeptCapacity) std::u16string().swap(lines);
  return plain;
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

std::u16string cleanAssText(std::u16string_view text) { return plainAssText(text, false); }

AssLine classifyAssLine(std::u16string_view line) {
  const std::u16string_view key = trimView(line);
  const size_t lead = size_t(key.data() - line.data());
  if (equalsIgnoreCase(key, u"[events]")) return {AssLineKind::EventsHeader, {}};
  if (!key.empty() && key[0] == u'[') return {AssLineKind::OtherHeader, {}};
  if (startsWithIgnoreCase(key, u"format:")) return {AssLineKind::Format, line.substr(lead + 7)};
  if (startsWithIgnoreCase(key, u"dialogue:")) return {AssLineKind::Dialogue, line.substr(lead + 9)};
  return {AssLineKind::Other, {}};
}

std::vector<std::u16string> parseAssColumns(std::u16string_view fields) {
  std::vector<std::u16string> columns;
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
    start = lastColumn(columns, u"start");
    end = lastColumn(columns, u"end");
    style = lastColumn(columns, u"style");
    text = findColumn(columns, u"text", firstTextColumn);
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
      if (!walk.reopenEvents) break;
      inEvents = false;
      continue;
    }
    if (parsed.kind == AssLineKind::Format) {
      columns = EventColumns(parseAssColumns(parsed.fields), walk.firstTextColumn);
      continue;
    }
    if (parsed.kind != AssLineKind::Dialogue || !columns.usable) continue;
    if (!splitEventFields(parsed.fields, columns.count, columns.text, fields)) continue;
    const AssEvent event{lineStart,
                         pos,
                         parseAssTime(trimView(fields[columns.start])),
                         parseAssTime(trimView(fields[columns.end])),
                         fields[columns.text],
                         columns.style < columns.count ? fields[columns.style] : std::u16string_view()};
    if (!onEvent(event)) return;
  }
}

bool hasShownAssEvent(std::u16string_view document) {
  bool shown = false;
  forEachAssEvent(document, {}, [&](const AssEvent& event) {
    shown = event.startMs >= 0 && event.startMs < event.endMs && !plainAssText(event.text, true).empty();
    return !shown;
  });
  return shown;
}

CueList readAss(std::u16string_view text) {
  CueList cues;
  const AssStyles styles = readAssStyles(text);
  forEachAssEvent(text, {}, [&](const AssEvent& event) {
    if (event.startMs < 0 || event.startMs >= event.endMs) return true;
    std::u16string plain = cleanAssText(event.text);
    if (plain.empty()) return true;
    // Styled events keep their styles as SubRip-style markup, which the writers show.
    std::u16string markup = assEventMarkup(event.text, assLineStyle(styles, event.style));
    cues.push_back(SubtitleCue{event.startMs, event.endMs, std::move(plain), std::move(markup), {}, std::nullopt});
    return true;
  });
  sortCuesByStart(cues);
  return cues;
}

}  // namespace tav
