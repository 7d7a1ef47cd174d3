#include "cleanup/same_format.h"
#include "readers/ass_reader.h"

namespace tav {

std::u16string cleanAssCredits(std::u16string_view document) {
  std::vector<TextBlock> blocks;
  bool inEvents = false;
  std::vector<std::u16string> columns;
  for (size_t pos = 0; pos < document.size();) {
    // A line's span takes its line feed along, so a cut line leaves no blank line behind.
    const size_t lf = document.find(u'\n', pos);
    const size_t next = lf == std::u16string_view::npos ? document.size() : lf + 1;
    std::u16string_view line = document.substr(pos, (lf == std::u16string_view::npos ? document.size() : lf) - pos);
    const size_t lineStart = pos;
    pos = next;
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);

    const AssLine parsed = classifyAssLine(line);
    if (parsed.kind == AssLineKind::EventsHeader) {
      inEvents = true;
    } else if (!inEvents) {
      continue;
    } else if (parsed.kind == AssLineKind::OtherHeader) {
      inEvents = false;  // a later [Events] header opens the section again
    } else if (parsed.kind == AssLineKind::Format) {
      columns = parseAssColumns(parsed.fields);
    } else if (parsed.kind == AssLineKind::Dialogue) {
      const size_t n = columns.empty() ? 10 : columns.size();
      const std::vector<std::u16string_view> fields = splitFields(parsed.fields, n);
      if (fields.size() < n) continue;
      // The first "text" column on purpose, where the reader takes the last: matching the
      // reader would change which lines are cut from files with two "text" columns. Do not
      // make the two agree.
      size_t textColumn = columns.empty() ? 9 : n;
      for (size_t i = 0; i < columns.size() && textColumn == n; ++i)
        if (columns[i] == u"text") textColumn = i;
      if (textColumn >= n) continue;
      std::u16string plain = cleanAssText(fields[textColumn]);
      if (!plain.empty()) blocks.push_back({lineStart, next, std::move(plain), 0});
    }
  }
  size_t first = 0, end = 0;
  creditBlockBounds(blocks, first, end);
  return cutRanges(document, removedSpans(blocks, first, end));
}

}  // namespace tav
