/*
 * Tests the SAMI-to-ASS conversion by feeding markup to samiMarkupToAss and comparing the exact
 * ASS text it returns, with a default base size of 75 and classBold off unless a test passes it
 * itself. The tables pin how closing tags return to their enclosing state, how font colours and
 * sizes nest, which bracketed text stays text, and how entities, braces and trailing resets are
 * handled. The last tests build multi-megabyte and deeply nested markup and check that the
 * conversion and its clean-up neither throw nor lose exact length accounting.
 */
#include "markup/ass_override_tidy.h"
#include "markup/sami_to_ass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/strings.h"

namespace tav {
namespace {

// Converts to UTF-8 with utf16ToUtf8 so that each EXPECT_EQ compares and prints narrow strings.
std::string show(std::u16string_view s) { return utf16ToUtf8(s); }

// A case written with only two fields keeps base 75, which is what a closing size-setting font tag
// writes, as in "{\fs75}".
struct MarkupCase {
  std::u16string markup;
  std::u16string expected;
  int32_t base = 75;
};

// Passes no classBold, so every case here runs with it off; class-bold cases need their own loop.
void expectConversions(const std::vector<MarkupCase>& cases) {
  for (const MarkupCase& c : cases)
    EXPECT_EQ(show(samiMarkupToAss(c.markup, c.base)), show(c.expected)) << "markup: " << show(c.markup);
}

// Breaks come from br tags, raw CR, LF or CR LF, and a literal "\N"; every piece is trimmed and
// empty ones dropped, so "A\n\r\n\rB" makes pieces "A", "", "", "B" and yields "A\NB".
TEST(SamiMarkupToAss, LineBreaks) {
  expectConversions({
      {u"Hello<br>World", u"Hello\\NWorld"},
      {u"a<BR/>b", u"a\\Nb"},
      {u"a<br />b", u"a\\Nb"},
      {u"a<br clear=all>b", u"a\\Nb"},
      {u"a<Br\tclear=all>b", u"a\\Nb"},
      {u"a< br >b", u"a< br >b"},        // "< " opens no tag
      {u"a<brx>b", u"a<brx>b"},          // no known tag
      {u"a<br\nclear=all>b", u"a\\Nb"},  // any white space ends the name
      {u"a</br>b", u"ab"},               // a closing tag breaks nothing
      {u"<br><br>Hi<br>", u"Hi"},
      {u"<br>", u""},
      {u"", u""},
      {u"A\r\nB", u"A\\NB"},
      {u"A\rB", u"A\\NB"},
      {u"A\nB", u"A\\NB"},
      {u"A\n\r\n\rB", u"A\\NB"},
      {u"  A  <br>  B  ", u"A\\NB"},
      {u"A\\NB", u"A\\NB"},  // a literal "\N" is a break as well
      {u"\\N\\NA\\N \\N", u"A"},
      {u"\u3000A\u00A0<br>\tB", u"A\\NB"},
  });
}

// Each open adds one to its counter and each close takes one off, writing the reset only at zero:
// "<b><b>x</b>y</b>" counts 1, 2, 1, 0, so only the last "</b>" writes "{\b0}"; at the end
// closeRemaining writes one reset per kind still open.
TEST(SamiMarkupToAss, BoldItalicUnderlineStrikeOut) {
  expectConversions({
      {u"<b>Bold</b> text", u"{\\b1}Bold{\\b0} text"},
      {u"</b>x", u"x"},
      {u"<b><b>x</b>y</b>", u"{\\b1}{\\b1}xy{\\b0}"},  // the inner </b> leaves the outer bold on
      {u"<i>a<i>b</i>c</i>d", u"{\\i1}a{\\i1}bc{\\i0}d"},
      {u"<u><u>x</u></u>y", u"{\\u1}{\\u1}x{\\u0}y"},
      {u"<s><strike>x</s>y</strike>z", u"{\\s1}{\\s1}xy{\\s0}z"},
      {u"<b><b>x</b>", u"{\\b1}{\\b1}x{\\b0}"},  // one reset at the end, however many are open
      {u"<i>open", u"{\\i1}open{\\i0}"},
      {u"<u>x</u>", u"{\\u1}x{\\u0}"},
      {u"<s>a</s><strike>b</strike>", u"{\\s1}a{\\s0}{\\s1}b{\\s0}"},
      {u"<S>a</STRIKE>", u"{\\s1}a{\\s0}"},
      {u"<B>x</B>", u"{\\b1}x{\\b0}"},
      {u"< b >x</b >", u"< b >x"},              // "< " opens no tag; "</b >" closes nothing
      {u"<b/>x", u"{\\b1}x{\\b0}"},             // a self-closing b still opens bold
      {u"<b class=x>x</b>", u"{\\b1}x{\\b0}"},  // the name counts, not the attributes
      {u"<i style=y>x</i>", u"{\\i1}x{\\i0}"},
      {u"<b><i><u><s>x", u"{\\b1}{\\i1}{\\u1}{\\s1}x{\\b0}{\\i0}{\\u0}{\\s0}"},
      {u" <b> x </b> ", u"{\\b1} x {\\b0}"},
  });
}

// Each font tag pushes an entry that inherits the enclosing colour, so closing an inner blue tag
// writes red again; a font tag without a usable colour pushes an entry that sets none, and its
// close writes nothing.
TEST(SamiMarkupToAss, FontColours) {
  expectConversions({
      {u"<font color=red>R</font>", u"{\\c&H0000FF&}R{\\c&H00FFFFFF&}"},
      {u"<FONT COLOR='#00ff00'>G</FONT>", u"{\\c&H00FF00&}G{\\c&H00FFFFFF&}"},
      {u"<font color=\"#FFFF00\">Y</font>", u"{\\c&H00FFFF&}Y{\\c&H00FFFFFF&}"},
      {u"<font color=red><font color=blue>x</font>y</font>",
       u"{\\c&H0000FF&}{\\c&HFF0000&}x{\\c&H0000FF&}y{\\c&H00FFFFFF&}"},  // y is red again
      {u"<font color=red><font face=a><font color=blue>x</font>y</font>z</font>w",
       u"{\\c&H0000FF&}{\\c&HFF0000&}x{\\c&H0000FF&}yz{\\c&H00FFFFFF&}w"},
      {u"<font color=red><font color=blue>x", u"{\\c&H0000FF&}{\\c&HFF0000&}x{\\c&H00FFFFFF&}"},
      {u"<font color=nonsense>x</font>", u"x"},
      {u"<font color=#-1-1-1>x</font>", u"x"},
      {u"<font color=\"\">x</font>", u"x"},
      {u"<font color=red>x", u"{\\c&H0000FF&}x{\\c&H00FFFFFF&}"},  // closed at the end
      {u"</font>x", u"x"},
      {u"<font bgcolor=red color=blue>x</font>", u"{\\c&HFF0000&}x{\\c&H00FFFFFF&}"},  // the colour, not bgcolor
      {u"<font\ncolor=red>x</font>", u"{\\c&H0000FF&}x{\\c&H00FFFFFF&}"},
      {u"<font face=Arial>x</font>", u"x"},
      {u"<font>x</font>", u"x"},
      {u"<font color=red><font face=a>x</font>y</font>", u"{\\c&H0000FF&}xy{\\c&H00FFFFFF&}"},
      {u"<fontx color=red>x", u"<fontx color=red>x"},
  });
}

// The colour of a font tag was read from the first "color=" anywhere in the tag, so that a
// background colour written before it took its place.
TEST(SamiMarkupToAss, RegressionBackgroundColourTakenForTheColour) {
  // The colour comes from the attribute named exactly "color", not from "bgcolor" and not from
  // "color=" inside another attribute's quoted value.
  expectConversions({
      {u"<font bgcolor=blue color=red>x</font>", u"{\\c&H0000FF&}x{\\c&H00FFFFFF&}"},
      {u"<font BGCOLOR=\"#00FF00\" Color='#FF0000' size=3>x</font>",
       u"{\\c&H0000FF&}{\\fs12}x{\\c&H00FFFFFF&}{\\fs75}"},
      {u"<font face=\"color=red\">x</font>", u"x"},
      {u"<font bgcolor=blue>x</font>", u"x"},
  });
}

// Sizes 1 to 7 go through the SAMI table (3 gives 12, 7 gives 24), larger positive ones are
// written as read, and "+1" reads as 1, giving 8. A value that does not fit in 32 bits fails
// readLeadingInt32 and becomes 0, so no size is written. An open size is not reset at the end
// because closeRemaining resets only bold, italic, underline, strike-out and colour.
TEST(SamiMarkupToAss, FontSizes) {
  expectConversions({
      {u"<font size=3>x</font>", u"{\\fs12}x{\\fs75}"},
      {u"<font size=1>x</font>", u"{\\fs8}x{\\fs75}"},
      {u"<font size=2>x", u"{\\fs10}x"},  // sizes are not reset at the end
      {u"<font size=4>x", u"{\\fs14}x"},
      {u"<font size=5>x", u"{\\fs18}x"},
      {u"<font size=6>x", u"{\\fs24}x"},
      {u"<font size=7>x", u"{\\fs24}x"},
      {u"<font size=20>x</font>", u"{\\fs20}x{\\fs75}"},
      {u"<font size=+1>x</font>", u"{\\fs8}x{\\fs75}"},
      {u"<font size=\" 3\">x</font>", u"{\\fs12}x{\\fs75}"},
      {u"<font size=3px>x</font>", u"{\\fs12}x{\\fs75}"},
      {u"<font size=-1>x</font>", u"x"},
      {u"<font size=0>x</font>", u"x"},
      {u"<font size=big>x</font>", u"x"},
      {u"<font size=>x</font>", u"x"},
      {u"<font size=2147483647>x</font>", u"{\\fs2147483647}x{\\fs75}"},
      {u"<font size=2147483648>x</font>", u"x"},  // does not fit: no size
      {u"<font size=99999999999999999999999>x</font>", u"x"},
      {u"<font size=-2147483649>x</font>", u"x"},
      {u"<font size=3>x</font>", u"{\\fs12}x{\\fs50}", 50},
      {u"<font size=3>x</font>", u"{\\fs12}x{\\fs-5}", -5},
      {u"<font color=red size=5>x</font>", u"{\\c&H0000FF&}{\\fs18}x{\\c&H00FFFFFF&}{\\fs75}"},
      {u"<font size=5><font color=red>x</font>y</font>", u"{\\fs18}{\\c&H0000FF&}x{\\c&H00FFFFFF&}y{\\fs75}"},
      {u"<font size=5><font size=2>x</font>y</font>z", u"{\\fs18}{\\fs10}x{\\fs18}y{\\fs75}z"},
      {u"<font size=5 color=red><font color=blue>x</font>y</font>",
       u"{\\c&H0000FF&}{\\fs18}{\\c&HFF0000&}x{\\c&H0000FF&}y{\\c&H00FFFFFF&}{\\fs75}"},
  });
}

// The bold of a bold class is open from the cue's start; the cue's own tags never close it.
TEST(SamiMarkupToAss, ClassBoldHoldsAcrossInnerClosingTags) {
  // With classBold the bold counter and its floor start at 1, so a close never takes it below 1:
  // "<b>good</b>" counts 2 then 1 and writes no "{\b0}", and "<b>x" leaves 2 open yet
  // closeRemaining writes nothing because the floor is set.
  const std::vector<MarkupCase> cases = {
      {u"Hi", u"{\\b1}Hi"},
      {u"<i>Today</i> is a <b>good</b> day.", u"{\\b1}{\\i1}Today{\\i0} is a {\\b1}good day."},
      {u"</b>x</b>", u"{\\b1}x"},
      {u"<b>x", u"{\\b1}{\\b1}x"},
      {u"<br>Hi", u"{\\b1}Hi"},
  };
  for (const MarkupCase& c : cases)
    EXPECT_EQ(show(samiMarkupToAss(c.markup, c.base, true)), show(c.expected)) << "markup: " << show(c.markup);
}

// A known tag that handleTag does not convert, such as p, span or a comment, is dropped; a name
// that is no known tag, such as fontx or strikeout, leaves the whole bracket as text.
TEST(SamiMarkupToAss, OtherTagsAndStrayBrackets) {
  expectConversions({
      {u"a<fontx>b", u"a<fontx>b"},  // no HTML element
      {u"a<p>b", u"ab"},
      {u"a<span class=a>b", u"ab"},
      {u"a<ruby>b", u"ab"},
      {u"a<!-- note -->b", u"ab"},
      {u"a < b", u"a < b"},
      {u"a < b and c > d", u"a < b and c > d"},  // a "<" that opens no tag is text
      {u"<b>x <y <i>z</i></b>", u"{\\b1}x <y {\\i1}z{\\i0}{\\b0}"},
      {u"I <3 you", u"I <3 you"},
      {u"<", u"<"},
      {u"x<font color=red", u"x<font color=red"},  // unterminated tag stays as text
      {u"<<b>x", u"<{\\b1}x{\\b0}"},
      {u"<>x<>", u"<>x<>"},
      {u"a>b", u"a>b"},
      // Whole names count: a longer one is no known tag and is text.
      {u"<strikeout>a</strikeout>", u"<strikeout>a</strikeout>"},
      {u"<STRIKE >a</STRIKE\t>", u"{\\s1}a{\\s0}"},
      {u"<brbrbrbr>a", u"<brbrbrbr>a"},
      {u"<fontfont color=red>a", u"<fontfont color=red>a"},
  });
}

// Decoding runs on the converted text, so "&lt;i&gt;" becomes a literal "<i>" rather than italics;
// a reference too large to be a character becomes U+FFFD.
TEST(SamiMarkupToAss, EntitiesAreDecodedAfterTheTags) {
  expectConversions({
      {u"Tom &amp; Jerry", u"Tom & Jerry"},
      {u"&lt;i&gt;", u"<i>"},
      {u"&lt;b&gt;x&lt;/b&gt;", u"<b>x</b>"},
      {u"&nbsp;&nbsp;Hi&nbsp;", u"Hi"},
      {u"&#65;&#66;", u"AB"},
      {u"&#x41;", u"&#x41;"},
      {u"a&#92;Nb", u"a\\Nb"},
      {u"&#99999999999999;", u"\uFFFD"},
      {u"<font color=red>&amp;</font>", u"{\\c&H0000FF&}&{\\c&H00FFFFFF&}"},
  });
}

struct ResetCase {
  std::u16string text;
  int32_t base;
  std::u16string expected;
};

// "{ \an2}" is text for SubRip players (only "{\" opens an override there) but an override
// block that libass hides: a brace of the text is written "\{".
TEST(SamiMarkupToAss, RegressionBraceTextHiddenAsAnOverride) {
  // Only a "{" directly followed by "\" is kept as an override; any other "{" of the text is
  // written "\{".
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"This { \\an2} is not a valid tag", u"This \\{ \\an2} is not a valid tag"},
      {u"<i>{x}</i> {", u"{\\i1}\\{x}{\\i0} \\{"},
      {u"{\\an8}top", u"{\\an8}top"},  // an override the source meant
  };
  for (const auto& [markup, ass] : cases) EXPECT_EQ(show(samiMarkupToAss(markup, 20)), show(ass)) << show(markup);
  // assPlainText turns the LF into "\N" and escapes braces the same way, keeping "{\an8}".
  EXPECT_EQ(show(assPlainText(u"a {b}\n{\\an8}c")), show(u"a \\{b}\\N{\\an8}c"));
}

