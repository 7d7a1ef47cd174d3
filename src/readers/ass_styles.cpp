#include "readers/ass_styles.h"

#include <cstdint>
#include <vector>

#include "readers/ass_events.h"
#include "text/strings.h"

namespace tav {
namespace {

size_t lastColumn(const std::vector<std::u16string>& columns, std::u16string_view name, size_t fallback) {
  if (columns.empty()) return fallback;
  for (size_t i = columns.size(); i-- > 0;)
    if (columns[i] == name) return i;
  return std::u16string_view::npos;
}

bool styleFlag(std::u16string_view value) {
  value = trimView(value);
  return !value.empty() && value != u"0";
}

// "#RRGGBB" of a style colour, "" for white or a value that is no colour.
std::u16string styleColour(std::u16string_view value) {
  value = trimView(value);
  std::u16string colour;
  if (!value.empty() && (value[0] == u'&' || value[0] == u'H' || value[0] == u'h')) {
    colour = colourOfAssValue(value);
  } else if (!value.empty()) {
    int32_t number = 0;
    if (!parseDigits32(value, number)) return {};
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string hex = u"&H";
    for (int shift = 20; shift >= 0; shift -= 4) hex.push_back(kHex[(uint32_t(number) >> shift) & 0xF]);
    colour = colourOfAssValue(hex);
  }
  return colour == u"#FFFFFF" ? std::u16string() : colour;
}

}  // namespace

AssStyles readAssStyles(std::u16string_view document) {
  AssStyles styles;
  bool inStyles = false;
  std::vector<std::u16string> columns;
  for (size_t pos = 0; pos <= document.size();) {
    size_t lf = document.find(u'\n', pos);
    if (lf == std::u16string_view::npos) lf = document.size();
    std::u16string_view line = document.substr(pos, lf - pos);
    pos = lf + 1;
    const std::u16string_view key = trimView(line);
    if (!key.empty() && key[0] == u'[') {
      if (equalsIgnoreCase(key, u"[events]")) break;
      inStyles = equalsIgnoreCase(key, u"[v4+ styles]") || equalsIgnoreCase(key, u"[v4 styles]");
      continue;
    }
    if (!inStyles) continue;
    const AssLine parsed = classifyAssLine(line);
    if (parsed.kind == AssLineKind::Format) {
      columns = parseAssColumns(parsed.fields);
      continue;
    }
    if (key.size() < 6 || !equalsIgnoreCase(key.substr(0, 6), u"style:")) continue;
    const size_t n = columns.empty() ? 23 : columns.size();
    const std::vector<std::u16string_view> fields = splitFields(key.substr(6), n);
    auto field = [&](std::u16string_view name, size_t fallback) -> std::u16string_view {
      const size_t i = lastColumn(columns, name, fallback);
      return i < fields.size() ? fields[i] : std::u16string_view();
    };
    SpanStyle style;
    style.bold = styleFlag(field(u"bold", 7));
    style.italic = styleFlag(field(u"italic", 8));
    style.underline = styleFlag(field(u"underline", 9));
    style.strikeOut = styleFlag(field(u"strikeout", 10));
    style.colour = styleColour(field(u"primarycolour", 3));
    styles.insert_or_assign(std::u16string(trimView(field(u"name", 0))), std::move(style));
  }
  return styles;
}

SpanStyle assLineStyle(const AssStyles& styles, std::u16string_view name) {
  if (auto found = styles.find(trimView(name)); found != styles.end()) return found->second;
  if (auto found = styles.find(std::u16string_view(u"Default")); found != styles.end()) return found->second;
  return {};
}

std::u16string assEventMarkup(std::u16string_view text, const SpanStyle& lineStyle) {
  // Only the line style and override blocks style a text.
  if (lineStyle.isPlain() && text.find(u'{') == std::u16string_view::npos) return {};
  StyledText spans = spansOfAssText(text, lineStyle, false);
  if (!hasStyling(spans)) return {};
  normalizeSpanLines(spans);
  return hasStyling(spans) ? spansToSubRipTags(spans, true) : std::u16string();
}

}  // namespace tav
