/*
 * Checks readSmi against tables of expected start, end, plain text and class, then checks cue
 * markup, runs of SYNCs at one time, very large inputs, and properties of random input. Each table
 * goes through expectCues, which also requires every cue's language to be left unset. The random
 * test checks only what must hold for any text: starts of zero or more, non-empty text, ends of -1
 * or no earlier than the start, and cues ordered by start.
 */
#include "readers/smi_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "test_support/cues.h"
#include "test_support/strings.h"
#include "text/strings.h"

namespace tav {
namespace {

using test::narrow;
using test::repeat;

// One expected cue. endMs is -1 for the cues of the file's last time point, and className is
// already lower-cased, as readSmi stores it.
struct Expected {
  int64_t startMs;
  int64_t endMs;
  std::u16string text;
  std::u16string className;
};

// The expected cues are listed in start order, because readSmi sorts them; where cues share a
// start, they appear here in file order.
struct Case {
  const char* name;
  std::u16string input;
  std::vector<Expected> cues;
};

// The count is asserted first so that got[i] below stays in range; each failure message names the
// case and the cue index.
void expectCues(const CueList& got, const std::vector<Expected>& want, const char* name) {
  ASSERT_EQ(got.size(), want.size()) << name;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].startMs, want[i].startMs) << name << " cue " << i;
    EXPECT_EQ(got[i].endMs, want[i].endMs) << name << " cue " << i;
    EXPECT_EQ(narrow(got[i].text), narrow(want[i].text)) << name << " cue " << i;
    EXPECT_FALSE(got[i].language.has_value()) << name << " cue " << i;
    EXPECT_EQ(narrow(got[i].className), narrow(want[i].className)) << name << " cue " << i;
  }
}