// The strip walks back over whole blocks ending the text and stops at the first block that is not
// an exact reset: "Hi{x{\b0}" finds its last "{", drops "{\b0}" and keeps "Hi{x", while an
// uppercase "{\C&h00ffffff&}" is not a reset.
TEST(StripTrailingResets, CutsOnlyExactResetBlocksAtTheEnd) {
  const ResetCase cases[] = {
      {u"{\\i1}Hi{\\b0}{\\i0}", 75, u"{\\i1}Hi"},
      {u"Hi{\\fs75}", 75, u"Hi"},
      {u"Hi{\\fs60}", 75, u"Hi{\\fs60}"},
      {u"Hi{\\fs60}", 60, u"Hi"},
      {u"Hi{\\fs-5}", -5, u"Hi"},
      {u"Hi}", 75, u"Hi}"},
      {u"Hi{\\c&H00FFFFFF&}{\\s0}{\\u0}", 75, u"Hi"},
      {u"Hi{\\C&h00ffffff&}", 75, u"Hi{\\C&h00ffffff&}"},
      {u"Hi{\\c&HFFFFFF&}", 75, u"Hi{\\c&HFFFFFF&}"},
      {u"Hi{\\b0} ", 75, u"Hi{\\b0} "},
      {u"Hi{\\b0}}", 75, u"Hi{\\b0}}"},
      {u"Hi{x{\\b0}", 75, u"Hi{x"},
      {u"{\\b0}", 75, u""},
      {u"{\\b1}{\\b0}", 75, u"{\\b1}"},
      {u"{\\b0}x{\\i0}{\\an8}", 75, u"{\\b0}x{\\i0}{\\an8}"},
      {u"", 75, u""},
  };
  for (const ResetCase& c : cases)
    EXPECT_EQ(show(stripTrailingResets(c.text, c.base)), show(c.expected)) << show(c.text);
}

