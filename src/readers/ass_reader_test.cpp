/*
 * Tests the ASS reader from document to cues. A table of whole documents checks the times and
 * plain text that readAss gives. Separate tests check fields found through the Format line, the
 * events the shared walk yields, and what hasShownAssEvent counts as shown. cleanAssText and
 * parseAssTime are checked against regular-expression references on random texts. Further tests
 * cover huge or broken lines, bounds on allocation and random input. A last test shows that
 * readAssInPlace makes the same cues as readAss.
 */
#include "readers/ass_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "test_support/allocation_count.h"
#include "test_support/cues.h"
#include "text/regex.h"
#include "text/strings.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;
using test::repeat;

// The styles section has its own Format line naming Start, End and Text, which must not become the
// events' columns. The events use the usual ten columns with Text last, and lines end in CRLF.
const std::u16string kHead =
    u"[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
    u"Format: Name, Fontname, Fontsize, Start, End, Text\r\nStyle: Default,Arial,20,0,0,0\r\n\r\n"
    u"[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

// Only the times and plain text of a cue are checked here; markup and alignment are left to other
// tests.
struct Expected {
  int64_t startMs;
  int64_t endMs;
  std::u16string text;
};

struct Case {
  const char* name;
  std::u16string input;
  std::vector<Expected> cues;
};

// Declared ahead so that the Table test can use it before its definition.
void expectCases(const std::vector<Case>& cases);

TEST(AssReader, Table) {
  // Among these cases: the first Dialogue is read under the first Format line and the second under
  // the later one. The reader's walk stops at [Fonts], so "b" after the second [Events] is never
  // read. Thirty hour digits with leading zeros still give 1 hour = 3600000 ms. An end of
  // 2147483650 ms is kept in the cue.
  const std::vector<Case> cases = {
      {"override blocks and \\N",
       kHead + u"Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,{\\i1}Hello{\\i0}\\NWorld\r\n",
       {{1000, 2500, u"Hello\nWorld"}}},
      {"commas stay in the text",
       kHead + u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Yes, sir",
       {{1000, 2000, u"Yes, sir"}}},
      {"styles Format line is not the column list",
       u"[V4+ Styles]\nFormat: Start, End, Text\n[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a\n",
       {{1000, 2000, u"a"}}},
      {"Format with three columns",
       u"[Events]\nFormat: Start, End, Text\nDialogue: 0:00:01.00,0:00:02.00,a, b\n"
       u"Dialogue: 0:00:03.00,0:00:04.00\n",
       {{1000, 2000, u"a, b"}}},
      {"Format without Text ignores every Dialogue",
       u"[Events]\nFormat: Start, End, Style\nDialogue: 0:00:01.00,0:00:02.00,a\n",
       {}},
      {"later Format line replaces the earlier",
       u"[Events]\nFormat: Text, Start, End\nDialogue: x,0:00:01.00,0:00:02.00\nFormat: Start, End, Text\n"
       u"Dialogue: 0:00:03.00,0:00:04.00,y\n",
       {{1000, 2000, u"x"}, {3000, 4000, u"y"}}},
      {"duplicate column names: the last counts",
       u"[Events]\nFormat: Text, Start, End, Text\nDialogue: a,0:00:01.00,0:00:02.00,b\n",
       {{1000, 2000, u"b"}}},
      {"Dialogue before the events header is ignored",
       u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a\n[Events]\nDialogue: "
       u"0,0:00:03.00,0:00:04.00,D,,0,0,0,,b\n",
       {{3000, 4000, u"b"}}},
      {"a later section header ends reading",
       u"[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,a\n[Fonts]\n[Events]\n"
       u"Dialogue: 0,0:00:03.00,0:00:04.00,D,,0,0,0,,b\n",
       {{1000, 2000, u"a"}}},
      {"Comment lines give no cue", kHead + u"Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a\r\n", {}},
      {"three fraction digits do not match", kHead + u"Dialogue: 0,0:00:01.000,0:00:02.000,D,,0,0,0,,a\r\n", {}},
      {"hours of any length",
       kHead + u"Dialogue: 0,10:00:00.00,010:00:01.00,D,,0,0,0,,a\r\n",
       {{36000000, 36001000, u"a"}}},
      {"too few fields", kHead + u"Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0\r\n", {}},
      {"letter case of keywords and columns",
       u"[EVENTS]\nformat: START, END, TEXT\nDIALOGUE: 0:00:01.00,0:00:02.00,a\n",
       {{1000, 2000, u"a"}}},
      {"only override blocks", kHead + u"Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\pos(10,10)}\r\n", {}},
      {"end not after start", kHead + u"Dialogue: 0,0:00:02.00,0:00:02.00,D,,0,0,0,,a\r\n", {}},
      {"unsorted lines come out by start",
       kHead + u"Dialogue: 0,0:00:05.00,0:00:06.00,D,,0,0,0,,b\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,a\n",
       {{1000, 2000, u"a"}, {5000, 6000, u"b"}}},
      {"white space before the keywords",
       u"  [Events]  \n  Format: Start, End, Text\n\tDialogue: 0:00:01.00, 0:00:02.00 ,a\n",
       {{1000, 2000, u"a"}}},
      {"no events section", u"[Script Info]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,a\n", {}},
      {"largest time that fits",
       kHead + u"Dialogue: 0,596:31:23.00,596:31:23.64,D,,0,0,0,,a\n",
       {{2147483000, 2147483640, u"a"}}},
      {"time beyond 32 bits is kept",
       kHead + u"Dialogue: 0,596:31:23.00,596:31:23.65,D,,0,0,0,,a\n",
       {{2147483000, 2147483650, u"a"}}},
      {"thirty-digit hours skip the line",
       kHead + u"Dialogue: 0,0:00:01.00,123456789012345678901234567890:00:00.00,D,,0,0,0,,a\n",
       {}},
      {"thirty-digit hours that are small still count",
       kHead + u"Dialogue: 0,0:00:01.00,000000000000000000000000000001:00:00.00,D,,0,0,0,,a\n",
       {{1000, 3600000, u"a"}}},
  };
  expectCases(cases);
}

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // readAss views the input and leaves it unchanged.
    const CueList got = readAss(c.input);
    // A size mismatch stops this case, so the loop below never indexes past either list.
    ASSERT_EQ(got.size(), c.cues.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].startMs, c.cues[i].startMs) << c.name;
      EXPECT_EQ(got[i].endMs, c.cues[i].endMs) << c.name;
      EXPECT_EQ(narrow(got[i].text), narrow(c.cues[i].text)) << c.name;
      // readAss builds every cue with an empty class name and no language.
      EXPECT_FALSE(got[i].language.has_value()) << c.name;
      EXPECT_TRUE(got[i].className.empty()) << c.name;  // styled events' markup: ass_styles_test
    }
  }
}

