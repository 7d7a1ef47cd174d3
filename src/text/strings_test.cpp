/*
 * Tests the shared string helpers on fixed cases: findUnit against byte hits that belong to other
 * code units and against the library's find, the white-space set, ASCII-only case folding, line
 * normalisation, and number parsing and formatting at the overflow edges.
 */
#include "text/strings.h"

#include <gtest/gtest.h>

#include <limits>

namespace tav {
namespace {

// The byte search must never take a byte of another code unit for the one sought.
TEST(Strings, FindUnit) {
  // Each non-ASCII unit here carries 0x3C or 0x0A in one of its bytes, so a byte search missing
  // the offset or whole-unit check would report U+3C00, U+0A3C or U+0A00 as a hit.
  const std::u16string_view text = u"\u3C00\u003C\u0A3C<\n\u0A00";
  EXPECT_EQ(findUnit(text, u'<'), 1u);
  EXPECT_EQ(findUnit(text, u'<', 2), 3u);
  EXPECT_EQ(findUnit(text, u'<', 4), std::u16string_view::npos);
  EXPECT_EQ(findUnit(text, u'\n'), 4u);
  // A start far past the end gives npos rather than reading beyond the text.
  EXPECT_EQ(findUnit(text, u'\n', 9), std::u16string_view::npos);
  EXPECT_EQ(findUnit(u"", u'<'), std::u16string_view::npos);
  const std::u16string_view alphabet = u"<a\u3C3C\u0A0A\n";
  // from runs up to size() inclusive, so a search from the very end is compared with find too.
  for (size_t from = 0; from <= alphabet.size(); ++from)
    for (char16_t c : {u'<', u'\n', u'a', u'z'}) EXPECT_EQ(findUnit(alphabet, c, from), alphabet.find(c, from));
}

TEST(Strings, WhiteSpaceSetIsTheEcmaScriptOne) {
  for (char16_t c : {u'\t', u'\n', u'\v', u'\f', u'\r', u' ', u'\u00A0', u'\u1680', u'\u2000', u'\u200A',
                     u'\u2028', u'\u2029', u'\u202F', u'\u205F', u'\u3000', u'\uFEFF'})
    EXPECT_TRUE(isSpace(c)) << int(c);
  // U+0085, U+200B and U+180E are outside the set, as is the soft hyphen.
  for (char16_t c : {u'a', u'\0', u'\u0085', u'\u200B', u'\u180E', u'\u00AD'}) EXPECT_FALSE(isSpace(c)) << int(c);
}

TEST(Strings, LowerCaseFoldsOnlyAsciiLetters) {
  EXPECT_EQ(lowerCase(u"AbZ[\u00C9\u0410"), u"abz[\u00C9\u0410");
  EXPECT_TRUE(equalsIgnoreCase(u"KRCC", u"krcc"));
  EXPECT_FALSE(equalsIgnoreCase(u"\u00C9", u"\u00E9"));
}

TEST(Strings, NormalizeLines) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"", u""},
      {u"  Hello  \nWorld", u"Hello\nWorld"},
      {u"a\r\n\r\n \t\nb\r\n", u"a\nb"},
      {u"\n\n", u""},
      {u"\u3000x\u00A0", u"x"},
      {u"one line", u"one line"},
      {u" \n", u""},
      {u"a\n \n\n  b c \n\u2028\nz", u"a\nb c\nz"},
  };
  for (const auto& c : cases) EXPECT_EQ(normalizeLines(c.in), c.out);
}

TEST(Strings, NumbersParseWithoutOverflow) {
  EXPECT_EQ(parseDigits32(u"2147483647"), 2147483647);
  // '-1' and ' 1' fail because parseDigits32 takes digits only; the long run fails by overflow,
  // which readInt32Prefix catches digit by digit.
  for (const char16_t* bad : {u"", u"2147483648", u"99999999999999999999999999999", u"12a", u"-1", u" 1"})
    EXPECT_EQ(parseDigits32(bad), std::nullopt) << std::u16string(bad).size();
  EXPECT_EQ(toDecimal(0), u"0");
  EXPECT_EQ(toDecimal(-42), u"-42");
  // The int64 minimum is the one value whose negation overflows in signed arithmetic.
  EXPECT_EQ(toDecimal(std::numeric_limits<int64_t>::min()), u"-9223372036854775808");
  EXPECT_EQ(saturatingAdd(std::numeric_limits<int32_t>::max(), 300), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(saturatingAdd(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace tav