TEST(SmiReader, Table) {
  // In the out-of-order case the SYNC at 500 is followed by one at 100, which is not later, so its
  // cue ends at 500 + 300 = 800. The cue at 100 ends at 300 - 1 = 299, and the cue at 300 ends at
  // -1. The over-large start is passed over, so A and B share the segment of 1000 and both end at
  // 3000 - 1.
  const std::vector<Case> cases = {
      {"clearing SYNC ends the cue",
       u"<SYNC Start=1000><P Class=KRCC>Hello\r\n<SYNC Start=2500><P Class=KRCC>&nbsp;",
       {{1000, 2499, u"Hello", u"krcc"}}},
      {"two classes under one SYNC",
       u"<SYNC Start=1000><P Class=ENCC>Hi<P Class=KRCC>\uc548\ub155\n<SYNC Start=2000><P Class=KRCC>&nbsp;",
       {{1000, 1999, u"Hi", u"encc"}, {1000, 1999, u"\uc548\ub155", u"krcc"}}},
      {"last SYNC has no end", u"<SYNC Start=1000><P Class=KRCC>Hello", {{1000, -1, u"Hello", u"krcc"}}},
      {"out of order: ends from the next SYNC in the file",
       u"<SYNC Start=500><P Class=KRCC>a\n<SYNC Start=100><P Class=KRCC>b\n<SYNC Start=300><P Class=KRCC>c\n",
       {{100, 299, u"b", u"krcc"}, {300, -1, u"c", u"krcc"}, {500, 800, u"a", u"krcc"}}},
      {"SYNCs at the same time at the end of the file end with it",
       u"<SYNC Start=500>a<SYNC Start=500>b",
       {{500, -1, u"a", u""}, {500, -1, u"b", u""}}},
      {"text outside paragraphs", u"<SYNC Start=1000>Hello", {{1000, -1, u"Hello", u""}}},
      {"paragraph without class", u"<SYNC Start=1000><P>Hello</P>", {{1000, -1, u"Hello", u""}}},
      {"quoted class values give the same key",
       u"<SYNC Start=1><P Class=\"KRCC\">a<P Class='KRCC'>b<p class=krcc>c",
       {{1, -1, u"a", u"krcc"}, {1, -1, u"b", u"krcc"}, {1, -1, u"c", u"krcc"}}},
      {"any letter case", u"<sync START=7><p CLASS=EnCc>x", {{7, -1, u"x", u"encc"}}},
      {"only non-breaking spaces: no cue, no fallback", u"<SYNC Start=1><P Class=KRCC>&nbsp;<P Class=ENCC> \r\n", {}},
      {"head and closing tags are no text",
       u"<SAMI><HEAD><TITLE>t</TITLE><STYLE><!-- .KRCC {Name:Korean;} --></STYLE></HEAD><BODY>\r\n"
       u"<SYNC Start=10><P Class=KRCC>Hi<br>there\r\n</BODY></SAMI>\r\n",
       {{10, -1, u"Hi\nthere", u"krcc"}}},
      {"no SYNC tag", u"<SAMI><BODY><P Class=KRCC>Hello</BODY></SAMI>", {}},
      {"quoted start values are SYNC tags as players read them",
       u"<SYNC Start=1><P Class=KRCC>a<SYNC Start=\"5\"><P Class=KRCC>b<SYNC Start='9209'><P Class='KRCC'>c",
       {{1, 4, u"a", u"krcc"}, {5, 9208, u"b", u"krcc"}, {9209, -1, u"c", u"krcc"}}},
      {"a quote without digits is no start", u"<SYNC Start=1>a<SYNC Start=\"x\">b", {{1, -1, u"ab", u""}}},
      {"start too large for 32 bits is no SYNC",
       u"<SYNC Start=1000><P Class=KRCC>A\n<SYNC Start=99999999999999999999><P Class=KRCC>B\n"
       u"<SYNC Start=3000><P Class=KRCC>C",
       {{1000, 2999, u"A", u"krcc"}, {1000, 2999, u"B", u"krcc"}, {3000, -1, u"C", u"krcc"}}},
      {"start + 300 past 32 bits",
       u"<SYNC Start=2147483600>a<SYNC Start=2147483647>b<SYNC Start=1>c",
       {{1, -1, u"c", u""}, {2147483600, 2147483646, u"a", u""}, {2147483647, 2147483947, u"b", u""}}},
      {"numeric references: pair above U+FFFF, U+FFFD beyond",
       u"<SYNC Start=1>&#128512;&#1114112;&#99999999999999999999999;&#65;",
       {{1, -1, u"\U0001F600\uFFFD\uFFFDA", u""}}},
      {"unclosed tags stay text",
       u"<SYNC Start=1><P Class=KRCC>5 < 6 <font color=red",
       {{1, -1, u"5 < 6 <font color=red", u"krcc"}}},
      {"unclosed paragraph tag is no paragraph", u"<SYNC Start=1><P Class=KRCC", {{1, -1, u"<P Class=KRCC", u""}}},
      {"class with non-ASCII letters keeps them", u"<SYNC Start=1><P Class=\ud55c>x", {{1, -1, u"x", u"\ud55c"}}},
  };
  // A segment whose paragraphs are all empty falls back to the whole segment. The nbsp-only case
  // still gives nothing, while a '<P Class=KRCC' with no '>' becomes an unclassed cue with the tag
  // as its text.
  for (const Case& c : cases) expectCues(readSmi(c.input), c.cues, c.name);
}