// A Format line with Text before Effect once failed the file: fields are found by their
// names, and those after Text are counted from the end of the line.
TEST(AssReader, FieldsByTheFormatLine) {
  // In the first document, Effect, the column after Text, is taken from the end of the line. The
  // empty field after the final comma is Effect, and Text is "Yes, sir, at once". In the second
  // case, three columns follow Text, so the last three fields are the end, the layer and the
  // start, and Text keeps "a, b". The third Dialogue has three fields where the Format line names
  // four, so it is skipped.
  expectCases({
      {"Text before Effect keeps its commas",
       u"[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Text, Effect\n"
       u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,Yes, sir, at once,\n"
       u"Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,No,Banner;10\n",
       {{1000, 2000, u"Yes, sir, at once"}, {3000, 4000, u"No"}}},
      {"columns in any order",
       u"[Events]\nFormat: Text, End, Layer, Start\nDialogue: a, b,0:00:02.00,0,0:00:01.00\n",
       {{1000, 2000, u"a, b"}}},
      {"too few commas around Text",
       u"[Events]\nFormat: Start, Text, End, Effect\nDialogue: 0:00:01.00,a,0:00:02.00\n",
       {}},
  });
}

// The walk the cleaner shares: a drawing is an event, the text as written.
TEST(AssReader, EventsAndShownDrawings) {
  // The first event is only a drawing, and the second has an End that does not parse. The third
  // follows [Fonts] and a second [Events] header, and has no line feed at the end.
  const std::u16string doc =
      u"[Events]\r\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\p1}m 0 0 l 9 9{\\p0}\r\n"
      u"Dialogue: 0,0:00:03.00,bad,D,,0,0,0,,x\r\n[Fonts]\r\n[Events]\r\n"
      u"Dialogue: 0,0:00:05.00,0:00:06.00,D,,0,0,0,,y";
  auto events = [&](AssEventsWalk walk) {
    std::vector<AssEvent> list;
    forEachAssEvent(doc, walk, [&](const AssEvent& event) {
      list.push_back(event);
      return true;
    });
    return list;
  };
  // The reader's walk stops at [Fonts], so it yields two events, the bad time among them.
  const std::vector<AssEvent> read = events({});
  ASSERT_EQ(read.size(), 2u);
  // 10 is the length of "[Events]\r\n".
  EXPECT_EQ(read[0].lineStart, 10u);
  // The line feed belongs to the line, so one event's end is the next line's start.
  EXPECT_EQ(read[0].lineEnd, read[1].lineStart);
  // The walk gives Text as written, blocks kept and the final CR gone.
  EXPECT_EQ(read[0].text, u"{\\p1}m 0 0 l 9 9{\\p0}");
  // An End that does not parse comes through as -1, not as a skipped line.
  EXPECT_EQ(read[1].endMs, -1);
  // reopenEvents lets the second [Events] header start a new run, so the third event is found too.
  EXPECT_EQ(events({.reopenEvents = true, .firstTextColumn = false}).size(), 3u);
  // No cue: the drawing cleans to nothing, the second event's end is -1, and the third is out of
  // the reader's reach.
  EXPECT_TRUE(readAss(doc).empty());
  // hasShownAssEvent keeps drawing text, so "m 0 0 l 9 9" counts as shown.
  EXPECT_TRUE(hasShownAssEvent(doc));
  EXPECT_FALSE(hasShownAssEvent(u"[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\an8}\n"));
  // Start after end is rejected before the text is looked at.
  EXPECT_FALSE(hasShownAssEvent(u"[Events]\nDialogue: 0,0:00:02.00,0:00:01.00,D,,0,0,0,,{\\p1}m 0 0{\\p0}\n"));
}

