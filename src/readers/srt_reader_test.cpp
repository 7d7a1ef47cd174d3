#include "readers/srt_reader.h"

#include <gtest/gtest.h>

#include "test_support/allocation_count.h"
#include "test_support/cues.h"
#include "test_support/watched_text.h"
#include "text/strings.h"

namespace tav {
namespace {

using test::expectSameCues;

struct Expected {
  int64_t start, end;
  const char16_t* text;
};

void expectCues(std::u16string_view doc, std::initializer_list<Expected> expected) {
  CueList cues = readSrt(doc);
  expectSameCues(readSrtInPlace(std::u16string(doc)), cues);
  ASSERT_EQ(cues.size(), expected.size());
  size_t i = 0;
  for (const Expected& e : expected) {
    EXPECT_EQ(cues[i].startMs, e.start) << i;
    EXPECT_EQ(cues[i].endMs, e.end) << i;
    EXPECT_EQ(cues[i].text, e.text) << i;
    EXPECT_FALSE(cues[i].language.has_value());
    EXPECT_TRUE(cues[i].markup.empty());
    ++i;
  }
}

TEST(SrtReader, BlocksAndLineEnds) {
  expectCues(u"1\n00:00:01,000 --> 00:00:02,500\nHello", {{1000, 2500, u"Hello"}});
  expectCues(u"1\r\n00:00:01,000 --> 00:00:02,500\r\n  Hello  \r\nWorld\r\n\r\n2\n00:00:03,000 --> 00:00:04,000\nX\n",
             {{1000, 2500, u"Hello\nWorld"}, {3000, 4000, u"X"}});
  // Out of order blocks come out sorted; equal starts keep reading order.
  expectCues(
      u"5\n00:00:05,000 --> 00:00:06,000\nB\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n\n"
      u"9\n00:00:05,000 --> 00:00:07,000\nC",
      {{1000, 2000, u"A"}, {5000, 6000, u"B"}, {5000, 7000, u"C"}});
  // A line of blanks ends the text.
  expectCues(u"1\n00:00:01,000 --> 00:00:02,000\nA\n \t\n2\n00:00:03,000 --> 00:00:04,000\nB",
             {{1000, 2000, u"A"}, {3000, 4000, u"B"}});
}

// A timing line opens a cue wherever it stands, as players read SubRip.
TEST(SrtReader, UntidyBlocksAsPlayersReadThem) {
  // Without a blank line, the number and timing lines are the next cue's.
  expectCues(u"1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB",
             {{1000, 2000, u"A"}, {3000, 4000, u"B"}});
  // An empty text swallows nothing: the cue goes and the next one stands.
  expectCues(u"1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\nB", {{3000, 4000, u"B"}});
  expectCues(u"1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n\r\n2\r\n\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n",
             {{3000, 4000, u"B"}});
  // Blank lines between the timing line and the text are passed over.
  expectCues(u"1\n00:00:01,000 --> 00:00:02,000\n\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB",
             {{1000, 2000, u"A"}, {3000, 4000, u"B"}});
  // Full stops, one-digit hours, coordinates after the end, no number line.
  expectCues(
      u"1\n00:00:01.000 --> 00:00:02.500\nA\n\n"
      u"0:00:03,000-->0:00:04,000 X1:100 X2:200 Y1:10 Y2:20\nB\n\n"
      u"00:00:05,000 --> 00:00:06,000\nC\n00:00:07,000 --> 00:00:08,000\nD\n\n"
      u"8\n100:00:00,000 --> 100:00:01,000\nE",
      {{1000, 2500, u"A"}, {3000, 4000, u"B"}, {5000, 6000, u"C"}, {7000, 8000, u"D"}, {360000000, 360001000, u"E"}});
  // A number line of the text's own stays text when no timing line follows it.
  expectCues(u"1\n00:00:01,000 --> 00:00:02,000\nCount:\n3\n\n2\n00:00:03,000 --> 00:00:04,000\nB",
             {{1000, 2000, u"Count:\n3"}, {3000, 4000, u"B"}});
}

// Files from real releases: loose times, old Mac line ends, text lines after a blank line.
TEST(SrtReader, LooseTimesAsPlayersReadThem) {
  // A centisecond writer: every fraction has two digits, a decimal fraction of a second.
  expectCues(u"1\n00:01:39 --> 00:01:41,04\nA\n\n2\n00:02:12.16 --> 00:02:15.20\nB",
             {{99000, 101040, u"A"}, {132160, 135200, u"B"}});
  expectCues(u"1\n00:03:00,4 --> 00:03:01,5\nC", {{180400, 181500, u"C"}});
  // Mixed widths are a writer that drops leading zeros: counts of milliseconds.
  expectCues(
      u"1\n00:01:39 --> 00:01:41,04\nA\n\n2\n00:02:12.16 --> 00:02:15.20\nB\n\n"
      u"3\n00:03:00,4 --> 00:03:01,040\nC",
      {{99000, 101004, u"A"}, {132016, 135020, u"B"}, {180004, 181040, u"C"}});
  expectCues(u"1\n00:03:00,4 --> 00:03:01,45\nC", {{180004, 181045, u"C"}});
}

// One timing line of each kind, alone in a file of three-digit fractions, and the cue it gives.
TEST(SrtReader, TimingLinesAsPlayersReadThem) {
  const struct {
    const char16_t* timing;
    int64_t start, end;
  } cases[] = {
      {u"00:00:01,000 --> 00:00:02,000", 1000, 2000},
      {u"00:10:17,192 - > 00:10:19,423", 617192, 619423},
      {u"00:10:17,192 -> 00:10:19,423", 617192, 619423},
      {u"00:10:17,192 -- > 00:10:19,423", 617192, 619423},
      {u" 00:10:17,192-  - >00:10:19,423 ", 617192, 619423},
      {u"00:00:013,567 --> 00:00:14,901", 13567, 14901},
      {u"0:0:1,000 --> 0:0:2,000", 1000, 2000},
      {u"00:11:01,97 --> 00:11:01,831", 661097, 661831},
      {u"00:11:01,9 --> 00:11:01,831", 661009, 661831},
      {u"99:59:59,000 --> 100:00:01,000", 359999000, 360001000},
      {u"596:31:23,647 --> 596:31:23,648", 2147483647, 2147483648},
      {u"999:59:58,000 --> 999:59:59,999", 3599998000, 3599999999},
      {u"00:00:01.000 --> 00:00:02.000 X1:100 X2:200 Y1:10 Y2:20", 1000, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.timing, c.timing + std::u16string_view(c.timing).size()));
    expectCues(u"1\r\n00:00:00,000 --> 00:00:00,500\r\nFirst\r\n\r\n2\r\n" + std::u16string(c.timing) +
                   u"\r\nSecond\r\nline\r\n\r\n3\r\n9999:00:00,000 --> 9999:00:01,000\r\nLast\r\n",
               {{0, 500, u"First"}, {c.start, c.end, u"Second\nline"}, {35996400000, 35996401000, u"Last"}});
  }
}

std::u16string joinLines(std::initializer_list<std::u16string_view> lines, std::u16string_view lineEnd) {
  std::u16string out;
  for (std::u16string_view line : lines) (out += line) += lineEnd;
  return out;
}

void expectNotes(const ReadNotes& notes, size_t timingLines, const std::vector<UnreadLine>& unread, size_t unreadCues) {
  EXPECT_EQ(notes.timingLines, timingLines);
  ASSERT_EQ(notes.unreadTimings.size(), unread.size());
  for (size_t i = 0; i < unread.size(); ++i) {
    EXPECT_EQ(notes.unreadTimings[i].line, unread[i].line) << i;
    EXPECT_EQ(notes.unreadTimings[i].text, unread[i].text) << i;
  }
  EXPECT_EQ(notes.unreadCues, unreadCues);
}

// A timing line that cannot be read was taken for text: it and every line after it up to the
// next blank line were glued to the cue before. It ends that cue, and is reported with its cue.
TEST(SrtReader, UnreadableTimingLineEndsTheCueBeforeAndIsReported) {
  for (std::u16string_view lineEnd : {u"\n", u"\r\n", u"\r"}) {
    const std::u16string doc = joinLines({u"1", u"00:00:01,000 --> 00:00:02,000", u"A",
                                          u"00:00:03;000 --> 00:00:04;000",  // line 4, straight after the text
                                          u"B", u"still B", u"", u"3", u"00:00:05,000 --> 00:00:06,000", u"C", u"4",
                                          u"  00:00:07,000 --> 00:00:06,000",  // line 12: ends before it starts
                                          u"D", u"", u"5",
                                          u"00:00:08,000 --> 00:00:09,0000",  // line 16, without text
                                          u""},
                                         lineEnd);
    SCOPED_TRACE(lineEnd.size());
    expectCues(doc, {{1000, 2000, u"A"}, {5000, 6000, u"C"}});
    const std::vector<UnreadLine> unread = {{4, u"00:00:03;000 --> 00:00:04;000"},
                                            {12, u"  00:00:07,000 --> 00:00:06,000"},
                                            {16, u"00:00:08,000 --> 00:00:09,0000"}};
    ReadNotes notes, inPlace;
    readSrt(doc, &notes);
    readSrtInPlace(doc, &inPlace);
    expectNotes(notes, 5, unread, 2);
    expectNotes(inPlace, 5, unread, 2);
  }
  // A well-formed file leaves nothing in the notes but its count.
  ReadNotes notes;
  readSrt(u"1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n", &notes);
  expectNotes(notes, 2, {}, 0);
}

// "00:10:17,192 - > 00:10:19,423" was no timing line: from there on, every cue was glued into
// the text of the one before, timing lines included, and the program reported success.
TEST(SrtReader, RegressionSpacedArrowGluedEveryCueAfterIt) {
  ReadNotes notes;
  const CueList cues = readSrt(
      u"1\r\n00:10:15,000 --> 00:10:16,000\r\nA\r\n\r\n2\r\n00:10:17,192 - > 00:10:19,423\r\nB\r\n\r\n"
      u"3\r\n00:10:20,000 --> 00:10:21,000\r\nC\r\n",
      &notes);
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].text, u"A");
  EXPECT_EQ(cues[1].startMs, 617192);
  EXPECT_EQ(cues[1].text, u"B");
  EXPECT_EQ(cues[2].text, u"C");
  expectNotes(notes, 3, {}, 0);
}

