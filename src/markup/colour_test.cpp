/*
 * Checks toAssColour against the cases its header describes: named colours in any letter case, "#"
 * and bare hexadecimal forms, quote pairs, partial reads of each part, and rejected or very long
 * values. Most tests pass a list of values and expected results to expectColours, which reports
 * each failing value. The last test rebuilds the expected ASS form of all 84 names from their red,
 * green, blue digits. It then checks the lower-case, upper-case and "#RRGGBB" forms of each name
 * against that result.
 */
#include "markup/colour.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tav {
namespace {

// One input and the exact string expected back; an empty expected string means not a colour.
struct ColourCase {
  std::u16string value;
  std::u16string expected;  // "" = not a colour
};

// Uses EXPECT rather than ASSERT, so every case in the list runs and each failure is reported.
void expectColours(const std::vector<ColourCase>& cases) {
  for (const ColourCase& c : cases) {
    // The message narrows each UTF-16 unit to a char, which stays readable only for the ASCII
    // values used here.
    EXPECT_EQ(toAssColour(c.value), c.expected)
        << "value: " << std::string(c.value.begin(), c.value.end());
  }
}

// The expected values reverse the channels: orange is red A5 short of nothing, i.e. red FF, green
// A5, blue 00, written "&H00A5FF&".
TEST(ToAssColour, NamesInAnyLetterCase) {
  expectColours({
      {u"white", u"&HFFFFFF&"},
      {u"Red", u"&H0000FF&"},
      {u" RED ", u"&H0000FF&"},
      {u"\tyElLoW\r\n", u"&H00FFFF&"},
      {u"orange", u"&H00A5FF&"},
      {u"skyblue", u"&HEBCE87&"},
      {u"SkyBlue", u"&HEBCE87&"},
      {u"beige", u"&HDCF5F5&"},  // five letters: looked up, not read as digits
      {u"crimson", u"&H3C14DC&"},
      {u"navy", u"&H800000&"},
      {u"gold", u"&H00D7FF&"},
      {u"\u3000black\u00A0", u"&H000000&"},  // the program's wide white-space set is trimmed
  });
}

// Three-digit forms repeat each digit, so "#F00" equals "#FF0000". Words made only of hexadecimal
// letters, such as "bad", read as digits: b, a, d become BB, AA, DD, written blue first as
// "&HDDAABB&".
TEST(ToAssColour, HashAndBareHexadecimalForms) {
  expectColours({
      {u"#FF0000", u"&H0000FF&"},
      {u"#ff0000", u"&H0000FF&"},
      {u"FF0000", u"&H0000FF&"},
      {u"ff0000", u"&H0000FF&"},
      {u"#F00", u"&H0000FF&"},
      {u"F00", u"&H0000FF&"},
      {u"#abc", u"&HCCBBAA&"},
      {u"#8", u""},
      {u"#888", u"&H888888&"},
      {u"#123456", u"&H563412&"},
      {u"#FFFFFF", u"&HFFFFFF&"},  // not the eight-digit reset "&H00FFFFFF&"
      {u"000000", u"&H000000&"},
      {u"add", u"&HDDDDAA&"},  // three hexadecimal letters are digits, not a name
      {u"bad", u"&HDDAABB&"},
      {u"  #0f0  ", u"&H00FF00&"},
  });
}

// A quote is removed only when the same character closes the value. "\"\"\"\"" loses one pair, and
// the remaining pair matches no name.
TEST(ToAssColour, QuotesOfTheirOwnAreRemovedOnlyInPairs) {
  expectColours({
      {u"\"yellow\"", u"&H00FFFF&"},
      {u"'#00FF00'", u"&H00FF00&"},
      {u"\" lime \"", u"&H00FF00&"},
      {u"\"yellow", u""},
      {u"yellow'", u""},
      {u"\"yellow'", u""},
      {u"\"", u""},
      {u"''", u""},
      {u"\"\"\"\"", u""},
  });
}

// Each part is read up to its first non-digit: "#1g2h3i" splits into "1g", "2h" and "3i", which
// read 1, 2 and 3, giving "&H030201&". Likewise "#0x0000" reads its "0x" part as 0.
TEST(ToAssColour, PartsAreReadUpToTheirFirstNonDigit) {
  expectColours({
      {u"#1g2h3i", u"&H030201&"},
      {u"#zzzzzz", u""},
      {u"#zz0000", u""},
      {u"#g00", u""},
      {u"#+f+f+f", u"&H0F0F0F&"},  // a plus sign is skipped
      {u"# f f f", u"&H0F0F0F&"},  // leading white space of a part is skipped
      {u"#  0000", u""},           // a part of white space only has no digit
      {u"#0x0000", u"&H000000&"},  // "0x" reads as 0
      {u"#+++", u""},
  });
}

// A minus sign is not skipped the way a plus sign is, so "#-1-1-1" has parts without digits.
// Lengths other than three or six after "#" fail before any part is read.
TEST(ToAssColour, BadValuesAreNotColours) {
  expectColours({
      {u"", u""},
      {u"   ", u""},
      {u"#", u""},
      {u"#FF00FF00", u""},  // alpha digits
      {u"#1234", u""},
      {u"#abcde", u""},
      {u"rgb(255,0,0)", u""},
      {u"rebeccapurple", u""},
      {u"transparent", u""},
      {u"navajowhite", u""},
      {u"#-1-1-1", u""},  // negative parts are refused rather than written in some form
      {u"#-10000", u""},
      {u"#--0", u""},
      {u"#-f-", u""},
      {u"abcdefg", u""},
      {u"12345", u""},
      {std::u16string(u"white\0", 6), u""},  // an embedded NUL is no white space
      {u"\uFF52ed", u""},  // full-width letter
      {u"#\uFF10\uFF10\uFF10", u""},
  });
}

// These long inputs fail on length alone; trimming 50000 spaces on each side still leaves "red".
TEST(ToAssColour, OverlongValuesAreNotColours) {
  EXPECT_EQ(toAssColour(std::u16string(100000, u'f')), u"");
  EXPECT_EQ(toAssColour(u"#" + std::u16string(1000000, u'0')), u"");
  EXPECT_EQ(toAssColour(std::u16string(50000, u' ') + u"red" + std::u16string(50000, u' ')),
            u"&H0000FF&");
}

// The list here is written separately from kNamedColours, so a changed value in either one shows
// up as a failure.
TEST(ToAssColour, TableHoldsTheEightyFourNamesWithTheirValues) {
  // Values as red, green, blue; the ASS form reverses them.
  const std::pair<const char16_t*, const char16_t*> table[] = {
      {u"white", u"FFFFFF"}, {u"yellow", u"FFFF00"}, {u"red", u"FF0000"},
      {u"lime", u"00FF00"}, {u"green", u"008000"}, {u"blue", u"0000FF"},
      {u"cyan", u"00FFFF"}, {u"aqua", u"00FFFF"}, {u"magenta", u"FF00FF"},
      {u"fuchsia", u"FF00FF"}, {u"black", u"000000"}, {u"gray", u"808080"},
      {u"grey", u"808080"}, {u"silver", u"C0C0C0"}, {u"orange", u"FFA500"},
      {u"pink", u"FFC0CB"}, {u"purple", u"800080"}, {u"maroon", u"800000"},
      {u"olive", u"808000"}, {u"navy", u"000080"}, {u"teal", u"008080"},
      {u"skyblue", u"87CEEB"}, {u"lightblue", u"ADD8E6"}, {u"deepskyblue", u"00BFFF"},
      {u"dodgerblue", u"1E90FF"}, {u"cornflowerblue", u"6495ED"}, {u"royalblue", u"4169E1"},
      {u"steelblue", u"4682B4"}, {u"cadetblue", u"5F9EA0"}, {u"darkblue", u"00008B"},
      {u"mediumblue", u"0000CD"}, {u"lightgreen", u"90EE90"}, {u"limegreen", u"32CD32"},
      {u"forestgreen", u"228B22"}, {u"darkgreen", u"006400"}, {u"seagreen", u"2E8B57"},
      {u"mediumseagreen", u"3CB371"}, {u"springgreen", u"00FF7F"}, {u"palegreen", u"98FB98"},
      {u"darkseagreen", u"8FBC8F"}, {u"lightyellow", u"FFFFE0"}, {u"gold", u"FFD700"},
      {u"khaki", u"F0E68C"}, {u"darkkhaki", u"BDB76B"}, {u"lightpink", u"FFB6C1"},
      {u"hotpink", u"FF69B4"}, {u"deeppink", u"FF1493"}, {u"coral", u"FF7F50"},
      {u"salmon", u"FA8072"}, {u"tomato", u"FF6347"}, {u"orangered", u"FF4500"},
      {u"darkorange", u"FF8C00"}, {u"crimson", u"DC143C"}, {u"darkred", u"8B0000"},
      {u"violet", u"EE82EE"}, {u"orchid", u"DA70D6"}, {u"plum", u"DDA0DD"},
      {u"indigo", u"4B0082"}, {u"mediumpurple", u"9370DB"}, {u"blueviolet", u"8A2BE2"},
      {u"darkorchid", u"9932CC"}, {u"darkviolet", u"9400D3"}, {u"turquoise", u"40E0D0"},
      {u"mediumturquoise", u"48D1CC"}, {u"darkturquoise", u"00CED1"}, {u"lightcyan", u"E0FFFF"},
      {u"lightgray", u"D3D3D3"}, {u"lightgrey", u"D3D3D3"}, {u"darkgray", u"A9A9A9"},
      {u"darkgrey", u"A9A9A9"}, {u"dimgray", u"696969"}, {u"dimgrey", u"696969"},
      {u"gainsboro", u"DCDCDC"}, {u"whitesmoke", u"F5F5F5"}, {u"brown", u"A52A2A"},
      {u"sienna", u"A0522D"}, {u"chocolate", u"D2691E"}, {u"tan", u"D2B48C"},
      {u"wheat", u"F5DEB3"}, {u"beige", u"F5F5DC"}, {u"lavender", u"E6E6FA"},
      {u"thistle", u"D8BFD8"}, {u"ivory", u"FFFFF0"}, {u"snow", u"FFFAFA"},
  };
  // 84 different names, each read: with the table's 84 entries (a static_assert in colour.cpp)
  // that is every name of the table, none twice.
  ASSERT_EQ(std::size(table), 84u);
  // The set drops repeats, so a size of 84 proves that the names are distinct.
  std::set<std::u16string_view> names;
  for (const auto& entry : table) names.insert(entry.first);
  ASSERT_EQ(names.size(), 84u);
  for (const auto& [name, rgb] : table) {
    std::u16string_view v = rgb;
    // Reverses the pairs: "FFA500" gives "&H" + "00" + "A5" + "FF" + "&".
    std::u16string expected = u"&H" + std::u16string(v.substr(4, 2)) +
                              std::u16string(v.substr(2, 2)) + std::u16string(v.substr(0, 2)) + u"&";
    std::u16string upper(name);
    // Subtracting 32 upper-cases an ASCII lower-case letter, and every name in the list is made of
    // lower-case letters only.
    for (char16_t& c : upper) c = char16_t(c - 32);
    EXPECT_EQ(toAssColour(name), expected) << std::string(upper.begin(), upper.end());
    // The upper-case form must match too, because toAssColour lower-cases the value before the
    // lookup.
    EXPECT_EQ(toAssColour(upper), expected) << std::string(upper.begin(), upper.end());
    // The name form and its "#RRGGBB" form agree.
    EXPECT_EQ(toAssColour(u"#" + std::u16string(rgb)), expected);
  }
}

}  // namespace
}  // namespace tav