// Traced cases: in "{{a}b}" the first "{" runs to the first "}", leaving "b}". In a text of two
// backslashes and N, the second backslash and the N make a line break, and the empty line after it
// is dropped, leaving one backslash. In "x{a}y{b" the last "{" has no "}" and stays.
TEST(AssReader, CleanAssText) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"{\\i1}Hello{\\i0}\\NWorld", u"Hello\nWorld"},
      {u"a\\nb", u"a\nb"},
      {u"a\\hb", u"a\u00A0b"},         // a hard space is a no-break space
      {u"\\h\\hHi\\h", u"Hi"},          // and trimmed like one
      {u"{\\h}x", u"x"},                 // inside a block it is no text
      {u"A{\\p1}m 0 0 l 100 0 100 100{\\p0}B", u"AB"},
      {u"{\\pos(10,10)\\p2}m 0 0 l 5 5", u""},  // drawing to the end of the line
      {u"{\\p1}m 0 0{\\p0}\\NText", u"Text"},
      {u"{\\pos(1,2)}{\\pbo0}Kept", u"Kept"},   // \pos and \pbo are no drawing tags
      {u"{\\p1\\p0}Kept", u"Kept"},     // the last \p of a block counts
      {u"{unclosed text", u"{unclosed text"},
      {u"x{a}y{b", u"xy{b"},
      {u"{{a}b}", u"b}"},
      {u"\\\\N", u"\\"},
      {u"  a \\N\\N  b  ", u"a\nb"},
      {u"{\\an8}", u""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(narrow(cleanAssText(text)), narrow(want)) << narrow(text);
}

