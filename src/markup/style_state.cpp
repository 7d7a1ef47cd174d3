/*
 * Reads single ASS override tags into a StyleState and derives override blocks and a style name
 * back from one. applyOverrideTag is the only writer here. overrideTagsFor and styleNameFor read
 * the same fields, and both skip sizes of zero or below, so a stored size of -5 gives neither a
 * block nor a name part.
 */
#include "markup/style_state.h"

#include "markup/ass_tags.h"
#include "text/strings.h"

namespace tav {
namespace {

// The value of the hexadecimal digits at the start of `part`; -1 when it starts with none.
int leadingHex(std::u16string_view part) {
  int value = -1;
  for (char16_t c : part) {
    const int d = hexDigitValue(c);
    if (d < 0) break;
    // The value starts at 0 on the first digit. For example, "FF" gives 15, then 15*16+15 = 255,
    // and "1g" stops at g with 1.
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

bool applyOverrideTag(std::u16string_view content, StyleState& state, int32_t baseFontSize) {
  struct Flag {
    std::u16string_view on, off;
    bool StyleState::*field;
  };
  static constexpr Flag kFlags[] = {
      {assTagContent(kAssBoldOn), assTagContent(kAssBoldOff), &StyleState::bold},
      {assTagContent(kAssItalicOn), assTagContent(kAssItalicOff), &StyleState::italic},
      {assTagContent(kAssUnderlineOn), assTagContent(kAssUnderlineOff), &StyleState::underline},
      {assTagContent(kAssStrikeOutOn), assTagContent(kAssStrikeOutOff), &StyleState::strikeOut},
  };
  // Both forms must match the whole content, so "\b2" or "\bord2" falls through to false.
  for (const Flag& flag : kFlags) {
    if (content == flag.on || content == flag.off) {
      state.*flag.field = content == flag.on;
      return true;
    }
  }
  // Both reset forms replace every field, colour and size included.
  if (content == u"\\r" || content == assTagContent(kAssResetToDefault)) {
    state = StyleState();
    return true;
  }
  // The length check leaves a bare "\c" unrecognised.
  if (content.size() > 2 && content.starts_with(u"\\c")) {
    const std::u16string_view value = content.substr(2);
    if (equalsIgnoreCase(value, kAssWhite)) {
      state.colour.clear();
    } else {
      state.colour.assign(value);
    }
    return true;
  }
  if (content.size() > 3 && content.starts_with(u"\\fs")) {
    const std::optional<int32_t> size = readLeadingInt32(content.substr(3));
    if (!size) return false;
    // The base size is stored as 0 so that the state stays default. With base 75, "\fs75" gives 0;
    // with base 60 it gives 75.
    state.fontSizeOverride = *size == baseFontSize ? 0 : *size;
    return true;
  }
  return false;
}

std::u16string overrideTagsFor(const StyleState& state) {
  std::u16string out;
  if (state.bold) out += kAssBoldOn;
  if (state.italic) out += kAssItalicOn;
  if (state.underline) out += kAssUnderlineOn;
  if (state.strikeOut) out += kAssStrikeOutOn;
  if (!state.colour.empty()) out += assColourBlock(state.colour);
  if (state.fontSizeOverride > 0) out += assSizeBlock(state.fontSizeOverride);
  return out;
}

std::u16string styleNameFor(const StyleState& state) {
  std::u16string name;
  // At least nine units are needed so that substr(6, 2) holds two red digits; anything after them
  // is ignored.
  if (state.colour.size() > 8) {
    // "&H" blue green red "&": the parts sit at code units 2, 4 and 6.
    const std::u16string_view colour = state.colour;
    const int blue = leadingHex(colour.substr(2, 2));
    const int green = leadingHex(colour.substr(4, 2));
    const int red = leadingHex(colour.substr(6, 2));
    if (blue < 0 || green < 0 || red < 0) {
      addPart(name, u"Color");
    } else {
      // ASS order is blue, green, red, but the name puts red first: "&H0000FF&" gives
      // "Clr_FF0000".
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
  // The default state and a state whose only non-default field is a size of -5 both end here as
  // "Custom".
  return name.empty() ? std::u16string(u"Custom") : name;
}

}  // namespace tav
