// One cue's markup shows the same words in the same styles in every target: each output, read
// back by the reader of its own format, holds the same cue texts, and every character keeps its
// bold, italic, underline, strike-out and colour where the target can show them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/conversion.h"
#include "platform/utf8.h"
#include "app/format_table.h"
#include "test_support/strings.h"

namespace tav {
namespace {

constexpr SubtitleFormat kTargets[] = {SubtitleFormat::Srt, SubtitleFormat::Smi, SubtitleFormat::Ass,
                                       SubtitleFormat::Vtt};

// A SubRip file of one cue with `text` and a plain one after it.
std::u16string subRipFile(std::u16string_view text) {
  return u"1\r\n00:00:01,000 --> 00:00:02,000\r\n" + std::u16string(text) +
         u"\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nafter\r\n\r\n";
}

// A SAMI file of one paragraph with `markup` and a plain one after it.
std::u16string samiFile(std::u16string_view markup) {
  return u"<SAMI><BODY>\r\n<SYNC Start=1000><P Class=KRCC>" + std::u16string(markup) +
         u"\r\n<SYNC Start=2000><P Class=KRCC>&nbsp;\r\n<SYNC Start=3000><P Class=KRCC>after\r\n"
         u"<SYNC Start=4000><P Class=KRCC>&nbsp;\r\n</BODY></SAMI>\r\n";
}

struct Source {
  SubtitleFormat format;
  std::u16string text;
};

Source subRip(std::u16string_view text) { return {SubtitleFormat::Srt, subRipFile(text)}; }
Source sami(std::u16string_view markup) { return {SubtitleFormat::Smi, samiFile(markup)}; }
// A WebVTT file of one cue with `text` and a plain one after it.
Source webVtt(std::u16string_view text) {
  return {SubtitleFormat::Vtt, u"WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n" + std::u16string(text) +
                                   u"\n\n00:00:03.000 --> 00:00:04.000\nafter\n"};
}
// An SSA script whose style "S" has the primary colour `colour`, with one event in it holding
// `text` and a plain one after it.
Source ssa(std::u16string_view colour, std::u16string_view text) {
  return {SubtitleFormat::Ssa,
          u"[Script Info]\r\nScriptType: v4.00\r\n\r\n[V4 Styles]\r\nFormat: Name, Fontname, Fontsize, "
          u"PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, BorderStyle, Outline, Shadow, "
          u"Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\r\nStyle: Default,Arial,20,16777215,65535,0,0,"
          u"0,0,1,2,0,2,10,10,10,0,0\r\nStyle: S,Arial,20," +
              std::u16string(colour) +
              u",65535,0,0,0,0,1,2,0,2,10,10,10,0,0\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, "
              u"MarginL, MarginR, MarginV, Effect, Text\r\nDialogue: Marked=0,0:00:01.00,0:00:02.00,S,,0,0,0,," +
              std::u16string(text) + u"\r\nDialogue: Marked=0,0:00:03.00,0:00:04.00,Default,,0,0,0,,after\r\n"};
}

// `text` without the word joiners (U+2060) that SubRip output puts after a "<": they show nothing.
std::string visible(std::string text) {
  for (size_t at = text.find("\u2060"); at != std::string::npos; at = text.find("\u2060", at)) text.erase(at, 3);
  return text;
}

// The document of `source` in `target`, as UTF-16.
std::u16string convert(const Source& source, SubtitleFormat target) {
  const CueList cues = readCues(source.format, source.text);
  return utf8ToUtf16(renderDocument(target, cues, 1920, 1080, 75, SmiStyleSheet{}));
}

// The cue texts of a document, read back by its format's reader, joined by " | ".
std::string shownText(const std::u16string& document, SubtitleFormat target) {
  std::string out;
  for (const SubtitleCue& cue : readCues(target, document)) {
    if (!out.empty()) out += " | ";
    out += visible(test::narrow(cue.text));
  }
  return out;
}

struct SameTextCase {
  Source source;
  std::string shown;  // in every target; lines joined by LF
};

TEST(MarkupTargets, EveryTargetShowsTheSameText) {
  const SameTextCase cases[] = {
      // Ordinary cues.
      {subRip(u"Hello"), "Hello | after"},
      {subRip(u"<i>Hello</i>\r\nWorld"), "Hello\nWorld | after"},
      {subRip(u"<b>Bold</b> and <font color=\"#FF0000\">red</font>"), "Bold and red | after"},
      {subRip(u"Tom & Jerry <3"), "Tom & Jerry <3 | after"},
      {sami(u"안녕<br>정말"), "안녕\n정말 | after"},
      {sami(u"<font color=red>빨강</font> &amp; <b>굵게</b>"), "빨강 & 굵게 | after"},
      {sami(u"<i>a</i><span class=x>b</span><!-- note -->c"), "abc | after"},
      // A "<" that opens no tag is text, whatever the target.
      {subRip(u"<i>if a < b and c > d</i>"), "if a < b and c > d | after"},
      {sami(u"<i>if a < b and c > d</i>"), "if a < b and c > d | after"},
      {subRip(u"<b>x <y <i>z</i></b>"), "x <y z | after"},
      {sami(u"<b>x <y <i>z</i></b>"), "x <y z | after"},
      {sami(u"I <3 you &amp; &lt;3"), "I <3 you & <3 | after"},
      // A line break tag with attributes breaks the line.
      {sami(u"안녕<br clear=all>정말"), "안녕\n정말 | after"},
      {subRip(u"<i>one<br clear=all>two</i>"), "one\ntwo | after"},
      // An unclosed tag ends with its cue.
      {subRip(u"<i>open"), "open | after"},
      {sami(u"<b><font color=blue>open"), "open | after"},
      // A brace that opens no override is text; so is a WebVTT "&lt;".
      {subRip(u"This { \\an2} is not a valid tag"), "This { \\an2} is not a valid tag | after"},
      {webVtt(u"a &lt;tag&gt; b &lt;i&gt;x"), "a <tag> b <i>x | after"},
  };
  for (const SameTextCase& c : cases) {
    for (SubtitleFormat target : kTargets) {
      const std::u16string document = convert(c.source, target);
      EXPECT_EQ(shownText(document, target), c.shown)
          << test::narrow(c.source.text) << "\nto " << test::narrow(extensionFor(target)) << ":\n"
          << test::narrow(document);
    }
  }
}

// What the first cue of `document` (a `format` document) shows, in one form for every target:
// read back and written as SubRip (its tags opened and closed as the writer does), lines joined
// by LF, word joiners left out.
std::string canonical(const std::u16string& document, SubtitleFormat format) {
  const CueList cues = readCues(format, document);
  if (cues.empty()) return "(no cue)";
  const std::string srt = renderDocument(SubtitleFormat::Srt, {cues.front()}, 1920, 1080, 75, SmiStyleSheet{});
  // "1", the timing line, then the text up to the blank line.
  const size_t start = srt.find("\r\n", srt.find("-->")) + 2;
  std::string text = srt.substr(start, srt.find("\r\n\r\n", start) - start);
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return visible(text);
}

struct SameStyleCase {
  Source source;
  std::string shown;  // the first cue as SubRip markup in canonical form (see canonical)
};

// Every column compares every style: the colours here are named colours, which WebVTT carries
// as classes of the same name, and its strike-out is the class "strike".
TEST(MarkupTargets, EveryTargetShowsTheSameStylePerCharacter) {
  const SameStyleCase cases[] = {
      {subRip(u"<i>Hello</i>\r\nWorld"), "<i>Hello</i>\nWorld"},
      {subRip(u"<b>Bold</b> and <font color=\"#FF0000\">red</font>"),
       "<b>Bold</b> and <font color=\"#FF0000\">red</font>"},
      {subRip(u"<u>under</u> <s>out</s> <b><i>both</i></b>"), "<u>under</u> <s>out</s> <b><i>both</i></b>"},
      {subRip(u"<font color=\"#00FF00\">green <b>bold</b></font> plain"),
       "<font color=\"#00FF00\">green <b>bold</b></font> plain"},
      {subRip(u"<i>if a < b and c > d</i>"), "<i>if a < b and c > d</i>"},
      {subRip(u"<b>x <y <i>z</i></b>"), "<b>x <y <i>z</i></b>"},
      {subRip(u"<i>open"), "<i>open</i>"},
      {subRip(u"<i>one<br clear=all>two</i>"), "<i>one\ntwo</i>"},
      {subRip(u"This { \\an2} is not a valid tag"), "This { \\an2} is not a valid tag"},
      {subRip(u"<i>a {b}</i> c"), "<i>a {b}</i> c"},
      {sami(u"<font color=red>빨강</font> &amp; <b>굵게</b>"), "<font color=\"#FF0000\">빨강</font> & <b>굵게</b>"},
      {sami(u"안녕<br clear=all>정말"), "안녕\n정말"},
      {sami(u"<b><font color=blue>open"), "<font color=\"#0000FF\"><b>open</b></font>"},
      {sami(u"<i>a</i><span class=x>b</span><!-- note -->c"), "<i>a</i>bc"},
      {sami(u"<s>gone</s> <u>under</u>"), "<s>gone</s> <u>under</u>"},
      {webVtt(u"<i>it</i> <c.yellow>yellow</c> <b>b</b>"), "<i>it</i> <font color=\"#FFFF00\">yellow</font> <b>b</b>"},
      {webVtt(u"a &lt;tag&gt; b &lt;i&gt;x&lt;/i&gt;"), "a <tag> b <i>x</i>"},
      {ssa(u"-16776961", u"negative red"), "<font color=\"#FF0000\">negative red</font>"},
      {ssa(u"4294901760", u"{\\i1}large{\\i0} blue"), "<font color=\"#0000FF\"><i>large</i> blue</font>"},
      {ssa(u"16777215", u"brace \\{ \\an8} shown"), "brace { \\an8} shown"},
  };
  for (const SameStyleCase& c : cases) {
    for (SubtitleFormat target : kTargets) {
      const std::u16string document = convert(c.source, target);
      const std::string shown = canonical(document, target);
      EXPECT_EQ(shown, c.shown) << test::narrow(c.source.text) << "\nto " << test::narrow(extensionFor(target)) << ":\n"
                                << test::narrow(document);
      const std::string all = shownText(document, target);
      EXPECT_TRUE(all.ends_with(" | after")) << all;
    }
  }
}

// "<y " is text, so the italic after it is a tag in every target.
TEST(MarkupTargets, RegressionTextLessThanSwallowedTheNextTag) {
  for (const Source& source : {subRip(u"<b>x <y <i>z</i></b>"), sami(u"<b>x <y <i>z</i></b>")}) {
    EXPECT_NE(convert(source, SubtitleFormat::Ass).find(u"{\\i1}z"), std::u16string::npos);
    EXPECT_NE(convert(source, SubtitleFormat::Vtt).find(u"<i>z</i>"), std::u16string::npos);
    EXPECT_NE(convert(source, SubtitleFormat::Srt).find(u"<i>z</i>"), std::u16string::npos);
  }
  EXPECT_NE(convert(subRip(u"<b>x <y <i>z</i></b>"), SubtitleFormat::Smi).find(u"<i>z</i>"), std::u16string::npos);
}

// A SAMI line break with attributes ended the line in ASS but joined the words in SubRip.
TEST(MarkupTargets, RegressionBreakWithAttributesJoinedWordsInSubRip) {
  const std::u16string document = convert(sami(u"안녕<br clear=all>정말"), SubtitleFormat::Srt);
  EXPECT_NE(document.find(u"안녕\r\n정말\r\n"), std::u16string::npos) << test::narrow(document);
}

// A SubRip cue's unclosed italic is closed in its own SAMI paragraph, not in the next one.
TEST(MarkupTargets, RegressionUnclosedSubRipTagStyledEveryLaterSamiParagraph) {
  const std::u16string document = convert(subRip(u"<i>open"), SubtitleFormat::Smi);
  EXPECT_NE(document.find(u"<i>open</i>\r\n"), std::u16string::npos) << test::narrow(document);
  // A closing tag that closes nothing is left out.
  const std::u16string stray = convert(subRip(u"<i>a</i></i></b>b"), SubtitleFormat::Smi);
  EXPECT_NE(stray.find(u"<i>a</i>b\r\n"), std::u16string::npos) << test::narrow(stray);
}

// A brace that opens no override in the source hid the text up to the next "}" in ASS output.
TEST(MarkupTargets, RegressionBraceTextHiddenInAss) {
  const std::u16string document = convert(subRip(u"This { \\an2} is not a valid tag"), SubtitleFormat::Ass);
  EXPECT_NE(document.find(u",This \\{ \\an2} is not a valid tag\r\n"), std::u16string::npos) << test::narrow(document);
  // An override block of the source stays one.
  const std::u16string top = convert(subRip(u"{\\an8}<i>top</i>"), SubtitleFormat::Ass);
  EXPECT_NE(top.find(u"{\\an8}"), std::u16string::npos) << test::narrow(top);
}

// WebVTT "&lt;tag&gt;" became "<tag>" in SubRip output, a tag that SubRip players drop.
TEST(MarkupTargets, RegressionWebVttTagTextDroppedBySubRipPlayers) {
  const std::u16string document = convert(webVtt(u"a &lt;tag&gt; b"), SubtitleFormat::Srt);
  EXPECT_NE(document.find(u"\r\na <\u2060tag> b\r\n"), std::u16string::npos) << test::narrow(document);
}

// An SSA style colour with its alpha byte set (negative, or past 2^31) left its cues plain.
TEST(MarkupTargets, RegressionNegativeSsaColourLost) {
  const std::u16string document = convert(ssa(u"-16776961", u"red"), SubtitleFormat::Srt);
  EXPECT_NE(document.find(u"<font color=\"#FF0000\">red</font>"), std::u16string::npos) << test::narrow(document);
}

}  // namespace
}  // namespace tav