// The scans stand for "(?<!\\)\{[^}]*\}" (libass's "\{" is a brace shown) and
// "(\d+):(\d{2}):(\d{2})\.(\d{2})"; on small texts the patterns are the reference.
TEST(AssReader, ScansAgreeWithPatternsOnRandomTexts) {
  // A block is "{" up to its first "}", unless the "{" follows a backslash.
  static const Regex block(u"(?<!\\\\)\\{[^}]*\\}");
  // The time reference: any number of hour digits, then exactly two digits for each of minutes,
  // seconds and centiseconds.
  static const Regex time(u"(\\d+):(\\d{2}):(\\d{2})\\.(\\d{2})");
  // The pieces make braces, escapes, digits and time separators common in short texts.
  static const std::u16string_view pieces[] = {u"{", u"}", u"a", u"\\", u"N", u"n", u"\n", u" ",
                                               u"0", u"12", u":", u".", u"5"};
  // A fixed seed makes each failing text come back on every run.
  std::mt19937 rng(5);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(0, 14);
  for (int t = 0; t < 20000; ++t) {
    std::u16string text;
    for (size_t n = length(rng); n > 0; --n) text += pieces[pick(rng)];
    // The reference removes blocks, then decodes "\N", "\n", "\{" and "\}", each pass working left
    // to right.
    std::u16string want = block.replaceAll(text, u"");
    size_t at = 0;
    while ((at = want.find(u"\\N", at)) != std::u16string::npos) want.replace(at, 2, u"\n");
    at = 0;
    while ((at = want.find(u"\\n", at)) != std::u16string::npos) want.replace(at, 2, u"\n");
    at = 0;
    while ((at = want.find(u"\\{", at)) != std::u16string::npos) want.replace(at, 2, u"{");
    at = 0;
    while ((at = want.find(u"\\}", at)) != std::u16string::npos) want.replace(at, 2, u"}");
    // The reference is normalised the way cleanAssText normalises its own result.
    ASSERT_EQ(narrow(cleanAssText(text)), narrow(normalizeLines(want))) << narrow(text);

    RegexMatch m;
    // fullMatch requires the whole text to be a time, as parseAssTime does.
    const bool matches = time.fullMatch(text, m);
    const int64_t got = parseAssTime(text);
    if (!matches) {
      ASSERT_EQ(got, -1) << narrow(text);
    } else if (m.length(1) < 4) {
      const int32_t h = parseDigits32(m.str(text, 1)).value_or(0);
      const int32_t mi = parseDigits32(m.str(text, 2)).value_or(0);
      const int32_t se = parseDigits32(m.str(text, 3)).value_or(0);
      const int32_t cs = parseDigits32(m.str(text, 4)).value_or(0);
      // For example, 1:02:03.45 gives ((1*60+2)*60+3)*1000 + 45*10 = 3723450.
      ASSERT_EQ(got, ((h * 60 + mi) * 60 + se) * 1000 + cs * 10) << narrow(text);
    }
  }
}

TEST(AssReader, FormatLineOfThousandsOfColumnsKeepsSixtyFour) {
  // The Format line names 5003 columns: Start, End, c0 to c4999 and Text.
  std::u16string format = u"Format: Start, End";
  for (int i = 0; i < 5000; ++i) format += u", c" + toDecimal(i);
  format += u", Text";
  const std::vector<std::u16string> columns = parseAssColumns(classifyAssLine(format).fields);
  // At the cap of 64, index 63 is c61, since Start and End come first.
  ASSERT_EQ(columns.size(), 64u);
  EXPECT_EQ(columns[0], u"start");
  EXPECT_EQ(columns[63].substr(0, 4), u"c61,");  // the rest of the line is the last column
  // So no column is "text", and every Dialogue line of that section is skipped.
  EXPECT_TRUE(readAss(u"[Events]\n" + format + u"\nDialogue: " + repeat(u"0:00:01.00,", 70) + u"a\n").empty());
}

TEST(AssReader, HugeAndBrokenLines) {
  // A 5 MB Dialogue line full of unterminated override blocks and backslashes.
  const std::u16string big = repeat(u"{\\b1 x\\", 700000);
  const CueList cues = readAss(kHead + u"Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,hi" + big + u"\r\n");
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].text.size(), big.size() + 2 - (700000 - 1));  // each "\{" after the first is a "{"

  // Two million closed blocks are removed, leaving only "b".
  const CueList blocks = readAss(kHead + u"Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,," + repeat(u"{a}", 2000000) + u"b");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].text, u"b");

  // The fields are empty, so no Start parses and no cue is made.
  const CueList commas = readAss(kHead + u"Dialogue: " + repeat(u",", 5000000));
  EXPECT_TRUE(commas.empty());
}

