// Where a cue stands on screen reaches every target that can show it: each output, read back
// by the reader of its own format, places the cue where the source did (SAMI, which has no
// standard position, shows it at the bottom centre), with the same words.
#include <gtest/gtest.h>

#include <string>

#include "app/conversion.h"
#include "app/format_table.h"
#include "platform/utf8.h"
#include "test_support/strings.h"

namespace tav {
namespace {

constexpr SubtitleFormat kTargets[] = {SubtitleFormat::Srt, SubtitleFormat::Smi, SubtitleFormat::Ass,
                                       SubtitleFormat::Vtt};

struct Source {
  SubtitleFormat format;
  std::u16string text;
};

// A SubRip file of one cue with `text` and a plain one after it.
Source subRip(std::u16string_view text) {
  return {SubtitleFormat::Srt, u"1\r\n00:00:01,000 --> 00:00:02,000\r\n" + std::u16string(text) +
                                   u"\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nafter\r\n"};
}

// An ASS script whose "Sign" style has `signAlignment`, with one event of `text` in `style`
// and a plain Default one after it.
Source ass(std::u16string_view style, std::u16string_view text, std::u16string_view signAlignment = u"8") {
  return {SubtitleFormat::Ass,
          u"[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
          u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
          u"Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
          u"Alignment, MarginL, MarginR, MarginV, Encoding\n"
          u"Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,"
          u"10,1\n"
          u"Style: Sign,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0," +
              std::u16string(signAlignment) +
              u",10,10,10,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
              u"Effect, Text\nDialogue: 0,0:00:01.00,0:00:02.00," +
              std::u16string(style) + u",,0,0,0,," + std::u16string(text) +
              u"\nDialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,after\n"};
}

// A WebVTT file of one cue with `settings` after its times and a plain one after it.
Source vtt(std::u16string_view settings, std::u16string_view text = u"x") {
  return {SubtitleFormat::Vtt, u"WEBVTT\n\n00:00:01.000 --> 00:00:02.000" + std::u16string(settings) + u"\n" +
                                   std::u16string(text) + u"\n\n00:00:03.000 --> 00:00:04.000\nafter\n"};
}

Source sami(std::u16string_view markup) {
  return {SubtitleFormat::Smi, u"<SAMI><BODY>\r\n<SYNC Start=1000><P Class=KRCC>" + std::u16string(markup) +
                                   u"\r\n<SYNC Start=2000><P Class=KRCC>&nbsp;\r\n<SYNC Start=3000><P "
                                   u"Class=KRCC>after\r\n<SYNC Start=4000><P Class=KRCC>&nbsp;\r\n</BODY></SAMI>\r\n"};
}

std::u16string convert(const Source& source, SubtitleFormat target) {
  return utf8ToUtf16(renderDocument(target, readCues(source.format, source.text), 1920, 1080, 75, SmiStyleSheet{}));
}

size_t count(std::u16string_view text, std::u16string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::u16string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct PositionCase {
  Source source;
  int alignment;     // the keypad position it must show at, where the target can show one
  const char* text;  // the first cue's words
};

TEST(PositionTargets, EveryTargetPlacesTheCueWhereTheSourceDid) {
  const PositionCase cases[] = {
      // No position: the bottom centre, and no position written (the outputs stay as they were).
      {subRip(u"Hello"), 2, "Hello"},
      {ass(u"Default", u"Hello"), 2, "Hello"},
      {vtt(u""), 2, "x"},
      {vtt(u" line:-1 align:center"), 2, "x"},
      {sami(u"<font color=red>빨강</font>"), 2, "빨강"},
      // SubRip: "{\anN}" at the cue's start, before or inside its style tags.
      {subRip(u"{\\an8}Top"), 8, "Top"},
      {subRip(u"<i>{\\an7}Top left</i>"), 7, "Top left"},
      {subRip(u"{\\an3}<font color=\"#ffff00\">Right</font>"), 3, "Right"},
      {subRip(u"{\\a6}Legacy top"), 8, "Legacy top"},
      // ASS: the event's own tag wins over its style; the style's alignment holds otherwise.
      {ass(u"Sign", u"Sign"), 8, "Sign"},
      {ass(u"Sign", u"Sign", u"4"), 4, "Sign"},
      {ass(u"Default", u"{\\an9}Own"), 9, "Own"},
      {ass(u"Sign", u"{\\an2}Own"), 2, "Own"},
      {ass(u"Default", u"{\\i1\\an5}Middle"), 5, "Middle"},
      {ass(u"Default", u"{\\a10}Legacy middle"), 5, "Legacy middle"},
      // WebVTT cue settings.
      {vtt(u" line:0"), 8, "x"},
      {vtt(u" line:10% align:start"), 7, "x"},
      {vtt(u" line:50%,center position:90%"), 6, "x"},
      {vtt(u" align:right"), 3, "x"},
  };
  for (const PositionCase& c : cases) {
    for (SubtitleFormat target : kTargets) {
      const std::u16string document = convert(c.source, target);
      const CueList back = readCues(target, document);
      const std::string context =
          test::narrow(c.source.text) + "\nto " + test::narrow(extensionFor(target)) + ":\n" + test::narrow(document);
      ASSERT_EQ(back.size(), 2u) << context;
      EXPECT_EQ(test::narrow(back[0].text), c.text) << context;
      EXPECT_EQ(shownAlignment(back[1]), 2) << context;
      const int shown = target == SubtitleFormat::Smi ? 2 : c.alignment;
      EXPECT_EQ(shownAlignment(back[0]), shown) << context;
      // Written once at most, and never where the position is the bottom centre.
      EXPECT_LE(count(document, u"\\an"), shown == 2 ? 0u : 1u) << context;
      if (target == SubtitleFormat::Vtt) {
        EXPECT_EQ(count(document, u"line:") + count(document, u"align:") > 0, shown != 2) << context;
      }
    }
  }
}

}  // namespace
}  // namespace tav