// Leading white space and one sign are accepted, and digits after the number are ignored; a value
// outside the 32-bit range fails, while leading zeros do not cause an overflow.
TEST(ReadLeadingInt32, ReadsASignedPrefixAndRefusesOverflow) {
  struct Case {
    std::u16string text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {u"3", true, 3},
      {u" +7x", true, 7},
      {u"-12", true, -12},
      {u"2147483647", true, INT32_MAX},
      {u"-2147483648", true, INT32_MIN},
      {u"2147483648", false, 0},
      {u"-2147483649", false, 0},
      {u"", false, 0},
      {u"+", false, 0},
      {u"x1", false, 0},
      {u"--1", false, 0},
      {u"00000000000000000042", true, 42},
  };
  for (const Case& c : cases) {
    const std::optional<int32_t> value = readLeadingInt32(c.text);
    EXPECT_EQ(value.has_value(), c.ok) << show(c.text);
    if (c.ok) {
      EXPECT_EQ(value, c.value) << show(c.text);
    }
  }
}

// Bad input: none of these may crash, hang or throw.
TEST(SamiMarkupToAss, SurvivesAFiveMegabyteGarbageMarkup) {
  const std::u16string pieces[] = {u"<font color=#-1-1-1 size=99999999999>",
                                   u"<<<",
                                   u"&#99999999999;",
                                   u"<b>",
                                   u"</i>",
                                   u"</font>",
                                   u"<font color=\"red",
                                   u"{\\i0}",
                                   u"\r",
                                   u"&amp;lt;",
                                   u"<br",
                                   u"\\N",
                                   u" ",
                                   u"<i></i>",
                                   u"<font size=7 color=red>x",
                                   u">",
                                   std::u16string(1, char16_t(0xD800)),
                                   u"&"};
  std::u16string markup;
  // A fixed seed makes the garbage markup the same on every run.
  unsigned state = 12345;
  while (markup.size() < 5u * 1024 * 1024) {
    state = state * 1103515245u + 12345u;
    // The upper bits of the linear congruential state pick the next piece, so the pieces are mixed
    // in varied orders.
    markup += pieces[(state >> 16) % std::size(pieces)];
  }
  std::u16string ass;
  ASSERT_NO_THROW(ass = samiMarkupToAss(markup, 75));
  EXPECT_FALSE(ass.empty());
  // The stripped text is passed on to tidyOverrides, which must not throw either.
  ASSERT_NO_THROW(ass = tidyOverrides(stripTrailingResets(ass, 75), 75));
  EXPECT_FALSE(ass.empty());
}

TEST(SamiMarkupToAss, SurvivesLongUnterminatedAndDeepInput) {
  // A "<" that never closes opens no tag, so the output is the 1,000,001 input units unchanged.
  EXPECT_EQ(samiMarkupToAss(u"<" + std::u16string(1000000, u'a'), 75).size(), 1000001u);
  std::u16string deep;
  for (int i = 0; i < 100000; ++i) deep += u"<font color=red size=3>";
  std::u16string ass = samiMarkupToAss(deep + u"x", 75);
  // The open colour is closed at the end, once; sizes are not.
  EXPECT_EQ(ass.size(), 100000u * (13 + 7) + 1 + 15);
  // Only the closing white colour block is a trailing reset; "x" ends the walk, leaving 100000 ×
  // 20 + 1 units.
  EXPECT_EQ(stripTrailingResets(ass, 75).size(), 100000u * 20 + 1);
}

}  // namespace
}  // namespace tav