// An event of one huge plain line was copied three times over as it was read (blocks
// removed, escapes decoded, lines normalised): now once, for its text.
TEST(AssReader, HugePlainEventIsCopiedOnce) {
  // A Text of 4 Mi plain units takes the path for plain text, where normalising the lines is the
  // only copy.
  const std::u16string doc =
      kHead + u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," + std::u16string(4u << 20, u'a') + u"\r\n";
  CueList cues;
  const size_t bytes = test::bytesAllocatedBy([&] { cues = readAss(doc); });
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].text.size(), size_t(4) << 20);
  // The bound is the document's size in bytes plus 64 KiB for everything else, so one copy of the
  // text fits but a second does not.
  EXPECT_LE(bytes, doc.size() * sizeof(char16_t) + (64 << 10));
}

TEST(AssReader, SurvivesRandomInput) {
  // The pieces include hours too long to parse and a styles header, so broken times and sections
  // are common.
  static const std::u16string_view pieces[] = {
      u"[Events]", u"\n", u"\r\n", u"Format:", u"Dialogue:", u"Start", u"End", u"Text", u",", u"0:00:01.00",
      u"99999999999:00:00.00", u"{", u"}", u"\\N", u"x", u" ", u"[V4+ Styles]"};
  std::mt19937 rng(11);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(0, 80);
  for (int t = 0; t < 3000; ++t) {
    std::u16string text;
    for (size_t n = length(rng); n > 0; --n) text += pieces[pick(rng)];
    // Every cue readAss returns must start at or after zero, end after its start and have text.
    for (const SubtitleCue& cue : readAss(text)) {
      ASSERT_GE(cue.startMs, 0);
      ASSERT_GT(cue.endMs, cue.startMs);
      ASSERT_FALSE(cue.text.empty());
    }
  }
}

// A last event of plain text that fills the document is made in the document's storage;
// whatever the document, the cues are the ones readAss makes.
TEST(AssReader, InPlaceReadingGivesTheSameCues) {
  // The bodies cover padding, escapes, blocks, a CR inside the text, a hard space, blanks, an
  // empty text and stray braces. Each body ends the document with no line end, so the last event
  // fills much of it.
  const std::u16string_view bodies[] = {u"Hello", u"  Hello  ", u"Hello\\NWorld", u"{\\b1}Hi", u"a\rb", u"\\h",
                                        u" \t ",  u"",          u"{unclosed",     u"x}y"};
  // The Bold style has Bold set to -1, which shows up in the markup below.
  for (std::u16string_view style : {std::u16string_view(u"Default"), std::u16string_view(u"Bold")}) {
    for (std::u16string_view body : bodies) {
      for (bool small : {false, true}) {
        std::u16string doc =
            u"[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, Bold\r\n"
            u"Style: Default,Arial,20,0\r\nStyle: Bold,Arial,20,-1\r\n\r\n[Events]\r\n"
            u"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";
        // With a 200-unit event before it, the last event no longer fills nearly all of the
        // document.
        if (small) doc += u"Dialogue: 0,0:00:00.00,0:00:00.50,Default,,0,0,0,," + std::u16string(200, u'x') + u"\r\n";
        doc += u"Dialogue: 0,0:00:01.00,0:00:02.00," + std::u16string(style) + u",,0,0,0,," + std::u16string(body);
        SCOPED_TRACE(narrow(std::u16string(body)) + " " + narrow(std::u16string(style)));
        const CueList want = readAss(doc);
        // readAssInPlace takes its copy of doc by value, so doc stays whole for the calls after
        // it.
        const CueList got = readAssInPlace(doc);
        // None of the bodies is a drawing, so an event is shown exactly when readAss gives a cue.
        EXPECT_EQ(hasShownAssEvent(doc), !want.empty());  // no drawings here
        test::expectSameCues(got, want);
        if (style == u"Bold" && body == u"Hello") {
          EXPECT_EQ(got.back().markup, u"<b>Hello</b>");
        }
      }
    }
  }
  // The huge Text is plain and is the last event, so its cue can be made in the document's own
  // storage.
  std::u16string huge = kHead + u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," + std::u16string(4u << 20, u'a');
  CueList cues;
  const size_t bytes = test::bytesAllocatedBy([&] { cues = readAssInPlace(std::move(huge)); });
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].text.size(), size_t(4) << 20);
  // The 8 MiB text is not copied: all other allocation stays under 64 KiB.
  EXPECT_LE(bytes, size_t(64) << 10);
}

}  // namespace
}  // namespace tav
