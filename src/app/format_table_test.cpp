#include "app/format_table.h"

#include <gtest/gtest.h>

#include <string>

#include "text/strings.h"

namespace tav {
namespace {

// ".sami" is SAMI and ".ssa" is read by the ASS reader.
TEST(FormatTable, SamiAndSsaExtensionsAreRead) {
  const std::u16string sami = u"<SYNC Start=1000><P Class=KRCC>A<SYNC Start=2000><P Class=KRCC>&nbsp;";
  const std::u16string ssa =
      u"[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
      u"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Hello\n";
  EXPECT_EQ(readCues(*formatOfExtension(u".SAMI"), sami).size(), 1u);
  ASSERT_EQ(readCues(*formatOfExtension(u".ssa"), ssa).size(), 1u);
  EXPECT_EQ(readCues(*formatOfExtension(u".SSA"), ssa)[0].text, u"Hello");
}

// A reader's list is reserved for its blocks, or grows to the size its cues so far project,
// rather than by doubling, which moves a long list at half its final length and holds it twice
// meanwhile; and a projection never reserves more than twice the document's bytes.
TEST(FormatTable, LongListIsNotGrownByDoubling) {
  // 17,000 cues: doubling ends at 32,768 places, 1.9 times the list.
  const int count = 17000;
  std::u16string srt, sami = u"<SAMI><BODY>\n", vtt = u"WEBVTT\n\n";
  std::u16string ass = u"[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
  for (int i = 0; i < count; ++i) {
    const int h = i / 3600, m = i / 60 % 60, s = i % 60;
    const auto two = [](int v) { return std::u16string{char16_t(u'0' + v / 10), char16_t(u'0' + v % 10)}; };
    const std::u16string at = two(h) + u":" + two(m) + u":" + two(s);
    srt += u"1\n" + at + u",000 --> " + at + u",500\nLine\n\n";
    vtt += at + u".000 --> " + at + u".500\nLine\n\n";
    ass += u"Dialogue: 0," + at.substr(1) + u".00," + at.substr(1) + u".50,Default,,0,0,0,,Line\n";
    sami += u"<SYNC Start=" + toDecimal(int64_t(i) * 1000) + u"><P Class=KRCC>Line\n";
  }
  const struct {
    const char16_t* extension;
    const std::u16string& text;
  } cases[] = {{u".srt", srt}, {u".smi", sami}, {u".vtt", vtt}, {u".ass", ass}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.extension, c.extension + 4));
    const CueList cues = readCues(*formatOfExtension(c.extension), c.text);
    ASSERT_EQ(cues.size(), size_t(count));
    EXPECT_LE(cues.capacity(), cues.size() * 3 / 2);
  }
  // A dense start projects many cues; the huge last one leaves room for none of them.
  std::u16string dense = sami.substr(0, 4000) + u"<SYNC Start=99999999><P Class=KRCC>" + std::u16string(1 << 20, u'x');
  const CueList few = readCues(SubtitleFormat::Smi, dense);
  EXPECT_LE(few.capacity() * sizeof(SubtitleCue), 2 * dense.size() * sizeof(char16_t));
}

}  // namespace
}  // namespace tav
