#include "app/conversion.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

constexpr char16_t kBilingual[] =
    u"<SAMI><BODY>\r\n"
    u"<SYNC Start=1000><P Class=KRCC>안녕하세요 여러분\r\n<P Class=ENCC>Hello everyone\r\n"
    u"<SYNC Start=3000><P Class=KRCC>반갑습니다\r\n<P Class=ENCC>Nice to meet you\r\n"
    u"</BODY></SAMI>\r\n";

TEST(ConvertText, OneDocumentPerLanguageInByteOrder) {
  const Conversion c = convertText(kBilingual, u".smi", TargetFormat::Srt, {});
  ASSERT_EQ(c.failure, nullptr);
  ASSERT_EQ(c.documents.size(), 2u);
  EXPECT_EQ(c.documents[0].language, "en");
  EXPECT_EQ(c.documents[0].text, u"1\r\n00:00:01,000 --> 00:00:02,999\r\nHello everyone\r\n\r\n"
                                 u"2\r\n00:00:03,000 --> 00:00:05,000\r\nNice to meet you\r\n\r\n");
  EXPECT_EQ(c.documents[1].language, "ko");
}

TEST(ConvertText, SameFormatGivesTheTextWithoutLanguageSegment) {
  const Conversion c = convertText(kBilingual, u".smi", TargetFormat::Smi, {});
  ASSERT_EQ(c.failure, nullptr);
  ASSERT_EQ(c.documents.size(), 1u);
  EXPECT_EQ(c.documents[0].language, "");
  EXPECT_EQ(c.documents[0].text, kBilingual);
}

TEST(ConvertText, FrameSizesTheAssDocument) {
  const Conversion c = convertText(u"1\n00:00:01,000 --> 00:00:02,000\nHi\n", u".srt", TargetFormat::Ass, {1280, 720});
  ASSERT_EQ(c.failure, nullptr);
  ASSERT_EQ(c.documents.size(), 1u);
  EXPECT_NE(c.documents[0].text.find(u"PlayResX: 1280\r\nPlayResY: 720"), std::u16string::npos);
  EXPECT_NE(c.documents[0].text.find(u",50,"), std::u16string::npos);  // font size for 720 lines
}

