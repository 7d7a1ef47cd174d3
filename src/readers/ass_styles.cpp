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

// "#RRGGBB" of a style colour, "" for white or a value that is no colour. As libass and ffmpeg
// read it: after "&H" or "0x", hexadecimal digits (ASS: &HAABBGGRR); otherwise a decimal
// number with an optional sign (SSA: B*65536 + G*256 + R), whose low 32 bits hold the colour,
// so that a negative value is one with its alpha byte set.
std::u16string styleColour(std::u16string_view value) {
  value = trimView(value);
  std::u16string colour;
  if (!value.empty() && (value[0] == u'&' || value[0] == u'H' || value[0] == u'h')) {
    colour = colourOfAssValue(value);
  } else if (value.size() > 2 && value[0] == u'0' && (value[1] == u'x' || value[1] == u'X')) {
    colour = colourOfAssValue(u"&H" + std::u16string(value.substr(2)));
  } else {
    const bool negative = !value.empty() && value[0] == u'-';
    if (!value.empty() && (value[0] == u'-' || value[0] == u'+')) value.remove_prefix(1);
    uint32_t number = 0;  // modulo 2^32, as the colour is
    size_t digits = 0;
    for (; digits < value.size() && isDigit(value[digits]); ++digits)
      number = number * 10u + uint32_t(value[digits] - u'0');
    if (digits == 0) return {};
    if (negative) number = 0u - number;
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string hex = u"&H";
    for (int shift = 28; shift >= 0; shift -= 4) hex.push_back(kHex[(number >> shift) & 0xF]);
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
  // White over a line in the default colour is that colour, as in a style line.
  if (lineStyle.colour.empty())
    for (StyledSpan& span : spans)
      if (span.style.colour == u"#FFFFFF") span.style.colour.clear();
  if (!hasStyling(spans)) return {};
  normalizeSpanLines(spans);
  return hasStyling(spans) ? spansToSubRipTags(spans, SubRipText::Escaped) : std::u16string();
}

}  // namespace tav
