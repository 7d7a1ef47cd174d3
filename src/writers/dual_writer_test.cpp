#include "writers/dual_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_support/allocation_count.h"
#include "text/strings.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;

SubtitleCue cue(int32_t start, int32_t end, std::u16string text, std::u16string markup = {}) {
  return SubtitleCue{start, end, std::move(text), std::move(markup), {}, Language::fromCode("ko")};
}

struct Piece {
  int32_t start, end;
  const char16_t* text;
};

void expectStacked(const CueList& first, const CueList& second, std::initializer_list<Piece> expected) {
  const CueList stacked = stackLanguages(first, second);
  ASSERT_EQ(stacked.size(), expected.size());
  size_t i = 0;
  for (const Piece& p : expected) {
    EXPECT_EQ(stacked[i].startMs, p.start) << i;
    EXPECT_EQ(stacked[i].endMs, p.end) << i;
    EXPECT_EQ(narrow(stacked[i].text), narrow(p.text)) << i;
    ++i;
  }
}

TEST(DualWriter, SameTimesShareOneCue) {
  expectStacked({cue(1000, 2000, u"안녕\n반가워"), cue(3000, 4000, u"잘 가")},
                {cue(1000, 2000, u"Hello\nNice"), cue(3000, 4000, u"Bye")},
                {{1000, 2000, u"안녕\n반가워\n<i>Hello</i>\n<i>Nice</i>"}, {3000, 4000, u"잘 가\n<i>Bye</i>"}});
}

// Cues that do not line up are cut where either starts or ends; no line is ever dropped.
TEST(DualWriter, OffsetCuesAreCutSoNeitherLanguageIsLost) {
  expectStacked(
      {cue(1000, 3000, u"가")}, {cue(2000, 4000, u"A"), cue(5000, 6000, u"B")},
      {{1000, 2000, u"가"}, {2000, 3000, u"가\n<i>A</i>"}, {3000, 4000, u"<i>A</i>"}, {5000, 6000, u"<i>B</i>"}});
  // A missing end follows the rule of the writers, in each language's own list.
  expectStacked({cue(1000, -1, u"가"), cue(5000, -1, u"나")}, {cue(1000, 3000, u"A")},
                {{1000, 3000, u"가\n<i>A</i>"}, {3000, 4999, u"가"}, {5000, 7000, u"나"}});
  // Overlapping cues of one language stay in list order; meeting pieces with the same lines join.
  expectStacked({cue(0, 4000, u"가"), cue(1000, 2000, u"나")}, {cue(0, 1000, u"A"), cue(1000, 4000, u"A")},
                {{0, 1000, u"가\n<i>A</i>"}, {1000, 2000, u"가\n나\n<i>A</i>"}, {2000, 4000, u"가\n<i>A</i>"}});
  expectStacked({}, {}, {});
}

// Regression: a pair of files whose cues all overlap made the stacked document grow with the
// square of the cue count; then a piece showed at most 8 cues of each language, and the lines
// beyond the eighth were in no cue at all. Now every line is in the document, which grows with
// the cues: four times the cues take about four times the allocations.
TEST(DualWriter, RegressionManyOverlappingCuesLostTheirLines) {
  const auto overlapping = [](int32_t n) {
    CueList many;
    for (int32_t i = 0; i < n; ++i) many.push_back(cue(i, 100000000, u"line " + toDecimal(i)));
    return many;
  };
  const CueList other = {cue(0, 100000000, u"other")};
  const CueList quarter = overlapping(12500);
  const CueList many = overlapping(50000);
  size_t quarterAllocations = 0, quarterBytes = 0;
  {
    const test::AllocationCount count;
    (void)stackLanguages(quarter, other);
    quarterAllocations = count.allocations();
    quarterBytes = count.bytes();
  }
  CueList stacked;
  {
    const test::AllocationCount count;
    stacked = stackLanguages(many, other);
    EXPECT_LE(count.allocations(), 5 * quarterAllocations);
    EXPECT_LE(count.bytes(), 5 * quarterBytes);
  }
  // Up to 8 on screen, all show; beyond, each piece shows the line that starts in it.
  ASSERT_EQ(stacked.size(), many.size());
  EXPECT_EQ(narrow(stacked[7].text), "line 0\nline 1\nline 2\nline 3\nline 4\nline 5\nline 6\nline 7\n<i>other</i>");
  EXPECT_EQ(narrow(stacked[8].text), "line 8\n<i>other</i>");
  EXPECT_EQ(stacked.back().startMs, 49999);
  EXPECT_EQ(stacked.back().endMs, 100000000);
  EXPECT_EQ(narrow(stacked.back().text), "line 49999\n<i>other</i>");
}

TEST(DualWriter, MarkupEscapesTheTexts) {
  const CueList stacked = stackLanguages({cue(0, 1000, u"a<b")}, {cue(0, 1000, u"x>y & z")});
  ASSERT_EQ(stacked.size(), 1u);
  EXPECT_EQ(narrow(stacked[0].markup), "a&lt;b\n<i>x&gt;y &amp; z</i>");
  EXPECT_EQ(narrow(stacked[0].text), "a<b\n<i>x>y & z</i>");
}

// The stacked SubRip, WebVTT and SAMI outputs showed the first language plain and the second
// only in italics: each language keeps the styles of its own cues.
TEST(DualWriter, RegressionStackedLanguagesLostTheirStyles) {
  const CueList stacked =
      stackLanguages({cue(0, 1000, u"안녕 빨강\n둘째", u"<i>안녕</i> <font color=red>빨강</font><br>둘째")},
                     {cue(0, 1000, u"Hello bold\nx", u"Hello <b>bold</b>\n<u>x</u>")});
  ASSERT_EQ(stacked.size(), 1u);
  EXPECT_EQ(narrow(stacked[0].text),
            "<i>안녕</i> <font color=\"#FF0000\">빨강</font>\n둘째\n<i>Hello <b>bold</b></i>\n<i><u>x</u></i>");
  EXPECT_EQ(stacked[0].markup, stacked[0].text);  // nothing to escape
}

TEST(DualWriter, AssKeepsEachLanguageInItsOwnStyle) {
  const std::u16string doc = renderDualAss({cue(1000, 2000, u"가", u"<font color=red>가</font>"), cue(3000, -1, u"나")},
                                           {cue(500, 2500, u"A\nB")}, 1280, 720, 50, SmiStyleSheet());
  const std::string text = narrow(doc);
  EXPECT_NE(text.find("PlayResX: 1280\r\nPlayResY: 720\r\n"), std::string::npos);
  EXPECT_NE(text.find("Style: Default,맑은 고딕,50,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,0,0,0,"
                      "100,100,0,0,1,2,1,2,20,20,20,0\r\n"
                      "Style: Top,맑은 고딕,40,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,0,0,0,"
                      "100,100,0,0,1,2,1,8,20,20,20,0\r\n\r\n[Events]\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Dialogue: 0,0:00:00.50,0:00:02.50,Top,,,,,,A\\NB\r\n"
                      "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,,,,,{\\c&H0000FF&}가\r\n"
                      "Dialogue: 0,0:00:03.00,0:00:05.00,Default,,,,,,나\r\n"),
            std::string::npos);
  EXPECT_EQ(topFontSize(75), 60);
  EXPECT_EQ(topFontSize(10), 10);
}

}  // namespace
}  // namespace tav
