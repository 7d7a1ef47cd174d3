#include "markup/style_state.h"

#include "text/strings.h"

namespace tav {
namespace {

int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The value of the hexadecimal digits at the start of `part`; -1 when it starts with none.
int leadingHex(std::u16string_view part) {
  int value = -1;
  for (char16_t c : part) {
    const int d = hexDigit(c);
    if (d < 0) break;
    value = (value < 0 ? 0 : value) * 16 + d;
  }
  return value;
}

void appendHex2(std::u16string& out, int value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  out.push_back(kDigits[(value >> 4) & 15]);
  out.push_back(kDigits[value & 15]);
}

void addPart(std::u16string& name, std::u16string_view part) {
  if (!name.empty()) name.push_back(u'_');
  name += part;
}

}  // namespace

bool readFontSize(std::u16string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : int64_t(INT32_MAX);
  int64_t magnitude = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
    magnitude = magnitude * 10 + (text[i] - u'0');
    if (magnitude > limit) return false;
  }
  if (digits == 0) return false;
  value = int32_t(negative ? -magnitude : magnitude);
  return true;
}

bool applyOverrideTag(std::u16string_view content, StyleState& state, int32_t baseFontSize) {
  struct Flag {
    std::u16string_view on, off;
    bool StyleState::*field;
  };
  static constexpr Flag kFlags[] = {
      {u"\\b1", u"\\b0", &StyleState::bold},
      {u"\\i1", u"\\i0", &StyleState::italic},
      {u"\\u1", u"\\u0", &StyleState::underline},
      {u"\\s1", u"\\s0", &StyleState::strikeOut},
  };
  for (const Flag& flag : kFlags) {
    if (content == flag.on || content == flag.off) {
      state.*flag.field = content == flag.on;
      return true;
    }
  }
  if (content == u"\\r" || content == u"\\rDefault") {
    state = StyleState();
    return true;
  }
  if (content.size() > 2 && content.starts_with(u"\\c")) {
    const std::u16string_view value = content.substr(2);
    if (equalsIgnoreCase(value, u"&H00FFFFFF&"))
      state.colour.clear();
    else
      state.colour.assign(value);
    return true;
  }
  if (content.size() > 3 && content.starts_with(u"\\fs")) {
    int32_t size = 0;
    if (!readFontSize(content.substr(3), size)) return false;
    state.fontSizeOverride = size == baseFontSize ? 0 : size;
    return true;
  }
  return false;
}

std::u16string overrideTagsFor(const StyleState& state) {
  std::u16string out;
  if (state.bold) out += u"{\\b1}";
  if (state.italic) out += u"{\\i1}";
  if (state.underline) out += u"{\\u1}";
  if (state.strikeOut) out += u"{\\s1}";
  if (!state.colour.empty()) {
    out += u"{\\c";
    out += state.colour;
    out += u"}";
  }
  if (state.fontSizeOverride > 0) {
    out += u"{\\fs";
    out += toDecimal(state.fontSizeOverride);
    out += u"}";
  }
  return out;
}

std::u16string styleNameFor(const StyleState& state) {
  std::u16string name;
  if (state.colour.size() > 8) {
    // "&H" blue green red "&": the parts sit at code units 2, 4 and 6.
    const std::u16string_view colour = state.colour;
    const int blue = leadingHex(colour.substr(2, 2));
    const int green = leadingHex(colour.substr(4, 2));
    const int red = leadingHex(colour.substr(6, 2));
    if (blue < 0 || green < 0 || red < 0) {
      addPart(name, u"Color");
    } else {
      std::u16string part = u"Clr_";
      appendHex2(part, red);
      appendHex2(part, green);
      appendHex2(part, blue);
      addPart(name, part);
    }
  }
  if (state.bold) addPart(name, u"Bold");
  if (state.italic) addPart(name, u"Italic");
  if (state.underline) addPart(name, u"Underline");
  if (state.strikeOut) addPart(name, u"Strikeout");
  if (state.fontSizeOverride > 0) addPart(name, u"Fs" + toDecimal(state.fontSizeOverride));
  return name.empty() ? std::u16string(u"Custom") : name;
}

}  // namespace tav
