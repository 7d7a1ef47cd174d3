// One cue's markup shows the same words in every target: each output, read back by the
// reader of its own format, holds the same cue texts.
#include <gtest/gtest.h>

#include <string>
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
    out += test::narrow(cue.text);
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

}  // namespace
}  // namespace tav
