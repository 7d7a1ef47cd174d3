/*
 * Checks the same-format clean-up through tables of input and expected output for span cutting and
 * for the SubRip, ASS and SAMI cleaners. Further tests cover the order of starts, files made only
 * of credits, and that scans of huge or malformed input stay bounded. Seeded random tests check
 * that a cleaned SAMI file still reads as cues with text, and that creditRunItems, which asks for
 * texts on demand, finds the same runs as creditBlocks over ready-made blocks. startOrder, which
 * both rely on, is checked last.
 */
#include "cleanup/same_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "readers/ass_reader.h"
#include "readers/smi_reader.h"
#include "text/strings.h"
#include "test_support/watched_text.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;
using test::repeat;

// One table row. name labels a failure, input is the document given to the cleaner, and want is
// the exact text expected back.
struct Case {
  const char* name;
  std::u16string input;
  std::u16string want;
};

// ---- cutRanges

TEST(CutRanges, Table) {
  struct RangeCase {
    const char* name;
    std::vector<Span> spans;
    std::u16string_view want;
  };
  // Ten digits, so every offset is also the character at that offset and each expected string can
  // be checked by eye.
  const std::u16string doc = u"0123456789";
  // Worked example: "unsorted" removes offset 1 and offsets 7 to 8, leaving 0234569. "beyond the
  // end" clamps {8,50} to {8,10} and makes {60,70} empty.
  const RangeCase cases[] = {
      {"no spans", {}, u"0123456789"},
      {"one span", {{2, 4}}, u"01456789"},
      {"unsorted", {{7, 9}, {1, 2}}, u"0234569"},
      {"overlapping", {{2, 6}, {4, 8}}, u"0189"},
      {"touching", {{2, 4}, {4, 6}}, u"016789"},
      {"nested", {{1, 9}, {3, 4}}, u"09"},
      {"equal starts", {{3, 5}, {3, 4}}, u"01256789"},
      {"empty span", {{5, 5}}, u"0123456789"},
      {"whole document", {{0, 10}}, u""},
      {"beyond the end", {{8, 50}, {60, 70}}, u"01234567"},
  };
  // Both the copying and the in-place form must give the same result for every row.
  for (const RangeCase& c : cases) {
    EXPECT_EQ(narrow(cutRanges(doc, c.spans)), narrow(c.want)) << c.name;
    std::u16string cut = doc;
    cutRangesInPlace(cut, c.spans);
    EXPECT_EQ(narrow(cut), narrow(c.want)) << c.name << " (in place)";
  }
}

// ---- SubRip