// Three digits of seconds ("00:00:013,567", 13.567 s for players) swallowed its cue and the
// ones after it the same way.
TEST(SrtReader, RegressionThreeDigitSecondsSwallowedTheCuesAfter) {
  expectCues(
      u"1\n00:00:10,000 --> 00:00:12,000\nA\n\n2\n00:00:013,567 --> 00:00:14,901\nB\n\n"
      u"3\n00:00:15,000 --> 00:00:16,000\nC\n",
      {{10000, 12000, u"A"}, {13567, 14901, u"B"}, {15000, 16000, u"C"}});
}

// A writer that drops leading zeros wrote ",91" and ",97": 91 and 97 ms for every player, read
// as 910 and 970 ms, so that the second cue ended before it started and was dropped.
TEST(SrtReader, RegressionFractionsWithoutLeadingZerosDroppedACue) {
  expectCues(u"1\n00:10:56,134 --> 00:11:01,91\nA\n\n2\n00:11:01,97 --> 00:11:01,831\nB\n",
             {{656134, 661091, u"A"}, {661097, 661831, u"B"}});
}

// A time past the 596 hours of a 32-bit millisecond count did not fit, and its cue was dropped
// from every output but a SubRip rewrite.
TEST(SrtReader, RegressionCuesPast596HoursWereDropped) {
  expectCues(u"1\n999:59:58,000 --> 999:59:59,999\nLate\n", {{3599998000, 3599999999, u"Late"}});
}