TEST(ConvertText, Failures) {
  const struct {
    const char16_t* text;
    const char16_t* extension;
    TargetFormat target;
    const char16_t* failure;
  } cases[] = {
      {u"no cues", u".srt", TargetFormat::Smi, messages::kNoCues},
      {u"no cues", u".srt", TargetFormat::Srt, messages::kNoCues},
      {u"1\n00:00:01,000 --> 00:00:02,000\nSync by someone\n", u".srt", TargetFormat::Ass, messages::kOnlyCredits},
      {u"1\n00:00:01,000 --> 00:00:02,000\nSync by someone\n", u".srt", TargetFormat::Srt, messages::kOnlyCredits},
  };
  for (const auto& c : cases) {
    const Conversion result = convertText(c.text, c.extension, c.target, {});
    EXPECT_EQ(result.failure, c.failure) << int(c.target);
    EXPECT_TRUE(result.documents.empty());
  }
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

TEST(ConvertText, WebVttOutputAndInput) {
  const Conversion out = convertText(kBilingual, u".smi", TargetFormat::Vtt, {});
  ASSERT_EQ(out.failure, nullptr);
  ASSERT_EQ(out.documents.size(), 2u);
  EXPECT_EQ(out.documents[0].language, "en");
  EXPECT_EQ(out.documents[0].text,
            u"WEBVTT\n\n00:00:01.000 --> 00:00:02.999\nHello everyone\n\n"
            u"00:00:03.000 --> 00:00:05.000\nNice to meet you\n");
  EXPECT_EQ(extensionFor(TargetFormat::Vtt), u".vtt");

  const std::u16string vtt =
      u"WEBVTT\n\nNOTE made by hand\n\n1\n00:01.000 --> 00:02.000\nSubtitles by Kim\n\n"
      u"2\n00:03.000 --> 00:04.000 line:0\n<i>Hello</i> &amp; bye\n";
  const Conversion srt = convertText(vtt, u".vtt", TargetFormat::Srt, {});
  ASSERT_EQ(srt.failure, nullptr);
  ASSERT_EQ(srt.documents.size(), 1u);
  EXPECT_EQ(srt.documents[0].text, u"1\r\n00:00:03,000 --> 00:00:04,000\r\nHello & bye\r\n\r\n");
  // Into its own format: the credit cue goes with its number; the rest stays as written.
  const Conversion same = convertText(vtt, u".vtt", TargetFormat::Vtt, {});
  ASSERT_EQ(same.failure, nullptr);
  ASSERT_EQ(same.documents.size(), 1u);
  EXPECT_EQ(same.documents[0].language, "");
  EXPECT_EQ(same.documents[0].text,
            u"WEBVTT\n\nNOTE made by hand\n\n2\n00:03.000 --> 00:04.000 line:0\n"
            u"<i>Hello</i> &amp; bye\n");
  EXPECT_EQ(convertText(u"WEBVTT\n\n00:01.000 --> 00:02.000\nSync by Hong\n", u".vtt", TargetFormat::Vtt, {}).failure,
            messages::kOnlyCredits);
  EXPECT_EQ(convertText(u"no header\n", u".vtt", TargetFormat::Vtt, {}).failure, messages::kNoCues);
}

TEST(ConvertText, DualAddsOneDocumentWithBothLanguages) {
  const Conversion srt = convertText(kBilingual, u".smi", TargetFormat::Srt, {}, true);
  ASSERT_EQ(srt.failure, nullptr);
  ASSERT_EQ(srt.documents.size(), 3u);
  EXPECT_EQ(srt.documents[2].language, "ko.dual");
  EXPECT_EQ(srt.documents[2].text,
            u"1\r\n00:00:01,000 --> 00:00:02,999\r\n안녕하세요 여러분\n<i>Hello everyone</i>\r\n\r\n"
            u"2\r\n00:00:03,000 --> 00:00:05,000\r\n반갑습니다\n<i>Nice to meet you</i>\r\n\r\n");
  const Conversion ass = convertText(kBilingual, u".smi", TargetFormat::Ass, {}, true);
  ASSERT_EQ(ass.documents.size(), 3u);
  EXPECT_NE(ass.documents[2].text.find(u"Dialogue: 0,0:00:01.00,0:00:03.00,Default,,,,,,안녕하세요 여러분\r\n"
                                       u"Dialogue: 0,0:00:01.00,0:00:03.00,Top,,,,,,Hello everyone\r\n"),
            std::u16string::npos);
  const Conversion vtt = convertText(kBilingual, u".smi", TargetFormat::Vtt, {}, true);
  ASSERT_EQ(vtt.documents.size(), 3u);
  EXPECT_EQ(vtt.documents[2].text,
            u"WEBVTT\n\n00:00:01.000 --> 00:00:02.999\n안녕하세요 여러분\n<i>Hello everyone</i>\n\n"
            u"00:00:03.000 --> 00:00:05.000\n반갑습니다\n<i>Nice to meet you</i>\n");
  // Into its own format: the cleaned copy, then the dual document.
  const Conversion smi = convertText(kBilingual, u".smi", TargetFormat::Smi, {}, true);
  ASSERT_EQ(smi.documents.size(), 2u);
  EXPECT_EQ(smi.documents[0].text, kBilingual);
  EXPECT_NE(smi.documents[1].text.find(u"<SYNC Start=1000><P Class=KRCC>안녕하세요 여러분<br><i>Hello everyone</i>"),
            std::u16string::npos);
  // One language: nothing more.
  EXPECT_EQ(
      convertText(u"1\n00:00:01,000 --> 00:00:02,000\nHi there, how are you\n", u".srt", TargetFormat::Srt, {}, true)
          .documents.size(),
      1u);
}

TEST(ConvertText, DualLanguagesKoreanFirstElseInOrder) {
  size_t first = 9, second = 9;
  EXPECT_TRUE(chooseDualLanguages({"en", "ko"}, first, second));
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 0u);
  EXPECT_TRUE(chooseDualLanguages({"und", "ja", "en", "ko"}, first, second));
  EXPECT_EQ(first, 3u);
  EXPECT_EQ(second, 1u);
  EXPECT_TRUE(chooseDualLanguages({"und", "en", "ja"}, first, second));
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);
  EXPECT_FALSE(chooseDualLanguages({"ko", "und"}, first, second));
  EXPECT_FALSE(chooseDualLanguages({}, first, second));
  EXPECT_EQ(dualSegment("ko"), "ko.dual");
  EXPECT_EQ(dualSegment("und"), "dual");
}

}  // namespace
}  // namespace tav