// SYNCs in a row with the same start are one time point: none of them ends another's cues.
TEST(SmiReader, SyncsAtTheSameTime) {
  // In the earlier-SYNC case the run at 1000 is followed by a SYNC at 200, so both cues end at
  // 1000 + 300 = 1300. In the clearing case the empty ENCC paragraph gives no cue, and a still
  // ends at 2999, because the run's end comes from the first SYNC with another start.
  const std::vector<Case> cases = {
      {"one SYNC a language, then a later SYNC",
       u"<SYNC Start=1000><P Class=KRCC>\uc548\ub155\n<SYNC Start=1000><P Class=ENCC>Hello\n"
       u"<SYNC Start=2000><P Class=KRCC>&nbsp;",
       {{1000, 1999, u"\uc548\ub155", u"krcc"}, {1000, 1999, u"Hello", u"encc"}}},
      {"three at the same time",
       u"<SYNC Start=1000><P Class=A>a<SYNC Start=1000><P Class=B>b<SYNC Start=1000><P Class=C>c"
       u"<SYNC Start=4000><P Class=A>d<SYNC Start=5000><P Class=A>&nbsp;",
       {{1000, 3999, u"a", u"a"}, {1000, 3999, u"b", u"b"}, {1000, 3999, u"c", u"c"}, {4000, 4999, u"d", u"a"}}},
      {"a clearing SYNC at the same time ends nothing either",
       u"<SYNC Start=1000><P Class=KRCC>a<SYNC Start=1000><P Class=ENCC>&nbsp;<SYNC Start=3000><P Class=KRCC>b",
       {{1000, 2999, u"a", u"krcc"}, {3000, -1, u"b", u"krcc"}}},
      {"followed by an earlier SYNC: start + 300",
       u"<SYNC Start=1000><P Class=KRCC>a<SYNC Start=1000><P Class=ENCC>b<SYNC Start=200><P Class=KRCC>c",
       {{200, -1, u"c", u"krcc"}, {1000, 1300, u"a", u"krcc"}, {1000, 1300, u"b", u"encc"}}},
      {"at the end of the file",
       u"<SYNC Start=1000><P Class=KRCC>a<SYNC Start=1000><P Class=ENCC>b",
       {{1000, -1, u"a", u"krcc"}, {1000, -1, u"b", u"encc"}}},
      {"runs one after the other",
       u"<SYNC Start=10>a<SYNC Start=10>b<SYNC Start=20>c<SYNC Start=20>d<SYNC Start=30>&nbsp;",
       {{10, 19, u"a", u""}, {10, 19, u"b", u""}, {20, 29, u"c", u""}, {20, 29, u"d", u""}}},
  };
  for (const Case& c : cases) expectCues(readSmi(c.input), c.cues, c.name);
}

// A two-language file that gave each language its own SYNC at the same start once showed
// the first language for 0.3 s: the SYNC after it, at the same time, was taken as its end.
// Both layouts of the same text now give the same cues, markup included.
TEST(SmiReader, SameTimeSyncPerLanguageEndsLikeOneSyncForBoth) {
  // Each pair is one text written two ways: with a SYNC per language, and with both paragraphs
  // under one SYNC. The second pair has no later SYNC, so its cues end at -1.
  const std::pair<std::u16string, std::u16string> layouts[] = {
      {u"<SYNC Start=1000><P Class=KRCC>\uc548\ub155\n<SYNC Start=1000><P Class=ENCC>Hello\n"
       u"<SYNC Start=5000><P Class=KRCC>&nbsp;\n<SYNC Start=5000><P Class=ENCC>&nbsp;\n",
       u"<SYNC Start=1000><P Class=KRCC>\uc548\ub155\n<P Class=ENCC>Hello\n"
       u"<SYNC Start=5000><P Class=KRCC>&nbsp;\n<P Class=ENCC>&nbsp;\n"},
      {u"<SYNC Start=1000><P Class=KRCC><b>\uc548\ub155</b>\n<SYNC Start=1000><P Class=ENCC>Hello\n",
       u"<SYNC Start=1000><P Class=KRCC><b>\uc548\ub155</b>\n<P Class=ENCC>Hello\n"},
  };
  for (const auto& [perLanguage, shared] : layouts) {
    const CueList cues = readSmi(perLanguage);
    ASSERT_EQ(cues.size(), 2u);
    // 1300 is 1000 + 300, the end given when the next SYNC is not later. Here the cues must end at
    // 4999 or at -1 instead.
    EXPECT_NE(cues[0].endMs, 1300);
    // The markup agrees because a same-time SYNC cuts its segment just before itself, so KRCC's
    // body stops at the newline in both layouts.
    test::expectSameCues(cues, readSmi(shared));
  }
}

TEST(SmiReader, MarkupIsTheSourceUpToTheNextParagraphOrAfterTheNextSync) {
  const CueList cues = readSmi(
      u"<SYNC Start=1000><P Class=ENCC><font color=\"red\">Hi</font>&amp;<P Class=KRCC>Hello\r\n"
      u"<SYNC Start=2500><P Class=KRCC>&nbsp;");
  ASSERT_EQ(cues.size(), 2u);
  // The ENCC body stops at the next '<P' because a '>' follows it, so the KRCC tag belongs to
  // neither body.
  EXPECT_EQ(cues[0].markup, u"<font color=\"red\">Hi</font>&amp;");
  EXPECT_EQ(cues[0].text, u"Hi&");
  // The segment of 1000 ends just after the SYNC at 2500, which is later, so this body keeps that
  // tag while the plain text leaves it out.
  EXPECT_EQ(cues[1].markup, u"Hello\r\n<SYNC Start=2500>");
}