TEST(SrtReader, CarriageReturnsAloneEndLines) {
  const std::u16string lf = u"1\n00:00:01,000 --> 00:00:02,000\nHello\nWorld\n\n2\n00:00:03,000 --> 00:00:04,000\nX\n";
  std::u16string cr = lf, mixed = lf;
  for (char16_t& c : cr)
    if (c == u'\n') c = u'\r';
  mixed = u"1\r00:00:01,000 --> 00:00:02,000\r\nHello\nWorld\r\r2\n00:00:03,000 --> 00:00:04,000\rX";
  for (const std::u16string& doc : {lf, cr, mixed})
    expectCues(doc, {{1000, 2000, u"Hello\nWorld"}, {3000, 4000, u"X"}});
  // A lone carriage return inside marked-up text breaks the line too.
  const CueList cues = readSrt(u"1\r00:00:01,000 --> 00:00:02,000\r<i>Hi</i>\rthere\r");
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].text, u"Hi\nthere");
  EXPECT_EQ(cues[0].markup, u"<i>Hi</i>\nthere");
}

// Lines after a blank line were once lost: nobody's text. They are the cue's, as players show them.
TEST(SrtReader, TextAfterABlankLineStaysWithItsCue) {
  expectCues(
      u"1\n00:00:01,000 --> 00:00:02,000\nA\n\nstill A\n\n\n 7 \n\n"
      u"2\n00:00:03,000 --> 00:00:04,000\nB\n\n3\n\n00:00:05,000 --> 00:00:06,000\nC\n\nmore C",
      {{1000, 2000, u"A\nstill A\n7"}, {3000, 4000, u"B"}, {5000, 6000, u"C\nmore C"}});
  // Marked-up text keeps its lines, without the blank ones.
  const CueList cues = readSrt(u"1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>A</i>\r\n\r\n <b>B</b>\r\n\r\n");
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].text, u"A\nB");
  EXPECT_EQ(cues[0].markup, u"<i>A</i>\n <b>B</b>");
}

