#include "readers/ass_reader.h"

#include <limits>

#include "readers/ass_styles.h"
#include "text/strings.h"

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
  size_t pos = 0;
  while (fields.size() + 1 < maxFields) {
    const size_t comma = text.find(u',', pos);
    if (comma == std::u16string_view::npos) break;
    fields.emplace_back(text.substr(pos, comma - pos));
    pos = comma + 1;
  }
  fields.emplace_back(text.substr(pos));
  return fields;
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
  std::u16string stripped;
  stripped.reserve(text.size());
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

  // "\N" and then "\n" become line feeds, "\h" a no-break space. One left-to-right pass gives
  // the same result: a backslash pairs with the one code unit after it, so the kinds never compete.
  std::u16string lines;
  lines.reserve(stripped.size());
  for (size_t i = 0; i < stripped.size(); ++i) {
    const char16_t next = i + 1 < stripped.size() ? stripped[i + 1] : u'\0';
    if (stripped[i] == u'\\' && (next == u'N' || next == u'n' || next == u'h')) {
      lines.push_back(next == u'h' ? u'\u00A0' : u'\n');
      ++i;
    } else {
      lines.push_back(stripped[i]);
    }
  }
  return normalizeLines(lines);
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
  fields = splitFields(line, textColumn + 1);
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

void forEachAssEvent(std::u16string_view document, AssEventsWalk walk,
                     const std::function<void(const AssEvent&)>& onEvent) {
  bool inEvents = false;
  std::vector<std::u16string> columns;
  std::vector<std::u16string_view> fields;
  for (size_t pos = 0; pos < document.size();) {
    const size_t lf = document.find(u'\n', pos);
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
      columns = parseAssColumns(parsed.fields);
      continue;
    }
    if (parsed.kind != AssLineKind::Dialogue) continue;

    const size_t n = columns.empty() ? kDefaultFields : columns.size();
    size_t startColumn = 1, endColumn = 2, styleColumn = 3, textColumn = 9;
    if (!columns.empty()) {
      startColumn = lastColumn(columns, u"start");
      endColumn = lastColumn(columns, u"end");
      styleColumn = lastColumn(columns, u"style");
      textColumn = findColumn(columns, u"text", walk.firstTextColumn);
      if (startColumn >= n || endColumn >= n || textColumn >= n) continue;
    }
    if (!splitEventFields(parsed.fields, n, textColumn, fields)) continue;
    onEvent({lineStart, pos, parseAssTime(trimView(fields[startColumn])), parseAssTime(trimView(fields[endColumn])),
             fields[textColumn], styleColumn < n ? fields[styleColumn] : std::u16string_view()});
  }
}

bool hasShownAssEvent(std::u16string_view document) {
  bool shown = false;
  forEachAssEvent(document, {}, [&](const AssEvent& event) {
    shown = shown || (event.startMs >= 0 && event.startMs < event.endMs && !plainAssText(event.text, true).empty());
  });
  return shown;
}

CueList readAss(std::u16string_view text) {
  CueList cues;
  const AssStyles styles = readAssStyles(text);
  forEachAssEvent(text, {}, [&](const AssEvent& event) {
    if (event.startMs < 0 || event.startMs >= event.endMs) return;
    std::u16string plain = cleanAssText(event.text);
    if (plain.empty()) return;
    // Styled events keep their styles as SubRip-style markup, which the writers show.
    std::u16string markup = assEventMarkup(event.text, assLineStyle(styles, event.style));
    cues.push_back(SubtitleCue{event.startMs, event.endMs, std::move(plain), std::move(markup), {}, std::nullopt});
  });
  sortCuesByStart(cues);
  return cues;
}

}  // namespace tav
