#include "readers/vtt_reader.h"

#include <gtest/gtest.h>

#include "test_support/allocation_count.h"
#include "test_support/cues.h"
#include "test_support/watched_text.h"
#include "test_support/strings.h"

namespace tav {
namespace {

using test::narrow;
using test::repeat;

struct Expected {
  int64_t start, end;
  const char16_t* text;
  const char16_t* markup;
};

void expectCues(std::u16string_view doc, std::initializer_list<Expected> expected) {
  const CueList cues = readVtt(doc);
  ASSERT_EQ(cues.size(), expected.size()) << narrow(doc);
  size_t i = 0;
  for (const Expected& e : expected) {
    EXPECT_EQ(cues[i].startMs, e.start) << i;
    EXPECT_EQ(cues[i].endMs, e.end) << i;
    EXPECT_EQ(narrow(cues[i].text), narrow(e.text)) << i;
    EXPECT_EQ(narrow(cues[i].markup), narrow(e.markup)) << i;
    EXPECT_FALSE(cues[i].language.has_value());
    EXPECT_TRUE(cues[i].className.empty());
    ++i;
  }
}

TEST(VttReader, HeaderIdentifiersAndSkippedBlocks) {
  expectCues(u"WEBVTT\n\n00:01.000 --> 00:02.500\nHello\n", {{1000, 2500, u"Hello", u""}});
  // A byte-order mark, a header text and header lines; CR LF and lone CR line ends.
  expectCues(
      u"\uFEFFWEBVTT - a film\r\nKind: captions\r\n\r\n1\r\n00:00:01.000 --> 00:00:02.000\r\n  A  \r\nB\r\n\r\n"
      u"intro\r00:03.000 --> 00:04.000 align:start position:10%\rC\r",
      {{1000, 2000, u"A\nB", u""}, {3000, 4000, u"C", u""}});
  // Comments, style sheets and regions are skipped, whatever they hold.
  expectCues(
      u"WEBVTT\n\nNOTE a comment\nwith 00:01.000 --> 00:02.000 inside\n\nSTYLE\n::cue { color: red }\n\n"
      u"REGION\nid:fred width:40%\n\n00:05.000 --> 00:06.000\nX\n\nNOTE\nlast words\n",
      {{5000, 6000, u"X", u""}});
  // A line holding "-->" ends a cue's text and opens the next cue.
  expectCues(u"WEBVTT\n\n00:01.000 --> 00:02.000\nA\n00:03.000 --> 00:04.000\nB",
             {{1000, 2000, u"A", u""}, {3000, 4000, u"B", u""}});
  // Out of order cues come out sorted; overlaps stay.
  expectCues(u"WEBVTT\n\n00:05.000 --> 00:09.000\nB\n\n00:01.000 --> 00:06.000\nA\n",
             {{1000, 6000, u"A", u""}, {5000, 9000, u"B", u""}});
}

TEST(VttReader, TagsBecomeMarkupAndEntitiesAreDecoded) {
  expectCues(u"WEBVTT\n\n00:01.000 --> 00:02.000\n<v Roger Bingham>We are in <i>New York</i></v>\n",
             {{1000, 2000, u"We are in New York", u"We are in <i>New York</i>"}});
  expectCues(
      u"WEBVTT\n\n00:01.000 --> 00:02.000\n<c.yellow.bg_blue>Warm</c> <c.loud>and</c> <b.x>bold</b>\n<u>line</u>",
      {{1000, 2000, u"Warm and bold\nline", u"<font color=\"#ffff00\">Warm</font> and <b>bold</b>\n<u>line</u>"}});
  // Voices, language spans, ruby and timestamps are no styling: no markup.
  expectCues(u"WEBVTT\n\n00:01.000 --> 00:02.000\n<v.loud Esme>Hi</v> <lang en>there</lang><00:01.500> you\n",
             {{1000, 2000, u"Hi there you", u""}});
  expectCues(u"WEBVTT\n\n00:01.000 --> 00:02.000\nTom &amp; Jerry &lt;3 &#x263A;&#65;&nbsp;&lrm;x & y\n",
             {{1000, 2000, u"Tom & Jerry <3 \u263AA\u00A0\u200Ex & y", u""}});
  expectCues(u"WEBVTT\n\n00:01.000 --> 00:02.000\n<i>a &lt;b&gt; &amp; c</i>\n",
             {{1000, 2000, u"a <b> & c", u"<i>a &lt;b&gt; & c</i>"}});
}

// Input that must give no cue, or must drop the cue in question.
TEST(VttReader, WhatIsNotRead) {
  const char16_t* none[] = {
      u"",
      u"1\n00:00:01,000 --> 00:00:02,000\nSubRip\n",
      u"WEBVTT\n\n00:02.000 --> 00:01.000\nbackwards\n",
      u"WEBVTT\n\n00:01.000 --> 00:01.000\nno length\n",
      u"WEBVTT\n\n00:01.000 --> 00:02.000\n<b></b>\n",
      u"WEBVTT\n\n00:01.000 --> 00:02.000\n\nno text above\n",
      u"WEBVTT\n\n00:01,000 --> 00:02,000\ncomma\n",
      u"WEBVTT\n\n00:01.000 -> 00:02.000\nshort arrow\n",
      u"WEBVTT\n\n00:01.000 --> 00:02.0001\nfourth digit\n",
  };
  for (const char16_t* doc : none) EXPECT_TRUE(readVtt(doc).empty()) << narrow(doc);
}

// What ffmpeg reads of a file without its signature, with blank lines before it, or with
// settings written straight after the end time, is read: these cues were lost.
TEST(VttReader, HeaderAndSettingsAsFfmpegReadsThem) {
  const char16_t* docs[] = {
      u"00:01.000 --> 00:02.500\nHello\n",
      u"1\n00:01.000 --> 00:02.500\nHello\n",
      u"\n\nWEBVTT\n\n00:01.000 --> 00:02.500\nHello\n",
      u"\uFEFF\r\n \r\nWEBVTT - title\r\nKind: captions\r\n\r\n00:01.000 --> 00:02.500\r\nHello\r\n",
      u"WEBVTT\n\n00:01.000 --> 00:02.500line:40%\nHello\n",
      u"WEBVTT\n\n00:01.000 --> 00:02.500align:start position:10%\nHello\n",
      u"WEBVTT\n00:01.000 --> 00:02.500\nHello\n",
      u"WEBVTTX\n\n00:01.000 --> 00:02.500\nHello\n",
      u"webvtt\n\n00:01.000 --> 00:02.500\nHello\n",
      u"WEBVTT\n\n00:00:01.000 --> 00:00:02.500 \nHello\n",
  };
  for (const char16_t* doc : docs) {
    SCOPED_TRACE(narrow(doc));
    expectCues(doc, {{1000, 2500, u"Hello", u""}});
    test::expectSameCues(readVttInPlace(doc), readVtt(doc));
  }
  // A timing line is no part of the lines before it, as it is for browsers.
  expectCues(u"WEBVTT\n\nid\nid2\n00:01.000 --> 00:02.500\nHello\n", {{1000, 2500, u"Hello", u""}});
  // Hours past 596, which 32 bits do not hold.
  expectCues(u"WEBVTT\n\n999:59:58.000 --> 999:59:59.999\nLate\n", {{3599998000, 3599999999, u"Late", u""}});
}

// A timing line that cannot be read ends the cue before it and is reported, with its cue.
TEST(VttReader, UnreadableTimingLineEndsTheCueBeforeAndIsReported) {
  const std::u16string doc =
      u"WEBVTT\n\n00:01.000 --> 00:02.000\nA\n00:03,000 --> 00:04,000\nB\n\nid\n00:05.000 --> 00:06.000\nC\n\n"
      u"00:07.000 --> 00:06.000\nD\nE\n\n00:00:08.000 - > 00:00:09.000\n";
  expectCues(doc, {{1000, 2000, u"A", u""}, {5000, 6000, u"C", u""}});
  for (bool inPlace : {false, true}) {
    ReadNotes notes;
    if (inPlace) readVttInPlace(doc, &notes);
    else readVtt(doc, &notes);
    EXPECT_EQ(notes.timingLines, 5u);
    ASSERT_EQ(notes.unreadTimings.size(), 3u);
    EXPECT_EQ(notes.unreadTimings[0].line, 5u);
    EXPECT_EQ(narrow(notes.unreadTimings[0].text), "00:03,000 --> 00:04,000");
    EXPECT_EQ(notes.unreadTimings[1].line, 12u);
    EXPECT_EQ(narrow(notes.unreadTimings[1].text), "00:07.000 --> 00:06.000");
    EXPECT_EQ(notes.unreadTimings[2].line, 16u);
    EXPECT_EQ(notes.unreadCues, 2u);
  }
}

TEST(VttReader, BlocksGiveTheSpansACleanerCuts) {
  const std::u16string doc = u"WEBVTT\n\n1\n00:01.000 --> 00:02.000\nA\n\nNOTE x\n\n00:03.000 --> 00:04.000\nB\nC\n";
  const std::vector<VttBlock> blocks = scanVttBlocks(doc);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(narrow(doc.substr(blocks[0].start, blocks[0].end - blocks[0].start)), "\n\n1\n00:01.000 --> 00:02.000\nA");
  EXPECT_EQ(narrow(doc.substr(blocks[1].start, blocks[1].end - blocks[1].start)), "\n\n00:03.000 --> 00:04.000\nB\nC");
  EXPECT_EQ(narrow(doc.substr(blocks[1].textStart, blocks[1].textEnd - blocks[1].textStart)), "B\nC");
}

// A NOTE line right above a timing line is the cue's identifier, as browsers read it (ffmpeg
// takes it for a comment and drops the cue): the cue is kept, and a cleaner cutting it cuts
// its identifier too.
TEST(VttReader, NoteLineAboveATimingLineIsTheCuesIdentifier) {
  const std::u16string doc =
      u"WEBVTT\n\nNOTE\n00:01.000 --> 00:02.000\nA\n\nNOTE this one\n00:03.000 --> 00:04.000\nB\n";
  expectCues(doc, {{1000, 2000, u"A", u""}, {3000, 4000, u"B", u""}});
  const std::vector<VttBlock> blocks = scanVttBlocks(doc);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(narrow(doc.substr(blocks[1].start, blocks[1].end - blocks[1].start)),
            "\n\nNOTE this one\n00:03.000 --> 00:04.000\nB");
  // A NOTE block of more lines stays a comment up to the timing line.
  expectCues(u"WEBVTT\n\nNOTE\nsaid twice\n00:01.000 --> 00:02.000\nA\n", {{1000, 2000, u"A", u""}});
}

TEST(VttReader, SettingsGiveTheAlignment) {
  const struct {
    const char16_t* settings;
    int alignment;
  } cases[] = {
      {u"", 0},
      {u"line:-1", 0},
      {u"align:center size:80%", 0},
      {u"line:0", 8},
      {u"line:3", 8},
      {u"line:0%", 8},
      {u"line:33.9%", 8},
      {u"line:50%", 5},
      {u"line:50%,center", 5},
      {u"line:85%", 0},
      {u"line:-2", 0},
      {u"align:start", 1},
      {u"align:left position:50%", 1},
      {u"align:end", 3},
      {u"align:right line:0", 9},
      {u"position:10%", 1},
      {u"position:90%,line-right", 3},
      {u"position:50%", 0},
      {u"line:0 position:0% align:start", 7},
      {u"line:50% position:100% align:end", 6},
      // Read loosely: what is not understood leaves the cue where it was.
      {u"line:auto align:middle", 0},
      {u"LINE:0", 8},
      {u"line:top", 0},
      {u"vertical:rl region:fred", 0},
      {u"line: 0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vttSettingsAlignment(c.settings), c.alignment) << narrow(c.settings);
  const CueList cues =
      readVtt(u"WEBVTT\n\n00:01.000 --> 00:02.000 line:0 align:end\nA\n\n00:03.000 --> 00:04.000\nB\n");
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_EQ(cues[0].alignment, 9);
  EXPECT_EQ(cues[1].alignment, 0);
  // Settings straight after the end time, and a last cue made in the text's own storage.
  EXPECT_EQ(readVttInPlace(u"WEBVTT\n\n00:01.000 --> 00:02.000line:0\nA").at(0).alignment, 8);
}

TEST(VttReader, StrikeClassBecomesStrikeOut) {
  expectCues(u"WEBVTT\n\n00:01.000 --> 00:02.000\n<c.strike>gone</c> <c.red.strike>red</c>\n",
             {{1000, 2000, u"gone red", u"<s>gone</s> <font color=\"#ff0000\"><s>red</s></font>"}});
}

// Fuzz-style: long runs of tag starts, entities and timing lines are read over a few times at
// most, and never crash the reader.
TEST(VttReader, LongRunsStayLinear) {
  const test::WatchedText doc(u"WEBVTT\n\n00:01.000 --> 00:02.000\n" + repeat(u"<i>&amp;<", 100000) +
                              repeat(u"<", 200000) + u"\n" + repeat(u"00:01.000 --> \n", 50000));
  EXPECT_EQ(readVtt(doc.view()).size(), 1u);
  EXPECT_TRUE(doc.scannedAtMost(6));
}

// A cue of one huge plain line was copied three times over as it was read (its markup, each
// decoded run and its plain text, then the lines normalised): now once, for its text.
TEST(VttReader, HugePlainCueIsCopiedOnce) {
  std::u16string doc = u"WEBVTT\n\n00:01.000 --> 00:02.000\n";
  doc.append(4u << 20, u'a');
  CueList cues;
  const size_t bytes = test::bytesAllocatedBy([&] { cues = readVtt(doc); });
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].text.size(), size_t(4) << 20);
  EXPECT_TRUE(cues[0].markup.empty());
  EXPECT_LE(bytes, doc.size() * sizeof(char16_t) + (64 << 10));
}

// A last cue of plain text that fills the document is made in the document's storage;
// whatever the document, the cues are the ones readVtt makes.
TEST(VttReader, InPlaceReadingGivesTheSameCues) {
  const std::u16string_view bodies[] = {u"Hello",
                                        u"  Hello  ",
                                        u"Hello\nWorld",
                                        u"Hello\n\n \n World \t",
                                        u"Hi\r\nthere",
                                        u"<i>Hi</i> there",
                                        u"Tom &amp; Jerry",
                                        u" \t ",
                                        u"",
                                        u"a > b"};
  for (std::u16string_view body : bodies) {
    for (bool small : {false, true}) {
      std::u16string doc = u"WEBVTT\n\n";
      if (small) doc += u"00:00.000 --> 00:00.500\n" + std::u16string(body.size() * 10 + 50, u'x') + u"\n\n";
      doc += u"00:01.000 --> 00:02.000\n" + std::u16string(body);
      SCOPED_TRACE(std::string(body.begin(), body.end()));
      const CueList want = readVtt(doc);
      EXPECT_EQ(hasVttCue(doc), !want.empty());
      test::expectSameCues(readVttInPlace(doc), want);
    }
  }
  std::u16string huge = u"WEBVTT\n\n00:01.000 --> 00:02.000\n" + std::u16string(4u << 20, u'a') + u"\n";
  CueList cues;
  const size_t bytes = test::bytesAllocatedBy([&] { cues = readVttInPlace(std::move(huge)); });
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].text.size(), size_t(4) << 20);
  EXPECT_LE(bytes, size_t(64) << 10);
}

}  // namespace
}  // namespace tav