// Tags and override blocks make the text markup: the plain text loses them, the markup
// keeps the lines as written.
TEST(SrtReader, MarkupKeepsTheLinesAndTextIsPlain) {
  const struct {
    const char16_t* body;
    const char16_t* text;
    const char16_t* markup;
  } cases[] = {
      {u"<i>Hi</i>", u"Hi", u"<i>Hi</i>"},
      {u"  <I>Tom &amp; Jerry</I>  \r\n<b>2</b>", u"Tom & Jerry\n2", u"  <I>Tom &amp; Jerry</I>  \n<b>2</b>"},
      {u"<font color=\"#ff0000\" size=20 face=Arial>Red</FONT>", u"Red",
       u"<font color=\"#ff0000\" size=20 face=Arial>Red</FONT>"},
      {u"{\\an8}Up", u"Up", u"{\\an8}Up"},
      {u"<u>{\\an8}x</u> <s>y</s>", u"x y", u"<u>{\\an8}x</u> <s>y</s>"},
      // Without tags the text is read as it always was.
      {u"a < b", u"a < b", u""},
      {u"Tom &amp; Jerry <3", u"Tom &amp; Jerry <3", u""},
      {u"<html> is no style tag", u"<html> is no style tag", u""},
      {u"{note} stays", u"{note} stays", u""},
  };
  for (const auto& c : cases) {
    const CueList cues = readSrt(std::u16string(u"1\r\n00:00:01,000 --> 00:00:02,000\r\n") + c.body + u"\r\n");
    ASSERT_EQ(cues.size(), 1u) << std::u16string(c.body).size();
    EXPECT_EQ(cues[0].text, c.text);
    EXPECT_EQ(cues[0].markup, c.markup);
  }
  // A cue whose text is only markup has nothing to show.
  EXPECT_TRUE(readSrt(u"1\n00:00:01,000 --> 00:00:02,000\n<i></i>{\\an8}\n").empty());
}

