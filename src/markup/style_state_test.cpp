/*
 * Table-driven tests fix how one override block changes a StyleState, which blocks and style name
 * a state gives back, and how readLeadingInt32 reads the number after \fs. test::state takes
 * colour, bold, italic, underline, strike-out and size in that order, as the cases comparing it
 * with italic() show. Each table loop adds the case index or the expected text's length to a
 * failure message.
 */
#include "markup/style_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "text/strings.h"
#include "test_support/style_states.h"

namespace tav {
namespace {

using test::state;

// A state that differs from the default only in italic, used both as an input and as an expected
// value.
StyleState italic() {
  StyleState s;
  s.italic = true;
  return s;
}

TEST(StyleState, EqualityAndOrder) {
  EXPECT_TRUE(StyleState().isDefault());
  EXPECT_FALSE(italic().isDefault());
  EXPECT_EQ(italic(), state(u"", false, true, false, false, 0));
  // Colours compare as code units, so a difference only in letter case makes two states unequal.
  EXPECT_NE(state(u"&H0000FF&", false, false, false, false, 0), state(u"&h0000ff&", false, false, false, false, 0));
  // Colour first (a prefix sorts first), then bold, italic, underline, strike-out, then size.
  EXPECT_LT(state(u"", true, true, true, true, 99), state(u"&", false, false, false, false, 0));
  // A colour that is a prefix of another sorts first, whatever the later fields hold.
  EXPECT_LT(state(u"&H", true, false, false, false, 0), state(u"&H0", false, false, false, false, 0));
  // With equal colours, the flags decide in field order, false before true. Each of these lines
  // flips one flag while setting every later field the other way.
  EXPECT_LT(state(u"a", false, true, true, true, 9), state(u"a", true, false, false, false, 0));
  EXPECT_LT(state(u"a", true, false, true, true, 9), state(u"a", true, true, false, false, 0));
  EXPECT_LT(state(u"a", true, true, false, true, 9), state(u"a", true, true, true, false, 0));
  EXPECT_LT(state(u"a", true, true, true, false, 9), state(u"a", true, true, true, true, 0));
  // Size compares as a signed number, so -5 sorts before 3.
  EXPECT_LT(state(u"a", true, true, true, true, -5), state(u"a", true, true, true, true, 3));
  // The default state has an empty colour and all flags false, so it is the smallest key and
  // std::map puts it first.
  std::map<StyleState, int> map{{italic(), 1}, {StyleState(), 2}};
  EXPECT_EQ(map.begin()->second, 2);
}

// One applyOverrideTag call: its content, the base size, the state before, the expected return and
// the expected state after.
struct ApplyCase {
  const char16_t* content;
  int32_t base;
  StyleState before;
  bool recognised;
  StyleState after;
};

TEST(ApplyOverrideTag, Table) {
  // Every field of this state is away from its default, so a case that changes one field shows
  // that the others are kept.
  const StyleState all = state(u"&H00FFFF&", true, true, true, true, 14);
  const StyleState none;
  const ApplyCase cases[] = {
      {u"\\b1", 75, none, true, state(u"", true, false, false, false, 0)},
      {u"\\b0", 75, all, true, state(u"&H00FFFF&", false, true, true, true, 14)},
      {u"\\i1", 75, none, true, italic()},
      {u"\\i0", 75, italic(), true, none},
      {u"\\u1", 75, none, true, state(u"", false, false, true, false, 0)},
      {u"\\u0", 75, all, true, state(u"&H00FFFF&", true, true, false, true, 14)},
      {u"\\s1", 75, none, true, state(u"", false, false, false, true, 0)},
      {u"\\s0", 75, all, true, state(u"&H00FFFF&", true, true, true, false, 14)},
      {u"\\r", 75, all, true, none},
      {u"\\rDefault", 75, all, true, none},
      {u"\\rdefault", 75, all, false, all},
      {u"\\rItalic", 75, all, false, all},
      {u"\\c&H0000FF&", 75, italic(), true, state(u"&H0000FF&", false, true, false, false, 0)},
      {u"\\c&H00FFFFFF&", 75, all, true, state(u"", true, true, true, true, 14)},
      {u"\\c&h00ffffff&", 75, all, true, state(u"", true, true, true, true, 14)},
      {u"\\c&hffffff&", 75, none, true, state(u"&hffffff&", false, false, false, false, 0)},
      {u"\\c&HFFFFFF&", 75, none, true, state(u"&HFFFFFF&", false, false, false, false, 0)},
      {u"\\clip(0,0,1,1)", 75, none, true, state(u"lip(0,0,1,1)", false, false, false, false, 0)},
      {u"\\c", 75, none, false, none},
      {u"\\fs75", 75, all, true, state(u"&H00FFFF&", true, true, true, true, 0)},
      {u"\\fs75", 60, none, true, state(u"", false, false, false, false, 75)},
      {u"\\fs12", 75, none, true, state(u"", false, false, false, false, 12)},
      {u"\\fs 12", 75, none, true, state(u"", false, false, false, false, 12)},
      {u"\\fs+12", 75, none, true, state(u"", false, false, false, false, 12)},
      {u"\\fs-5", 75, none, true, state(u"", false, false, false, false, -5)},
      {u"\\fs12.5", 75, none, true, state(u"", false, false, false, false, 12)},
      {u"\\fs0", 75, all, true, state(u"&H00FFFF&", true, true, true, true, 0)},
      {u"\\fs2147483647", 75, none, true, state(u"", false, false, false, false, 2147483647)},
      {u"\\fs-2147483648", 75, none, true, state(u"", false, false, false, false, std::numeric_limits<int32_t>::min())},
      {u"\\fs2147483648", 75, all, false, all},
      {u"\\fs99999999999999999999999", 75, all, false, all},
      {u"\\fs", 75, all, false, all},
      {u"\\fsx", 75, all, false, all},
      {u"\\fscx150", 75, all, false, all},
      {u"\\b1\\i1", 75, none, false, none},
      {u"\\b2", 75, none, false, none},
      {u"\\bord2", 75, none, false, none},
      {u"\\an8", 75, none, false, none},
      {u"b1", 75, none, false, none},
      {u"", 75, none, false, none},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    // Each case starts from its own copy, so no case sees another's changes.
    StyleState state = c.before;
    EXPECT_EQ(applyOverrideTag(c.content, state, c.base), c.recognised);
    // For unrecognised content the expected state equals the one before, which checks that the
    // state was left alone.
    EXPECT_EQ(state, c.after);
  }
}

// The last case shows that a size of -5 gives no \fs block, since only sizes above zero are
// written.
TEST(OverrideTagsFor, Table) {
  const struct {
    StyleState state;
    const char16_t* tags;
  } cases[] = {
      {StyleState(), u""},
      {state(u"&H0000FF&", true, false, false, false, 14), u"{\\b1}{\\c&H0000FF&}{\\fs14}"},
      {state(u"&H00FF00&", true, true, true, true, 8), u"{\\b1}{\\i1}{\\u1}{\\s1}{\\c&H00FF00&}{\\fs8}"},
      {state(u"", false, false, false, true, 0), u"{\\s1}"},
      {state(u"", false, false, false, false, -5), u""},
  };
  for (const auto& c : cases) EXPECT_EQ(overrideTagsFor(c.state), c.tags) << std::u16string(c.tags).size();
}

// "&H1g2h3i&" shows each two-unit part read up to its first non-hex unit (giving 1, 2 and 3), and
// "&H0000FF", at eight units, is too short to give a colour part.
TEST(StyleNameFor, Table) {
  const struct {
    StyleState state;
    const char16_t* name;
  } cases[] = {
      {state(u"&H0000FF&", true, false, false, false, 0), u"Clr_FF0000_Bold"},
      {state(u"", false, true, false, false, 14), u"Italic_Fs14"},
      {state(u"&HEBCE87&", false, false, false, false, 0), u"Clr_87CEEB"},
      {state(u"&habcdef&", false, false, false, false, 0), u"Clr_EFCDAB"},
      {state(u"&H1g2h3i&", false, false, false, false, 0), u"Clr_030201"},
      {state(u"&Hzz0000&", false, false, false, false, 0), u"Color"},
      {state(u"&H00zz00&", true, false, false, false, 0), u"Color_Bold"},
      {state(u"&H0000FF&&&", false, false, false, false, 0), u"Clr_FF0000"},
      {state(u"&HFF&", false, false, false, false, 0), u"Custom"},
      {state(u"&H0000FF", false, false, false, false, 0), u"Custom"},  // 8 code units
      {state(u"", true, true, true, true, 24), u"Bold_Italic_Underline_Strikeout_Fs24"},
      {state(u"&H00FFFF&", false, false, true, false, 0), u"Clr_FFFF00_Underline"},
      {state(u"", false, false, false, true, 0), u"Strikeout"},
      {state(u"", false, false, false, false, -5), u"Custom"},
      {StyleState(), u"Custom"},
  };
  for (const auto& c : cases) EXPECT_EQ(styleNameFor(c.state), c.name) << std::u16string(c.name).size();
}

// The cases show readLeadingInt32 skipping leading spaces, taking one sign only when it sits
// directly before the digits, stopping at the first non-digit and rejecting values outside int32.
TEST(ReadFontSize, Table) {
  const struct {
    const char16_t* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {u"12", true, 12},   {u"  12x", true, 12},         {u"+7", true, 7},
      {u"-7", true, -7},   {u"0", true, 0},              {u"2147483647", true, 2147483647},
      {u"", false, 0},     {u"x12", false, 0},           {u"- 7", false, 0},
      {u"+", false, 0},    {u"2147483648", false, 0},    {u"-2147483649", false, 0},
  };
  for (const auto& c : cases) {
    const std::optional<int32_t> value = readLeadingInt32(c.text);
    EXPECT_EQ(value.has_value(), c.ok) << std::u16string(c.text).size();
    // The value is compared only when a number was expected; for the other cases only the missing
    // value matters.
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

}  // namespace
}  // namespace tav
