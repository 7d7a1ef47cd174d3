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