TEST(CleanSrtCredits, Table) {
  // In the leading case the cut runs from the block number through its text, and the blank line
  // after it stays. The " \t" block has no text, so the trailing run passes over it.
  const Case cases[] = {
      {"leading credit block",
       u"1\r\n00:00:01,000 --> 00:00:02,000\r\nSync by Kim\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nHello\r\n",
       u"\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nHello\r\n"},
      {"trailing credit block keeps the line breaks after it",
       u"1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nkim@example.com\n\n",
       u"1\n00:00:01,000 --> 00:00:02,000\nHello\n\n"},
      {"blank block is no block and stays",
       u"1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nkim@example.com\n\n"
       u"3\n00:00:05,000 --> 00:00:06,000\n \t",
       u"1\n00:00:01,000 --> 00:00:02,000\nHello\n\n3\n00:00:05,000 --> 00:00:06,000\n \t"},
      {"no credit: unchanged",
       u"1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nWorld\n",
       u"1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nWorld\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(narrow(cleanSrtCredits(c.input)), narrow(c.want)) << c.name;
}

// ---- ASS

const std::u16string kAssHead =
    u"[Script Info]\r\nTitle: Sync by Kim\r\n\r\n[V4+ Styles]\r\nFormat: Name, Fontname, Text\r\n"
    u"Style: Default,Arial,20\r\n\r\n[Events]\r\n"
    u"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

// One Dialogue event in the column order of kAssHead's Format line, with CRLF line ends. Only the
// start varies, so each test controls the order by start independently of the file order.
std::u16string dialogue(std::u16string_view start, std::u16string_view text) {
  return u"Dialogue: 0," + std::u16string(start) + u",0:00:59.00,Default,,0,0,0,," + std::u16string(text) + u"\r\n";
}

// The Comment event and the Title in [Script Info] both hold credit words, yet neither is a cue,
// so both stay in the expected text.
TEST(CleanAssCredits, Table) {
  const std::u16string hello = dialogue(u"0:00:02.00", u"Hello, {\\i1}world");
  const std::u16string bye = dialogue(u"0:00:03.00", u"Bye");
  const std::u16string comment = u"Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Sync by Kim\r\n";
  // An override block with no text after it shows nothing, so it is no block even though it is the
  // earliest line.
  const std::u16string an8 = dialogue(u"0:00:01.50", u"{\\an8}");
  const Case cases[] = {
      {"credit lines first and last go with their line feeds",
       kAssHead + dialogue(u"0:00:01.00", u"Sync by Kim") + comment + hello + bye +
           dialogue(u"0:00:04.00", u"kim@example.com"),
       kAssHead + comment + hello + bye},
      {"override-only line is no block and stays",
       kAssHead + an8 + dialogue(u"0:00:01.00", u"Sync by Kim") + hello,
       kAssHead + an8 + hello},
      {"last line without line feed",
       kAssHead + hello + u"Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,kim@example.com",
       kAssHead + hello},
      {"lines outside [Events] are never blocks",
       u"[Script Info]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,Sync by Kim\n[Events]\n" + hello,
       u"[Script Info]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,Sync by Kim\n[Events]\n" + hello},
      {"a later [Events] section counts again",
       u"[Events]\n" + hello + u"[Fonts]\n[Events]\n" + dialogue(u"0:00:09.00", u"Sync by Kim"),
       u"[Events]\n" + hello + u"[Fonts]\n[Events]\n"},
      {"text column from the Format line",
       u"[Events]\nFormat: Text, Start, End\nDialogue: Sync by Kim,0:00:01.00,0:00:02.00\n"
       u"Dialogue: Hello,0:00:03.00,0:00:04.00\n",
       u"[Events]\nFormat: Text, Start, End\nDialogue: Hello,0:00:03.00,0:00:04.00\n"},
      {"Format without Text: nothing is a block",
       u"[Events]\nFormat: Start, End\nDialogue: Sync by Kim,0:00:01.00\nDialogue: Hello,0:00:03.00\n",
       u"[Events]\nFormat: Start, End\nDialogue: Sync by Kim,0:00:01.00\nDialogue: Hello,0:00:03.00\n"},
      {"too few fields: not a block",
       kAssHead + u"Dialogue: 0,0:00:01.00,Sync by Kim\r\n" + hello,
       kAssHead + u"Dialogue: 0,0:00:01.00,Sync by Kim\r\n" + hello},
      {"no credit: unchanged", kAssHead + hello + bye, kAssHead + hello + bye},
  };
  for (const Case& c : cases) EXPECT_EQ(narrow(cleanAssCredits(c.input)), narrow(c.want)) << c.name;
}

// A million unclosed override openings and a Format line of half a million fields are the input.
// The cleaner must read the text a bounded number of times, and only the one credit event may go.
TEST(CleanAssCredits, HugeLinesStayLinear) {
  const test::WatchedText big(kAssHead + dialogue(u"0:00:01.00", u"Sync by Kim") +
                                  dialogue(u"0:00:02.00", repeat(u"{\\b1", 1000000) + u"x") + u"Format: " +
                                  repeat(u"a,", 500000) + u"\r\n" + dialogue(u"0:00:03.00", u"y"),
                              8);
  const std::u16string cleaned = cleanAssCredits(big.view());
  EXPECT_TRUE(big.scannedAtMost(8));
  // The expected size is the input less exactly the length of the leading credit line.
  EXPECT_EQ(cleaned.size(), big.view().size() - dialogue(u"0:00:01.00", u"Sync by Kim").size());
}

// ---- SAMI

TEST(CleanSmiCredits, Table) {
  // The TITLE holds credit words but lies in the head, outside any SYNC, so the head comes back
  // untouched in every case.
  const std::u16string head =
      u"<SAMI>\r\n<HEAD>\r\n<TITLE>Sync by Kim</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n"
      u"P { margin-left:8pt; }\r\n.KRCC { Name:Korean; lang:ko-KR; }\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
  // A SYNC whose text is only &nbsp; holds no cue, so it never counts as a credit or as kept text.
  const Case cases[] = {
      {"credit SYNC and paragraph cut, clearing SYNC stays",
       u"<SYNC Start=0><P Class=KRCC>Sync by Kim\r\n<SYNC Start=300><P Class=KRCC>&nbsp;\r\n"
       u"<SYNC Start=500><P Class=KRCC>Hello\r\n",
       u"<SYNC Start=300><P Class=KRCC>&nbsp;\r\n<SYNC Start=500><P Class=KRCC>Hello\r\n"},
      {"only the credit paragraph of a SYNC goes",
       u"<SYNC Start=0><P Class=KRCC>Sync by Kim\r\n<P Class=ENCC>Hello\r\n<SYNC Start=500><P Class=KRCC>World\r\n",
       u"<SYNC Start=0><P Class=ENCC>Hello\r\n<SYNC Start=500><P Class=KRCC>World\r\n"},
      {"last credit segment keeps the closing tags",
       head + u"<SYNC Start=500><P Class=KRCC>Hello\r\n<SYNC Start=900><P Class=KRCC>Sync by "
              u"Kim\r\n</BODY>\r\n</SAMI>\r\n",
       head + u"<SYNC Start=500><P Class=KRCC>Hello\r\n</BODY>\r\n</SAMI>\r\n"},
      {"credits at both ends, head untouched",
       head +
           u"<SYNC Start=0><P Class=KRCC>\uc790\ub9c9 \uc81c\uc791: \uae40\r\n<SYNC Start=400><P Class=KRCC>&nbsp;\r\n"
           u"<SYNC Start=500><P Class=KRCC>Hello<br>there\r\n<SYNC Start=900><P Class=KRCC>&nbsp;\r\n"
           u"<SYNC Start=1000><P Class=KRCC>kim@example.com\r\n</BODY></SAMI>",
       head + u"<SYNC Start=400><P Class=KRCC>&nbsp;\r\n"
              u"<SYNC Start=500><P Class=KRCC>Hello<br>there\r\n<SYNC Start=900><P Class=KRCC>&nbsp;\r\n"
              u"</BODY></SAMI>"},
      {"unclassed segment block runs from the tag end to the next SYNC",
       u"<SYNC Start=0>Sync by Kim<br>\r\n<SYNC Start=500>Hello\r\n", u"<SYNC Start=500>Hello\r\n"},
      {"no credit: unchanged",
       head + u"<SYNC Start=500><P Class=KRCC>Hello\r\n<SYNC Start=900><P Class=KRCC>&nbsp;\r\n</BODY></SAMI>",
       head + u"<SYNC Start=500><P Class=KRCC>Hello\r\n<SYNC Start=900><P Class=KRCC>&nbsp;\r\n</BODY></SAMI>"},
      {"SYNC with a start too large is text of the segment before",
       u"<SYNC Start=0><P Class=KRCC>Sync by Kim\r\n<SYNC Start=99999999999999999999><P Class=KRCC>Hello\r\n"
       u"<SYNC Start=500><P Class=KRCC>World\r\n",
       u"<SYNC Start=0><P Class=KRCC>Hello\r\n<SYNC Start=500><P Class=KRCC>World\r\n"},
      {"no SYNC: unchanged", u"<P Class=KRCC>Sync by Kim", u"<P Class=KRCC>Sync by Kim"},
  };
  for (const Case& c : cases) EXPECT_EQ(narrow(cleanSmiCredits(c.input)), narrow(c.want)) << c.name;
}

// The same-format cleaners judge with the shared credit test: download-site adverts and
// release-name lines go, dialogue that once counted as keywords ('Pass me the script.') stays.
TEST(SameFormatCredits, AdvertsGoAndDialogueStays) {
  // The font tag is stripped before judging, so the plain text is the bare address, a
  // download-site advert.
  const std::u16string smi =
      u"<SYNC Start=0><P Class=KRCC><font color=yellow>www.OpenSubtitles.org</font>\r\n"
      u"<SYNC Start=500><P Class=KRCC>Pass me the script.\r\n"
      u"<SYNC Start=900><P Class=KRCC>Title.2013.720p.BluRay.x264-GROUP\r\n";
  EXPECT_EQ(cleanSmiCredits(smi), u"<SYNC Start=500><P Class=KRCC>Pass me the script.\r\n");
  // The leading override tag does not hide the advert: judgement uses the text after overrides are
  // removed.
  const std::u16string ass = kAssHead + dialogue(u"0:00:01.00", u"{\\an8}Please rate this subtitle at www.osdb.link/x") +
                             dialogue(u"0:00:02.00", u"See you on the class trip!") +
                             dialogue(u"0:00:03.00", u"Subtitles by explosiveskull");
  EXPECT_EQ(cleanAssCredits(ass), kAssHead + dialogue(u"0:00:02.00", u"See you on the class trip!"));
  const std::u16string srt =
      u"1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Take the subway and smile.</i>\r\n\r\n"
      u"2\r\n00:00:03,000 --> 00:00:04,000\r\nSupport us and become VIP member\r\nto remove all ads\r\n";
  EXPECT_EQ(cleanSrtCredits(srt), u"1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Take the subway and smile.</i>");
}

// Files of credits alone were once emptied and refused: credit removal never takes every cue.
TEST(SameFormatCredits, AllCreditsStay) {
  // Each format is given a file in which every cue is a credit and must return it unchanged.
  const std::u16string smi =
      u"<SAMI><BODY>\n<SYNC Start=0><P Class=KRCC>Sync by Kim\n<SYNC Start=500><P "
      u"Class=KRCC>kim@example.com\n</BODY></SAMI>";
  EXPECT_EQ(cleanSmiCredits(smi), smi);
  const std::u16string srt =
      u"1\n00:00:01,000 --> 00:00:02,000\nSync by Kim\n\n2\n00:00:03,000 --> 00:00:04,000\nSubtitle\n";
  EXPECT_EQ(cleanSrtCredits(srt), srt);
  const std::u16string ass = kAssHead + dialogue(u"0:00:01.00", u"Sync by Kim") + dialogue(u"0:00:02.00", u"a@b.com");
  EXPECT_EQ(cleanAssCredits(ass), ass);
}

// The ASS cleaner once judged events in file order and cut 23 staff lines that conversion,
// which sorts by start, kept. Both now find the runs in the order of the starts.
TEST(SameFormatCredits, RunsFollowTheStartTimes) {
  // In file order the credit is last; by start it stands between two lines of dialogue.
  const std::u16string ass = kAssHead + dialogue(u"0:00:01.00", u"Hello") + dialogue(u"0:00:03.00", u"Bye") +
                             dialogue(u"0:00:02.00", u"Sync by Kim");
  // By start the credit stands between Hello and Bye, so neither run reaches it and the file is
  // unchanged.
  EXPECT_EQ(cleanAssCredits(ass), ass);
  // By start the credit comes first, though it is written last.
  const std::u16string first = kAssHead + dialogue(u"0:00:02.00", u"Hello") + dialogue(u"0:00:01.00", u"Sync by Kim");
  EXPECT_EQ(cleanAssCredits(first), kAssHead + dialogue(u"0:00:02.00", u"Hello"));
  const std::u16string srt =
      u"1\n00:00:05,000 --> 00:00:06,000\nSync by Kim\n\n2\n00:00:01,000 --> 00:00:02,000\nHi\n\n"
      u"3\n00:00:03,000 --> 00:00:04,000\nBye\n";
  // The credit written first starts latest, so it is the trailing run by start. As in the
  // leading-case table row, its lines go and the blank line after it stays.
  EXPECT_EQ(cleanSrtCredits(srt),
            u"\n\n2\n00:00:01,000 --> 00:00:02,000\nHi\n\n3\n00:00:03,000 --> 00:00:04,000\nBye\n");
  const std::u16string smi =
      u"<SYNC Start=500><P Class=KRCC>Hello\n<SYNC Start=100><P Class=KRCC>Sync by Kim\n"
      u"<SYNC Start=900><P Class=KRCC>Bye\n";
  // The SYNC at 100 is earliest by start, so its segment is the leading run, though it is written
  // second.
  EXPECT_EQ(cleanSmiCredits(smi), u"<SYNC Start=500><P Class=KRCC>Hello\n<SYNC Start=900><P Class=KRCC>Bye\n");
  // Blocks the reader drops (times that do not parse, an end before the start) are no cues.
  const std::u16string bad = u"1\n00:00:01,000 --> 00:00:02,000\nHi\n\n2\n00:00:09,000 --> 00:00:08,000\nSync by Kim\n";
  // The second block ends before it starts, so it is no cue. Hi is then the only cue and it is no
  // credit, so nothing goes.
  EXPECT_EQ(cleanSrtCredits(bad), bad);
}

// Text before Effect: the fields after Text are counted from the end, so Text keeps its
// commas; drawings show no words and are never cut.
TEST(CleanAssCredits, FieldsByTheFormatLine) {
  // Effect comes after Text here, so Text keeps its commas. The credit's text is "Sync by Kim,
  // with thanks" and Hello's is "Hello, you".
  const std::u16string head =
      u"[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Text, Effect\n";
  const std::u16string credit = u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,Sync by Kim, with thanks,\n";
  const std::u16string drawing = u"Dialogue: 0,0:00:00.50,0:00:09.00,Default,,0,0,0,{\\p1}m 0 0 l 9 9{\\p0},\n";
  const std::u16string hello = u"Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,Hello, you,Fade\n";
  // The drawing starts first but shows no words, so the leading run passes over it and the credit
  // at one second goes.
  EXPECT_EQ(cleanAssCredits(head + drawing + credit + hello), head + drawing + hello);
}

TEST(CleanSmiCredits, MegabytesOfUnclosedTagsStayLinear) {
  const test::WatchedText doc(u"<SYNC Start=0><P Class=KRCC>Sync by Kim\n<SYNC Start=5><P Class=KRCC>x" +
                                  repeat(u"<p class=y ", 300000) + repeat(u"</body ", 300000) +
                                  repeat(u"<sync ", 300000),
                              12);
  const std::u16string cleaned = cleanSmiCredits(doc.view());
  EXPECT_TRUE(doc.scannedAtMost(12));
  // 40 is the length of the whole first segment: 14 for the SYNC tag, 14 for the P tag, 11 for the
  // credit text and 1 for the line break.
  EXPECT_EQ(cleaned.size(), doc.view().size() - 40);
}

// What the reader sees in a cleaned file is what it saw before, less the credits.
TEST(CleanSmiCredits, CleanedTextReadsAsTheCuesWithoutCredits) {
  static const std::u16string_view pieces[] = {
      u"<SYNC Start=1>", u"<SYNC Start=2>", u"<SYNC Start=3>", u"<P Class=KRCC>", u"<P Class=ENCC>",
      u"Sync by Kim", u"kim@example.com", u"Hello", u"&nbsp;", u"\r\n", u"</BODY>", u"<br>", u"<p>"};
  // A fixed seed makes each of the 2000 random documents, up to 30 pieces long, the same on every
  // run.
  std::mt19937 rng(3);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(0, 30);
  for (int t = 0; t < 2000; ++t) {
    std::u16string doc;
    for (size_t n = length(rng); n > 0; --n) doc += pieces[pick(rng)];
    const std::u16string cleaned = cleanSmiCredits(doc);
    // Cutting can only remove text, and every cue the reader finds afterwards must still have
    // text.
    ASSERT_LE(cleaned.size(), doc.size());
    for (const SubtitleCue& cue : readSmi(cleaned)) ASSERT_FALSE(cue.text.empty());
  }
}

// The runs found by asking for texts on demand are the runs creditBlocks finds over the blocks
// that have text, and texts between the runs are never asked for.
TEST(CreditRunItems, AgreesWithCreditBlocksAndReadsOnlyTheRuns) {
  // The empty text stands for an item with no cue, which both sides must pass over.
  static const std::u16string_view texts[] = {u"", u"Hello", u"Sync by Kim", u"kim@example.com"};
  std::mt19937 rng(5);
  std::uniform_int_distribution<size_t> pick(0, std::size(texts) - 1), length(0, 12);
  // Starts drawn from only five values force many ties, which exercises the rule that equal starts
  // keep text order.
  std::uniform_int_distribution<int32_t> start(0, 4);
  for (int t = 0; t < 2000; ++t) {
    std::vector<std::u16string_view> items(length(rng));
    std::vector<int32_t> starts(items.size());
    std::vector<TextBlock> blocks;
    for (size_t i = 0; i < items.size(); ++i) {
      items[i] = texts[pick(rng)];
      starts[i] = start(rng);
      // Each block takes start i and end i+1, so its start maps back to the item index for
      // comparison with the returned items.
      if (!items[i].empty()) blocks.push_back({i, i + 1, std::u16string(items[i]), 0, starts[i]});
    }
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort by start, the same order that startOrder and creditBlocks use.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return starts[a] < starts[b]; });
    std::vector<int> asked(items.size(), 0);
    std::vector<size_t> got = creditRunItems(order, [&](size_t i) {
      ++asked[i];
      return items[i];
    });
    // creditRunItems returns the leading run, then the trailing run from the end, so it is sorted
    // to compare as a set.
    std::sort(got.begin(), got.end());
    std::vector<size_t> want;
    const std::vector<bool> removed = creditBlocks(blocks);
    for (size_t b = 0; b < blocks.size(); ++b)
      if (removed[b]) want.push_back(blocks[b].start);
    ASSERT_EQ(got, want) << t;
    // Outside the runs, only the text (or two) that ended them was read.
    if (!got.empty()) {
      size_t readOutside = 0;
      for (size_t i = 0; i < items.size(); ++i)
        if (asked[i] > 0 && !items[i].empty() && !std::binary_search(got.begin(), got.end(), i)) ++readOutside;
      // At most two texts outside the runs are read: the one that ended the leading run and the
      // one that ended the trailing run, which may be the same item.
      ASSERT_LE(readOutside, 2u) << t;
    }
  }
}

// In the order of the starts, equal starts in text order, whether or not the input is sorted.
TEST(StartOrder, SortsStablyAndLeavesSortedInputAlone) {
  const struct {
    std::vector<int32_t> starts;
    std::vector<size_t> want;
  } cases[] = {
      {{}, {}}, {{5}, {0}}, {{1, 2, 2, 3}, {0, 1, 2, 3}}, {{3, 1, 2}, {1, 2, 0}}, {{2, 1, 2, 1}, {1, 3, 0, 2}},
  };
  // Worked example: starts {2,1,2,1} give {1,3,0,2}. Both starts of 1 come first in index order,
  // then both starts of 2.
  for (const auto& c : cases)
    EXPECT_EQ(startOrder(c.starts.size(), [&](size_t i) { return c.starts[i]; }), c.want) << c.starts.size();
}

}  // namespace
}  // namespace tav
