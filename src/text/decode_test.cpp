#include "text/decode.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

std::string bytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

TEST(Decode, ByteOrderMarksAndFallbacks) {
  const struct {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"", u""},
      {"\xEF\xBB\xBFHi", u"Hi"},
      {"\xEF\xBB\xBF", u""},
      {"\xFF\xFE", u""},
      {bytes({0xFF, 0xFE, 0x41, 0x00}), u"A"},
      {bytes({0xFE, 0xFF, 0x00, 0x41}), u"A"},
      {bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00, 0x43}), u"AB"},  // a last odd byte is dropped
      {bytes({0xFF, 0xFE, 0x00, 0xD8}), std::u16string(1, char16_t(0xD800))},  // copied as is
      {"plain", u"plain"},
      {"\xEA\xB0\x80", u"\uAC00"},               // UTF-8 without a mark
      {bytes({0xB0, 0xA1}), u"\uAC00"},          // code page 949
      {bytes({0x41, 0x00, 0x42, 0x00}), std::u16string(u"A\0B\0", 4)},  // UTF-16 without a mark
      {"\xEF\xBB", u"\u7664"},                   // an incomplete mark is no mark: 949
  };
  for (const auto& c : cases) EXPECT_EQ(decodeText(c.in), c.out) << c.in.size();
}

TEST(Decode, Cp949InvalidBytesBecomeReplacementAndDecodingGoesOn) {
  // 0xFF is no lead byte in 949; a lead byte at the very end has no trail.
  const std::u16string text = decodeText(bytes({0xB0, 0xA1, 0xFF, 0x41, 0xB0}));
#ifdef _WIN32
  // Windows replaces with its own characters (U+F8F7 for 0xFF, "?" for a lone lead byte).
  ASSERT_EQ(text.size(), 4u);
  EXPECT_EQ(text[0], u'\uAC00');
  EXPECT_EQ(text[2], u'A');
#else
  EXPECT_EQ(text, u"\uAC00\uFFFDA\uFFFD");
#endif
}

// glibc's converter reports A2 E8 as invalid only after consuming it, which once made the
// decoder step past the end of the input (found by fuzzing). Code page 949 maps the pair.
TEST(Decode, Cp949PairUnknownToGlibcDecodesWithoutLosingItsNeighbours) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: glibc's converter; Windows decodes with its own table";
#endif
  EXPECT_EQ(decodeText(bytes({0xA2, 0xE8})), u"\u327E");
  // Between two Latin letters and alone, the pair would read as Western: decode as 949 here.
  EXPECT_EQ(decodeWithCodePage(bytes({0x41, 0xA2, 0xE8, 0x42}), 949), u"A\u327EB");
  EXPECT_EQ(decodeText(bytes({0xA2, 0xE8, 0xB0, 0xA1})), u"\u327E\uAC00");
  EXPECT_EQ(decodeWithCodePage(bytes({0xB0, 0x20, 0xFE, 0xFF, 0xFF}), 949), u"\uFFFD \uFFFD\uFFFD\uFFFD");
}

// "84°F" once read as the Hangul syllable U+CE9F: Western text is decoded as Windows-1252,
// and Korean text stays code page 949 even with broken bytes.
TEST(Decode, WesternTextIsNotReadAsKorean) {
  EXPECT_EQ(decodeText("It is 84\xB0" "F outside"), u"It is 84\u00B0F outside");
  EXPECT_EQ(decodeText("\x93" "Caf\xE9\x94, he said\x85"), u"\u201CCaf\u00E9\u201D, he said\u2026");
  // 가나다 (B0A1 B3AA B4D9), a lone lead byte before a space and a stray 0xFF.
  EXPECT_EQ(decodeText(bytes({0xB0, 0xA1, 0xB3, 0xAA, 0xB4, 0xD9, 0xC7, 0x20, 0xFF})).substr(0, 3), u"\uAC00\uB098\uB2E4");
}

TEST(Decode, LooksLikeUtf8IsStructural) {
  EXPECT_TRUE(looksLikeUtf8(""));
  EXPECT_TRUE(looksLikeUtf8("\xC0\x80"));
  EXPECT_TRUE(looksLikeUtf8("\xF7\xBF\xBF\xBF"));
  EXPECT_FALSE(looksLikeUtf8("\xE2\x82"));
  EXPECT_FALSE(looksLikeUtf8("\x80"));
  EXPECT_FALSE(looksLikeUtf8("\xF8\x80\x80\x80\x80"));
  EXPECT_FALSE(looksLikeUtf8("\xC3\x41"));
}

}  // namespace
}  // namespace tav
