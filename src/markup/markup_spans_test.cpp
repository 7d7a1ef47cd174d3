#include "markup/markup_spans.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "text/strings.h"

namespace tav {
namespace {

std::string show(std::u16string_view s) { return utf16ToUtf8(s); }

std::string tags(std::u16string_view markup, bool classBold = false) {
  return show(spansToSubRipTags(markupSpans(markup, classBold), SubRipText::Shown));
}

TEST(MarkupSpans, NestedTagsReturnToWhatEnclosesThem) {
  EXPECT_EQ(tags(u"<b><b>x</b>y</b>z"), "<b>xy</b>z");
  EXPECT_EQ(tags(u"<font color=red><font color=blue>x</font>y</font>"),
            "<font color=\"#0000FF\">x</font><font color=\"#FF0000\">y</font>");
  EXPECT_EQ(tags(u"<font color=white>w</font>"), "<font color=\"#FFFFFF\">w</font>");  // a colour, not the default
  EXPECT_EQ(tags(u"<i>Today</i> is a <b>good</b> day.", true), "<b><i>Today</i> is a good day.</b>");
}

TEST(MarkupSpans, LinesAreTrimmedAndStylesOfNothingDropped) {
  EXPECT_EQ(tags(u"  <i>A</i>  <br>  B <font color=red><br></font>"), "<i>A</i>\nB");
  EXPECT_EQ(tags(u"<i> </i>Plain"), "Plain");
  EXPECT_FALSE(hasStyling(markupSpans(u"<font size=3>x</font><p>y", false)));
}

TEST(MarkupSpans, SubRipTextIsThePlainTextWithoutStyles) {
  const SubtitleCue plain{0, 1, u"a & b", u"a &amp; <font size=3>b</font>", {}, Language::fromCode("en")};
  EXPECT_EQ(show(subRipText(plain, false)), "a & b");
  const SubtitleCue noMarkup{0, 1, u"x\ny", {}, {}, Language::fromCode("en")};
  EXPECT_EQ(show(subRipText(noMarkup, false)), "x\ny");
  EXPECT_EQ(show(subRipText(noMarkup, true)), "<b>x\ny</b>");
}

// WebVTT "&lt;tag&gt;" became "<tag>" in SubRip output, which ffmpeg's reader drops as a tag
// (and "<i>" our reader takes for one): plain or styled, the text stays text for players.
TEST(MarkupSpans, RegressionLiteralTagInTextVanishedInSubRip) {
  const SubtitleCue plain{0, 1, u"a <tag> b <i>x", {}, {}, Language::fromCode("en")};
  EXPECT_EQ(show(subRipText(plain, false)), show(u"a <\u2060tag> b <\u2060i>x"));
  const SubtitleCue styled{0, 1, u"<tag> b", u"<b>&lt;tag&gt;</b> b", {}, Language::fromCode("en")};
  EXPECT_EQ(show(subRipText(styled, false)), show(u"<b><\u2060tag></b> b"));
}

// subRipText skips the span analysis for markup that cannot style: it must give what the
// analysis gives, on tags of every kind, references to "{" and override blocks alike.
TEST(MarkupSpans, SubRipTextWithoutAnalysisAgreesWithTheSpans) {
  const std::u16string_view pieces[] = {
      u"<b>",     u"</B>",   u"< i >",          u"<u/>",        u"<S>",  u"<strike>", u"<font color=red>",
      u"</font>", u"<br>",   u"<SYNC Start=5>", u"<p class=x>", u"<bx>", u"<",        u">",
      u"{\\i1}",  u"&#123;", u"&amp;#123;",     u"&#",          u"x",    u" ",        u"\n"};
  std::mt19937 random(5);
  for (int round = 0; round < 5000; ++round) {
    std::u16string markup;
    const size_t length = random() % 8;
    for (size_t i = 0; i < length; ++i) markup.append(pieces[random() % std::size(pieces)]);
    const SubtitleCue cue{0, 1, u"plain", markup, {}, Language::fromCode("en")};
    const StyledText spans = markupSpans(markup, false);
    const std::u16string want = hasStyling(spans) ? spansToSubRipTags(spans, SubRipText::Shown) : cue.text;
    ASSERT_EQ(show(subRipText(cue, false)), show(want)) << show(markup);
  }
}

}  // namespace
}  // namespace tav
