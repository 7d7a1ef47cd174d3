/*
 * Checks attribute lookup and splitting against tables of tag texts. Each case gives the tag text,
 * the name asked for and the expected value, all compared as narrow strings so that a failure
 * prints readably.
 */
#include "text/tag_attributes.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/strings.h"

namespace tav {
namespace {

std::string show(std::u16string_view s) { return test::narrow(s); }

struct AttributeCase {
  std::u16string tag;
  std::u16string name;
  std::u16string expected;
};

TEST(TagAttribute, ReadsQuotedBareUppercaseAndMissingValues) {
  // The cases cover white space around "=", both quote kinds, an unclosed quote, a repeated name,
  // a "/" kept inside a bare value, ">" ending a bare value, and tab, newline and U+3000 taken as
  // white space.
  const AttributeCase cases[] = {
      {u"font color=red", u"color", u"red"},
      {u"font color=\"Red Blue\"", u"color", u"Red Blue"},
      {u"font color='#00FF00'", u"color", u"#00FF00"},
      {u"font COLOR = Red", u"color", u"Red"},
      {u"FONT Color=Red", u"COLOR", u"Red"},
      {u"font color\t=\t\"x\" size=3", u"size", u"3"},
      {u"font colorx=red color=blue", u"color", u"blue"},
      {u"font color=red color=blue", u"color", u"red"},  // the first of a repeated name
      {u"font color=", u"color", u""},
      {u"font color=\"\"", u"color", u""},
      {u"font color= ", u"color", u""},
      {u"font", u"color", u""},
      {u"font color red", u"color", u""},       // a name without a value
      {u"font color=\"red", u"color", u"red"},  // no closing quote: to the end
      {u"font color='a\"b'", u"color", u"a\"b"},
      {u"font color=red/", u"color", u"red/"},
      {u"font size=3>junk", u"size", u"3"},
      {u"font color= \"a b\" size=1", u"color", u"a b"},
      {u"font color=\u3000red", u"color", u"red"},
      {u"font\ncolor=red", u"color", u"red"},
      {u" /font color=red", u"color", u"red"},
      {u"font = color=red", u"color", u"red"},  // a stray "=" is passed over
      {u"font/color=red", u"color", u"red"},
      {u"", u"color", u""},
      {u"color", u"color", u""},  // the tag's name is no attribute
  };
  for (const AttributeCase& c : cases)
    EXPECT_EQ(show(tagAttribute(c.tag, c.name)), show(c.expected)) << show(c.tag) << " / " << show(c.name);
}

// A name that ends in, or a value that holds, the name asked for is no match for it.
TEST(TagAttribute, RegressionBackgroundColourTakenForTheColour) {
  // Whole-name matching: "bgcolor", "fontsize" and text inside a quoted value such as
  // 'face="color=red"' never answer for "color" or "size".
  const AttributeCase cases[] = {
      {u"font bgcolor=blue color=red", u"color", u"red"},
      {u"font BGCOLOR=blue COLOR=red", u"color", u"red"},
      {u"font bgcolor=blue", u"color", u""},
      {u"font face=\"color=red\" size=2", u"color", u""},
      {u"font style=\"color: red\" color=blue", u"color", u"blue"},
      {u"font fontsize=9 size=2", u"size", u"2"},
  };
  for (const AttributeCase& c : cases)
    EXPECT_EQ(show(tagAttribute(c.tag, c.name)), show(c.expected)) << show(c.tag) << " / " << show(c.name);
}

TEST(ParseTagAttributes, SplitsEveryAttributeInOrder) {
  // Traced: the leading space is skipped, "SIZE = 3" allows spaces around "=", "bold" followed by
  // " / " is a name alone, and "x=y/" keeps its slash in the bare value.
  const std::vector<TagAttribute> got = parseTagAttributes(u" color=\"#fff\" SIZE = 3 face='A B' bold / x=y/");
  const std::vector<std::pair<std::u16string, std::u16string>> want = {
      {u"color", u"#fff"}, {u"SIZE", u"3"}, {u"face", u"A B"}, {u"bold", u""}, {u"x", u"y/"}};
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(show(got[i].name), show(want[i].first)) << i;
    EXPECT_EQ(show(got[i].value), show(want[i].second)) << i;
  }
  EXPECT_TRUE(parseTagAttributes(u"").empty());
  // Only separators and a stray "=" appear here, so no attribute is found.
  EXPECT_TRUE(parseTagAttributes(u" / = ").empty());
}

}  // namespace
}  // namespace tav
