#include "text/styled_text.h"

#include <gtest/gtest.h>

#include "text/strings.h"

namespace tav {
namespace {

std::string show(std::u16string_view s) { return utf16ToUtf8(s); }

SpanStyle italic() {
  SpanStyle style;
  style.italic = true;
  return style;
}

// The SubRip tags of an ASS text over a plain line style.
std::u16string tagsOf(std::u16string_view assText, const SpanStyle& lineStyle = {}, bool whiteIsLineColour = false) {
  return spansToSubRipTags(spansOfAssText(assText, lineStyle, whiteIsLineColour), SubRipText::Shown);
}

TEST(StyledText, AssOverridesBecomeNestedSubRipTags) {
  const struct {
    const char16_t* ass;
    const char16_t* tags;
  } cases[] = {
      {u"plain", u"plain"},
      {u"{\\i1}Sing{\\i0} along", u"<i>Sing</i> along"},
      {u"{\\b1\\i1}both{\\b0} italic", u"<b><i>both</i></b><i> italic</i>"},
      {u"{\\u1}u{\\u0}{\\s1}s", u"<u>u</u><s>s</s>"},
      {u"{\\c&H0000FF&}red{\\c&HFF0000&}blue{\\c}white",
       u"<font color=\"#FF0000\">red</font><font color=\"#0000FF\">blue</font>white"},
      {u"{\\1c&H8000FF00&}green", u"<font color=\"#00FF00\">green</font>"},
      {u"{\\c&H0000FF&\\b1}x{\\r}y", u"<font color=\"#FF0000\"><b>x</b></font>y"},
      {u"{\\b700}heavy{\\b400}normal", u"<b>heavy</b>normal"},
      {u"{\\an8\\pos(1,2)\\bord2\\shad1\\blur3\\be1\\fs40\\iclip(0,0,1,1)}x", u"x"},  // not styles
      {u"{\\t(\\i1)}x", u"x"},  // an animation's tags are not the text's
      {u"A\\NB\\nC\\hD", u"A\nB\nC\u00A0D"},
      {u"{\\p1}m 0 0 l 10 10{\\p0}text", u"text"},  // drawing is no text
      {u"{\\i1}open {unclosed", u"<i>open {unclosed</i>"},
      {u"{\\i1}{\\i0}", u""},
      {u"{\\i1}a{\\c&H0000FF&}b{\\i0}c", u"<i>a<font color=\"#FF0000\">b</font></i><font color=\"#FF0000\">c</font>"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(tagsOf(c.ass)), show(c.tags)) << show(c.ass);
}

TEST(StyledText, LineStyleIsTheStartAndWhatTagsWithoutValueReturnTo) {
  SpanStyle bold;
  bold.bold = true;
  bold.colour = u"#FFFF00";
  EXPECT_EQ(show(tagsOf(u"a{\\b0}b{\\b}c{\\c&H0000FF&}d{\\c}e", bold)),
            show(u"<font color=\"#FFFF00\"><b>a</b>b<b>c</b></font><font color=\"#FF0000\"><b>d</b></font>"
                 u"<font color=\"#FFFF00\"><b>e</b></font>"));
  // In converted SAMI markup the eight-digit white is a reset to the line colour.
  EXPECT_EQ(show(tagsOf(u"{\\c&H0000FF&}r{\\c&H00FFFFFF&}w", {}, true)), show(u"<font color=\"#FF0000\">r</font>w"));
  EXPECT_EQ(show(tagsOf(u"{\\c&H0000FF&}r{\\c&H00FFFFFF&}w", {}, false)),
            show(u"<font color=\"#FF0000\">r</font><font color=\"#FFFFFF\">w</font>"));
}

TEST(StyledText, EscapedTextForMarkupReadAgain) {
  const StyledText spans = {{u"a<b & c>", italic()}};
  EXPECT_EQ(show(spansToSubRipTags(spans, SubRipText::Escaped)), "<i>a&lt;b &amp; c&gt;</i>");
  EXPECT_EQ(show(spansToSubRipTags(spans, SubRipText::Shown)), "<i>a<\u2060b & c></i>");
}

// WebVTT "&lt;tag&gt;" reached SubRip players as "<tag>", a tag that ffmpeg drops.
TEST(StyledText, RegressionLiteralTagDroppedBySubRipPlayers) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"a <tag> b", u"a <\u2060tag> b"},
      {u"</i> and <b>", u"<\u2060/i> and <\u2060b>"},
      {u"I <3 you > all", u"I <\u20603 you > all"},  // ffmpeg drops "<3 you >" too
      {u"<_x>", u"<\u2060_x>"},
      // No tag for any player: as it is.
      {u"I <3 you", u"I <3 you"},
      {u"a < b > c", u"a < b > c"},
      {u"<>", u"<>"},
      {u"<<", u"<<"},
      {u"x> <y", u"x> <y"},
      {u"<\u2060b>", u"<\u2060b>"},  // already shown: unchanged
      {u"", u""},
  };
  for (const auto& [text, shown] : cases) {
    std::u16string out = u">";
    appendShownSubRipText(out, text);
    EXPECT_EQ(show(out), ">" + show(shown)) << show(text);
    EXPECT_EQ(needsShownSubRipText(text), text != shown) << show(text);
  }
}

// "\{" is libass's brace shown: the converters write it for a brace of the text.
TEST(StyledText, RegressionEscapedBraceReadAsAnOverride) {
  EXPECT_EQ(show(tagsOf(u"This \\{ \\an2} is {\\i1}text")), "This { \\an2} is <i>text</i>");
  EXPECT_EQ(show(tagsOf(u"a\\}b\\{")), "a}b{");
}

// One decoding of the ASS escapes serves the reader's plain text and the styled spans.
TEST(StyledText, AssEscapesDecoded) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"a\\Nb\\nc\\hd", u"a\nb\nc\u00A0d"},
      {u"\\\\N", u"\\\n"},     // the second backslash pairs with the N
      {u"\\NN\\", u"\nN\\"},   // a backslash at the end stays
      {u"\\x\\H", u"\\x\\H"},  // other escapes stay text
      {u"\\{x\\}", u"{x}"},    // libass's braces
      {u"", u""},
  };
  for (const auto& [input, want] : cases) {
    std::u16string out = u">";
    appendAssEscapesDecoded(out, input);
    EXPECT_EQ(show(out), ">" + show(want)) << show(input);
  }
}

TEST(StyledText, ColourOfAssValue) {
  EXPECT_EQ(colourOfAssValue(u"&H0000FF&"), u"#FF0000");
  EXPECT_EQ(colourOfAssValue(u"&H00FF8000"), u"#0080FF");
  EXPECT_EQ(colourOfAssValue(u"&hff&"), u"#FF0000");
  EXPECT_EQ(colourOfAssValue(u"&H"), u"");
  EXPECT_EQ(colourOfAssValue(u"red"), u"");
}

TEST(StyledText, NormalizeSpanLines) {
  StyledText spans = {{u"  \n A ", italic()}, {u" \n\n  B  \n ", {}}};
  normalizeSpanLines(spans);
  EXPECT_EQ(show(spansToSubRipTags(spans, SubRipText::Shown)), "<i>A</i>\nB");
  StyledText both = {{u"A\n", italic()}, {u"B", italic()}};
  normalizeSpanLines(both);
  EXPECT_EQ(show(spansToSubRipTags(both, SubRipText::Shown)), "<i>A\nB</i>");
}

}  // namespace
}  // namespace tav