TEST(SmiReader, UnclassedSegmentKeepsTheWholeSegmentAsMarkup) {
  const CueList cues = readSmi(u"<SYNC Start=1000>Hello<br>\n<SYNC Start=2000>&nbsp;");
  ASSERT_EQ(cues.size(), 1u);
  // With no classed paragraph, the markup is the whole segment, from after the SYNC's '>' through
  // the next SYNC tag.
  EXPECT_EQ(cues[0].markup, u"Hello<br>\n<SYNC Start=2000>");
  EXPECT_EQ(cues[0].className, u"");
  EXPECT_FALSE(cues[0].language.has_value());
}

// The paragraph pattern's lookahead went quadratic on a segment full of "<p" without ">".
TEST(SmiReader, MegabyteSegmentOfUnclosedParagraphTags) {
  // No '>' follows any '<p class=y ' or '<sync start=2 ', so this is one SYNC, one segment and one
  // paragraph running to the end.
  const std::u16string text = u"<SYNC Start=1><P Class=KRCC>x" + repeat(u"<p class=y ", 400000) +
                              repeat(u"<sync start=2 ", 200000);
  const CueList cues = readSmi(text);
  ASSERT_EQ(cues.size(), 1u);
  // 28 is the length of '<SYNC Start=1>' and '<P Class=KRCC>', 14 units each.
  EXPECT_EQ(cues[0].markup.size(), text.size() - 28);
}

TEST(SmiReader, ManySmallSyncsAndParagraphs) {
  std::u16string text = u"<SAMI><BODY>\r\n";
  // The starts are 0, 10, 20 and so on, each a new time point, so cue i ends at 10 * i + 9.
  for (int i = 0; i < 100000; ++i)
    text += u"<SYNC Start=" + toDecimal(i * 10) + u"><P Class=KRCC>line " + toDecimal(i) + u"\r\n";
  const CueList cues = readSmi(text);
  ASSERT_EQ(cues.size(), 100000u);
  // Cue 5 starts at 50 and the next SYNC is at 60, so it ends at 60 - 1 = 59.
  EXPECT_EQ(cues[5].endMs, 59);
  // The last segment runs to the end of the text, and the trailing CR LF is trimmed from its plain
  // text.
  EXPECT_EQ(cues.back().text, u"line 99999");
}

TEST(SmiReader, SurvivesRandomInput) {
  // A lone high surrogate, zero-terminated so that it reads as a view of one unit.
  static const char16_t loneSurrogate[] = {0xD800, 0};
  static const std::u16string_view pieces[] = {
      u"<SYNC Start=", u"<P Class=", u"KRCC", u">", u"<", u"&#", u"&nbsp;", u";", u"1",
      u"4294967296", u"<br>", u"</BODY>", u"\r\n", loneSurrogate, u"\uFFFF", u"\"", u"x"};
  std::mt19937 rng(7);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(0, 60);
  for (int t = 0; t < 3000; ++t) {
    std::u16string text;
    for (size_t n = length(rng); n > 0; --n) text += pieces[pick(rng)];
    const CueList cues = readSmi(text);
    for (size_t i = 0; i < cues.size(); ++i) {
      ASSERT_GE(cues[i].startMs, 0);
      ASSERT_FALSE(cues[i].text.empty());
      // A later SYNC gives start minus 1, and any other next SYNC gives start plus 300, so the end
      // never falls before the start.
      ASSERT_TRUE(cues[i].endMs == -1 || cues[i].endMs >= cues[i].startMs);
      if (i > 0) {
        // readSmi sorts the cues, so starts never decrease, whatever order the SYNCs had in the
        // text.
        ASSERT_LE(cues[i - 1].startMs, cues[i].startMs);
      }
    }
  }
}

}  // namespace
}  // namespace tav