// The plain text of a raw text that is already plain is the raw text itself, not a copy; any
// other gives what srtPlainText gives.
// "{\an8}" at a cue's start moved it to the top in players, and nowhere else: the reader kept
// no position, so WebVTT and SAMI output showed the cue at the bottom.
TEST(SrtReader, OverrideAtTheStartGivesTheAlignment) {
  const struct {
    const char16_t* text;
    int alignment;
  } cases[] = {
      {u"plain", 0},
      {u"{\\an8}top", 8},
      {u"  {\\an7}\r\ntop left", 7},
      {u"<i>{\\an9}top right</i>", 9},
      {u"<font color=\"#ff0000\"><b>{\\i1}{\\an4}middle</b></font>", 4},
      {u"{\\a6}legacy top", 8},
      {u"{\\an2}bottom, as written", 2},
      // Only at the start, as players read it.
      {u"word {\\an8}", 0},
      {u"<span>{\\an8}</span>x", 0},
      {u"{\\an8 unclosed", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(srtAlignment(c.text), c.alignment) << utf16ToUtf8(c.text);
    const CueList cues = readSrt(u"1\n00:00:01,000 --> 00:00:02,000\n" + std::u16string(c.text) + u"\n");
    ASSERT_EQ(cues.size(), 1u) << utf16ToUtf8(c.text);
    EXPECT_EQ(cues[0].alignment, c.alignment) << utf16ToUtf8(c.text);
  }
}

TEST(SrtReader, PlainTextViewCopiesOnlyWhatChanges) {
  const std::u16string_view own[] = {u"Hello there", u"a < b", u"{note} stays", u""};
  for (std::u16string_view raw : own) {
    std::u16string storage;
    const std::u16string_view text = srtPlainTextView(raw, storage);
    EXPECT_EQ(text.data(), raw.data()) << raw.size();
    EXPECT_EQ(text, srtPlainText(raw));
  }
  const std::u16string_view changed[] = {u" Hi",  u"Hi\u3000",  u"a\r\nb",   u"a\n\nb",
                                         u"a\rb", u"<i>Hi</i>", u"{\\an8}Up"};
  for (std::u16string_view raw : changed) {
    std::u16string storage;
    EXPECT_EQ(srtPlainTextView(raw, storage), srtPlainText(raw)) << raw.size();
  }
}

TEST(SrtReader, MalformedBlocksAreSkipped) {
  const char16_t* skipped[] = {
      u"1\n00:00:01;000 --> 00:00:02;000\nA",         // semicolons
      u"1\n00:00:01,000 > 00:00:02,000\nA",           // no arrow
      u"1\n00:00:01,000 --> 00:00:02,0000\nA",        // a fourth millisecond digit
      u"1\n00:00:01, --> 00:00:02,000\nA",            // a separator without a fraction
      u"1\n00:00:01,000 --> 312749975:00:00,000\nA",  // beyond the latest time kept
      u"1\n00:00:02,000 --> 00:00:02,000\nA",         // end equals start
      u"1\n00:00:03,000 --> 00:00:02,000\nA",         // end before start
      u"1\n00:00:01,000 --> 00:00:02,000\n  \n",      // empty text
      u"no subtitles here",
      u"",
  };
  for (const char16_t* doc : skipped) EXPECT_TRUE(readSrt(doc).empty()) << std::u16string(doc).size();
}

// A pattern engine that recurses once per character crashes on this; ours must not, and reads
// the text over a few times at most.
TEST(SrtReader, MegabytesWithoutBlankLinesDoNotCrash) {
  std::u16string text = u"1\n00:00:01,000 --> 00:00:02,000\n";
  while (text.size() < (6u << 20)) text += u"a line of subtitle text without any blank line after it\n";
  const test::WatchedText doc(text);
  CueList cues = readSrt(doc.view());
  EXPECT_TRUE(doc.scannedAtMost(4));
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_GT(cues[0].text.size(), 5u << 20);
}

// The reader kept a table of every line of the document (three times a film's text) and its
// list of blocks, and grew the cue list by doubling, which holds the old and the new list at
// once: a 200 MB film peaked at five times its size. Now each cue costs its entry in a list
// allocated once and its text.
TEST(SrtReader, LargeDocumentHoldsNoLineTableAndAllocatesItsCueListOnce) {
  constexpr size_t kCues = 20000;
  std::u16string doc;
  for (size_t i = 1; i <= kCues; ++i)
    doc += toDecimal(int64_t(i)) + u"\r\n00:00:01,000 --> 00:00:02,000\r\n아무것도 숨겨 뒀어, 알았지?\r\n\r\n";
  CueList cues;
  size_t allocations = 0, bytes = 0;
  {
    const test::AllocationCount count;
    cues = readSrt(doc);
    allocations = count.allocations();
    bytes = count.bytes();
  }
  ASSERT_EQ(cues.size(), kCues);
  EXPECT_EQ(cues.back().text, u"아무것도 숨겨 뒀어, 알았지?");
  EXPECT_LE(allocations, kCues + 2);
  EXPECT_LE(bytes, kCues * sizeof(SubtitleCue) + doc.size() * sizeof(char16_t) / 2);
}

// A last cue that fills the document is made in the document's storage; whatever its lines,
// it is the cue readSrt makes.
TEST(SrtReader, InPlaceReadingGivesTheSameCues) {
  const std::u16string_view bodies[] = {
      u"Hello",
      u"  Hello  ",
      u"Hello\r\nWorld",
      u"Hello\n\n\n  World \t",
      u"Hello\rWorld\r",
      u"<i>Hello</i>\nWorld",
      u"{\\an8}Up\r\n there",
      u" \t ",
      u"",
      u"a < b\r\n\r\n",
      u"1\r\n00:00:03,000 --> 00:00:04,000\r\nX",
  };
  const std::u16string_view heads[] = {u"1\r\n00:00:01,000 --> 00:00:02,000\r\n", u"00:00:01,000 --> 00:00:02,000\n",
                                       u"1\n00:00:02,000 --> 00:00:01,000\n"};
  for (std::u16string_view head : heads) {
    for (std::u16string_view body : bodies) {
      // As the whole document's text, and as a last cue too small to take the storage.
      for (const std::u16string& filler : {std::u16string(), std::u16string(body.size() * 10 + 50, u'x')}) {
        const std::u16string doc = (filler.empty() ? u"" : u"1\n00:00:00,000 --> 00:00:00,500\n" + filler + u"\n\n") +
                                   std::u16string(head) + std::u16string(body);
        SCOPED_TRACE(std::string(body.begin(), body.end()));
        expectSameCues(readSrtInPlace(doc), readSrt(doc));
      }
    }
  }
}

TEST(SrtReader, HugeLastCueIsReadWithoutACopy) {
  std::u16string doc = u"1\r\n00:00:01,000 --> 00:00:02,000\r\n";
  doc.append(4u << 20, u'a');
  doc += u"\r\n";
  const size_t size = doc.size();
  CueList cues;
  size_t bytes = 0;
  {
    const test::AllocationCount count;
    cues = readSrtInPlace(std::move(doc));
    bytes = count.bytes();
  }
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].text, std::u16string(4u << 20, u'a'));
  EXPECT_LE(bytes, size_t(4096)) << "of a document of " << size << " code units";
}

}  // namespace
}  // namespace tav
