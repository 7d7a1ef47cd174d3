/*
 * Turns a SAMI colour attribute value into an ASS colour string. toAssColour trims the value,
 * drops one pair of matching quotes and lower-cases it, then picks a path. A leading "#", or a
 * bare run of three or six hexadecimal digits, goes through hexForm, which reads each part with
 * readHexPart. Any other value is looked up in a table built once from kNamedColours. Both paths
 * end in outputForm, which writes the parts in blue, green, red order, and any failure gives an
 * empty string.
 */
#include "markup/colour.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>

#include "text/strings.h"

namespace tav {
namespace {

// One byte per channel, 0 to 255, which is the range outputForm expects.
struct ColourComponents {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

struct NamedColour {
  const char16_t* name;
  uint32_t rgb;  // 0xRRGGBB
};

// The names and values of the CSS named-colour set that subtitle makers use; other CSS
// names ("rebeccapurple", "transparent", ...) are deliberately not colours here.
constexpr NamedColour kNamedColours[] = {
    {u"white", 0xFFFFFF},          {u"yellow", 0xFFFF00},        {u"red", 0xFF0000},
    {u"lime", 0x00FF00},           {u"green", 0x008000},         {u"blue", 0x0000FF},
    {u"cyan", 0x00FFFF},           {u"aqua", 0x00FFFF},          {u"magenta", 0xFF00FF},
    {u"fuchsia", 0xFF00FF},        {u"black", 0x000000},         {u"gray", 0x808080},
    {u"grey", 0x808080},           {u"silver", 0xC0C0C0},        {u"orange", 0xFFA500},
    {u"pink", 0xFFC0CB},           {u"purple", 0x800080},        {u"maroon", 0x800000},
    {u"olive", 0x808000},          {u"navy", 0x000080},          {u"teal", 0x008080},
    {u"skyblue", 0x87CEEB},        {u"lightblue", 0xADD8E6},     {u"deepskyblue", 0x00BFFF},
    {u"dodgerblue", 0x1E90FF},     {u"cornflowerblue", 0x6495ED}, {u"royalblue", 0x4169E1},
    {u"steelblue", 0x4682B4},      {u"cadetblue", 0x5F9EA0},     {u"darkblue", 0x00008B},
    {u"mediumblue", 0x0000CD},     {u"lightgreen", 0x90EE90},    {u"limegreen", 0x32CD32},
    {u"forestgreen", 0x228B22},    {u"darkgreen", 0x006400},     {u"seagreen", 0x2E8B57},
    {u"mediumseagreen", 0x3CB371}, {u"springgreen", 0x00FF7F},   {u"palegreen", 0x98FB98},
    {u"darkseagreen", 0x8FBC8F},   {u"lightyellow", 0xFFFFE0},   {u"gold", 0xFFD700},
    {u"khaki", 0xF0E68C},          {u"darkkhaki", 0xBDB76B},     {u"lightpink", 0xFFB6C1},
    {u"hotpink", 0xFF69B4},        {u"deeppink", 0xFF1493},      {u"coral", 0xFF7F50},
    {u"salmon", 0xFA8072},         {u"tomato", 0xFF6347},        {u"orangered", 0xFF4500},
    {u"darkorange", 0xFF8C00},     {u"crimson", 0xDC143C},       {u"darkred", 0x8B0000},
    {u"violet", 0xEE82EE},         {u"orchid", 0xDA70D6},        {u"plum", 0xDDA0DD},
    {u"indigo", 0x4B0082},         {u"mediumpurple", 0x9370DB},  {u"blueviolet", 0x8A2BE2},
    {u"darkorchid", 0x9932CC},     {u"darkviolet", 0x9400D3},    {u"turquoise", 0x40E0D0},
    {u"mediumturquoise", 0x48D1CC}, {u"darkturquoise", 0x00CED1}, {u"lightcyan", 0xE0FFFF},
    {u"lightgray", 0xD3D3D3},      {u"lightgrey", 0xD3D3D3},     {u"darkgray", 0xA9A9A9},
    {u"darkgrey", 0xA9A9A9},       {u"dimgray", 0x696969},       {u"dimgrey", 0x696969},
    {u"gainsboro", 0xDCDCDC},      {u"whitesmoke", 0xF5F5F5},    {u"brown", 0xA52A2A},
    {u"sienna", 0xA0522D},         {u"chocolate", 0xD2691E},     {u"tan", 0xD2B48C},
    {u"wheat", 0xF5DEB3},          {u"beige", 0xF5F5DC},         {u"lavender", 0xE6E6FA},
    {u"thistle", 0xD8BFD8},        {u"ivory", 0xFFFFF0},         {u"snow", 0xFFFAFA},
};
// Keeps the table at the 84 names that the header promises and the test checks.
static_assert(std::size(kNamedColours) == 84);

// Built on first use (the runtime makes that one-time and thread-safe), read-only afterwards.
const std::map<std::u16string_view, ColourComponents>& namedColours() {
  // The map keys are views of the string literals in kNamedColours, which live for the whole
  // program, so the views never dangle.
  static const auto table = [] {
    std::map<std::u16string_view, ColourComponents> map;
    // Each packed value is split by shifting and truncating to a byte: 0xFFA500 gives 0xFF, then
    // 0xA5 (from 0xFFA5), then 0x00.
    for (const NamedColour& c : kNamedColours)
      map.emplace(c.name, ColourComponents{uint8_t(c.rgb >> 16), uint8_t(c.rgb >> 8), uint8_t(c.rgb)});
    return map;
  }();
  return table;
}

// One colour part read as base 16: leading white space and a plus sign are skipped and
// reading stops at the first non-digit. No digit, or a minus sign, makes it no value: a
// negative component has no meaning in a colour.
std::optional<int> readHexPart(std::u16string_view part) {
  size_t i = 0;
  while (i < part.size() && isSpace(part[i])) ++i;
  // Only one plus sign is skipped, so a part such as "++" reads no digit.
  if (i < part.size() && part[i] == u'+') ++i;
  int value = 0;
  bool any = false;
  for (; i < part.size(); ++i) {
    int d = hexDigitValue(part[i]);
    // Reading stops at the first non-digit, so "1g" reads 1.
    if (d < 0) break;
    value = value * 16 + d;  // at most two digits: no overflow
    any = true;
  }
  // A part of white space only, a sign only, or one whose first character is not a digit (such as
  // "zz" or "-1") has no value.
  if (!any) return std::nullopt;
  return value;
}

// Expects each part in 0 to 255 and writes two upper-case digits per part, blue first: red 255,
// green 165, blue 0 becomes "&H00A5FF&".
std::u16string outputForm(int red, int green, int blue) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out = u"&H";
  for (int part : {blue, green, red}) {
    out.push_back(kHex[(part >> 4) & 0xF]);
    out.push_back(kHex[part & 0xF]);
  }
  out.push_back(u'&');
  return out;
}

std::u16string hexForm(std::u16string_view h) {
  std::optional<int> red, green, blue;
  // Only lengths 6 and 3 are colours; any other length, such as eight digits with alpha, gives an
  // empty string.
  if (h.size() == 6) {
    red = readHexPart(h.substr(0, 2));
    green = readHexPart(h.substr(2, 2));
    blue = readHexPart(h.substr(4, 2));
  } else if (h.size() == 3) {
    red = readHexPart(h.substr(0, 1));
    green = readHexPart(h.substr(1, 1));
    blue = readHexPart(h.substr(2, 1));
    // Multiplying by 17 repeats the digit: "a" is 10, and 10 * 17 = 170 = 0xAA, so "#abc" gives
    // "&HCCBBAA&".
    if (red) *red *= 17;
    if (green) *green *= 17;
    if (blue) *blue *= 17;
  } else {
    return {};
  }
  // One part without a digit spoils the whole colour, so "#zz0000" is not a colour even though its
  // other parts read.
  if (!red || !green || !blue) return {};
  return outputForm(*red, *green, *blue);
}

// Gives true for empty input; the caller checks the length first.
bool allHexDigits(std::u16string_view s) {
  for (char16_t c : s)
    if (hexDigitValue(c) < 0) return false;
  return true;
}

// The components of a colour name (lower case); none for a name the table does not hold.
std::optional<ColourComponents> lookupColourName(std::u16string_view lowerName) {
  const auto& table = namedColours();
  auto it = table.find(lowerName);
  // The name must already be lower case, because the map compares code units exactly.
  if (it == table.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::u16string toAssColour(std::u16string_view value) {
  std::u16string_view v = trimView(value);
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = trimView(v.substr(1, v.size() - 2));
  const std::u16string l = lowerCase(v);
  if (!l.empty()) {
    // A "#" value never falls back to the names: "#red" or "#8" gets the empty string from
    // hexForm.
    if (l.front() == u'#') return hexForm(std::u16string_view(l).substr(1));
    // Bare digits are tried before the names, so "add" is read as hexadecimal rather than looked
    // up. Names of other lengths, such as "beige", still reach the table.
    if ((l.size() == 6 || l.size() == 3) && allHexDigits(l)) return hexForm(l);
  }
  // Anything else, including a value with an inner NUL, goes to the table and gives an empty
  // string when no name matches.
  const std::optional<ColourComponents> c = lookupColourName(l);
  if (!c) return {};
  return outputForm(c->red, c->green, c->blue);
}

}  // namespace tav
