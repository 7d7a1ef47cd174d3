#include "encoding/decode.h"

#include <gtest/gtest.h>

#include "platform/utf8.h"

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
      {bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00, 0x43}), u"AB"},              // a last odd byte is dropped
      {bytes({0xFF, 0xFE, 0x00, 0xD8}), std::u16string(1, char16_t(0xD800))},  // copied as is
      {"plain", u"plain"},
      {"\xEA\xB0\x80", u"\uAC00"},                           // UTF-8 without a mark
      {bytes({0xB0, 0xA1}), u"\uAC00"},                      // code page 949
      {bytes({0x41, 0x00, 0x42, 0x00}), u"A\uFFFDB\uFFFD"},  // UTF-16 without a mark: NUL is no text
      {"\xEF\xBB", u"\u00EF\u00BB"},                         // an incomplete mark is no mark
  };
  for (const auto& c : cases) EXPECT_EQ(decodeText(c.in), c.out) << c.in.size();
}

TEST(Decode, Cp949InvalidBytesBecomeReplacementAndDecodingGoesOn) {
  // 0xFF is no lead byte in 949; a lead byte at the very end has no trail.
  EXPECT_EQ(decodeWithCodePage(bytes({0xB0, 0xA1, 0xFF, 0x41, 0xB0}), 949), u"\uAC00\uFFFDA\uFFFD");
}

// glibc's converter reports A2 E8 as invalid only after consuming it, which once made the
// decoder step past the end of the input (found by fuzzing). Code page 949 maps the pair.
TEST(Decode, Cp949PairUnknownToGlibcDecodesWithoutLosingItsNeighbours) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: glibc's converter; Windows decodes with its own table";
#endif
  EXPECT_EQ(decodeWithCodePage(bytes({0xA2, 0xE8}), 949), u"\u327E");
  // Between two Latin letters and alone, the pair would read as Western: decode as 949 here.
  EXPECT_EQ(decodeWithCodePage(bytes({0x41, 0xA2, 0xE8, 0x42}), 949), u"A\u327EB");
  EXPECT_EQ(decodeWithCodePage(bytes({0xA2, 0xE8, 0xB0, 0xA1}), 949), u"\u327E\uAC00");
  EXPECT_EQ(decodeWithCodePage(bytes({0xB0, 0x20, 0xFE, 0xFF, 0xFF}), 949), u"\uFFFD \uFFFD\uFFFD\uFFFD");
}

// "84°F" once read as the Hangul syllable U+CE9F: Western text is decoded as Windows-1252,
// and Korean text stays code page 949 even with broken bytes.
TEST(Decode, WesternTextIsNotReadAsKorean) {
  EXPECT_EQ(decodeText("It is 84\xB0"
                       "F outside"),
            u"It is 84\u00B0F outside");
  EXPECT_EQ(decodeText("\x93"
                       "Caf\xE9\x94, he said\x85"),
            u"\u201CCaf\u00E9\u201D, he said\u2026");
  // 가나다 (B0A1 B3AA B4D9) three times, a lone lead byte before a space and a stray 0xFF.
  std::string korean;
  for (int i = 0; i < 3; ++i) korean += "\xB0\xA1\xB3\xAA\xB4\xD9 ";
  EXPECT_EQ(decodeText(korean + "\xC7 \xFF"), u"가나다 가나다 가나다 \uFFFD \uFFFD");
}

TEST(Decode, Utf32ByteOrderMarks) {
  const struct {
    std::string in;
    std::u16string out;
  } cases[] = {
      {bytes({0xFF, 0xFE, 0x00, 0x00}), u""},
      {bytes({0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00, 0xAC, 0x00, 0x00}), u"A\uAC00"},
      {bytes({0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41, 0x00, 0x01, 0xF6, 0x00}), u"A\U0001F600"},
      {bytes({0xFF, 0xFE, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00, 0x42, 0x00, 0x00, 0x00, 0x43}), u"\uFFFDB"},
      // FF FE followed by a single zero byte is UTF-16 with a dropped odd byte.
      {bytes({0xFF, 0xFE, 0x00}), u""},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeText(c.in), c.out) << c.in.size();
}

// Russian, Greek, Chinese and the rest were once decoded as code page 949 (and named Korean),
// Czech as Windows-1252: every legacy charset is now identified and decoded as itself.
TEST(Decode, LegacyTextOnceReadAsKoreanDecodesInItsOwnCharset) {
  const struct {
    const char* name;
    std::string in;
    std::u16string out;
  } cases[] = {
      {"Russian, Windows-1251",
       "\xCF\xF0\xE8\xE2\xE5\xF2, \xEA\xE0\xEA \xE4\xE5\xEB\xE0? \xDF \xF1\xE5\xE3\xEE\xE4\xED\xFF "
       "\xF5\xEE\xE4\xE8\xEB \xE2 \xEC\xE0\xE3\xE0\xE7\xE8\xED \xE8 \xEA\xF3\xEF\xE8\xEB "
       "\xF5\xEB\xE5\xE1\xE0.\n\xCE\xED \xF1\xEA\xE0\xE7\xE0\xEB, \xF7\xF2\xEE \xEF\xF0\xE8\xE4\xB8\xF2 "
       "\xE7\xE0\xE2\xF2\xF0\xE0 \xE2\xE5\xF7\xE5\xF0\xEE\xEC.",
       u"Привет, как дела? Я сегодня ходил в магазин и купил хлеба.\nОн сказал, что придёт завтра вечером."},
      {"Russian, KOI8-R",
       "\xF0\xD2\xC9\xD7\xC5\xD4, \xCB\xC1\xCB \xC4\xC5\xCC\xC1? \xF1 \xD3\xC5\xC7\xCF\xC4\xCE\xD1 "
       "\xC8\xCF\xC4\xC9\xCC \xD7 \xCD\xC1\xC7\xC1\xDA\xC9\xCE \xC9 \xCB\xD5\xD0\xC9\xCC "
       "\xC8\xCC\xC5\xC2\xC1.\n\xEF\xCE \xD3\xCB\xC1\xDA\xC1\xCC, \xDE\xD4\xCF \xD0\xD2\xC9\xC4\xA3\xD4 "
       "\xDA\xC1\xD7\xD4\xD2\xC1 \xD7\xC5\xDE\xC5\xD2\xCF\xCD.",
       u"Привет, как дела? Я сегодня ходил в магазин и купил хлеба.\nОн сказал, что придёт завтра вечером."},
      {"Greek, Windows-1253",
       "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1, \xF4\xE9 \xEA\xDC\xED\xE5\xE9\xF2; \xD3\xDE\xEC\xE5\xF1\xE1 \xF0\xDE\xE3\xE1 "
       "\xF3\xF4\xE7\xED \xE1\xE3\xEF\xF1\xDC \xEA\xE1\xE9 \xE1\xE3\xFC\xF1\xE1\xF3\xE1 "
       "\xF8\xF9\xEC\xDF.\n\xC5\xDF\xF0\xE5 \xFC\xF4\xE9 \xE8\xE1 \xDD\xF1\xE8\xE5\xE9 \xE1\xFD\xF1\xE9\xEF \xF4\xEF "
       "\xE2\xF1\xDC\xE4\xF5.",
       u"Καλημέρα, τι κάνεις; Σήμερα πήγα στην αγορά και αγόρασα ψωμί.\nΕίπε ότι θα έρθει αύριο το βράδυ."},
      {"Hebrew, Windows-1255",
       "\xF9\xEC\xE5\xED, \xEE\xE4 \xF9\xEC\xE5\xEE\xEA? \xE4\xE9\xE5\xED \xE4\xEC\xEB\xFA\xE9 \xEC\xF9\xE5\xF7 "
       "\xE5\xF7\xF0\xE9\xFA\xE9 \xEC\xE7\xED.\n\xE4\xE5\xE0 \xE0\xEE\xF8 \xF9\xE4\xE5\xE0 \xE9\xE1\xE5\xE0 "
       "\xEE\xE7\xF8 \xE1\xF2\xF8\xE1.",
       u"שלום, מה שלומך? היום הלכתי לשוק וקניתי לחם.\nהוא אמר שהוא יבוא מחר בערב."},
      {"Arabic, Windows-1256",
       "\xE3\xD1\xCD\xC8\xC7\xA1 \xDF\xED\xDD \xCD\xC7\xE1\xDF\xBF \xD0\xE5\xC8\xCA \xC7\xE1\xED\xE6\xE3 \xC5\xE1\xEC "
       "\xC7\xE1\xD3\xE6\xDE \xE6\xC7\xD4\xCA\xD1\xED\xCA \xC7\xE1\xCE\xC8\xD2.\n\xDE\xC7\xE1 \xC5\xE4\xE5 "
       "\xD3\xED\xC3\xCA\xED \xDB\xCF\xC7 \xDD\xED \xC7\xE1\xE3\xD3\xC7\xC1.",
       u"مرحبا، كيف حالك؟ ذهبت اليوم إلى السوق واشتريت الخبز.\nقال إنه سيأتي غدا في المساء."},
      {"Thai, TIS-620",
       "\xCA\xC7\xD1\xCA\xB4\xD5\xA4\xC3\xD1\xBA \xA4\xD8\xB3\xCA\xBA\xD2\xC2\xB4\xD5\xE4\xCB\xC1 "
       "\xC7\xD1\xB9\xB9\xD5\xE9\xBC\xC1\xE4\xBB\xB5\xC5\xD2\xB4\xE1\xC5\xD0\xAB\xD7\xE9\xCD\xA2\xB9\xC1\xBB\xD1\xA7\n"
       "\xE0\xA2\xD2\xBA\xCD\xA1\xC7\xE8\xD2\xA8\xD0\xC1\xD2\xBE\xC3\xD8\xE8\xA7\xB9\xD5\xE9\xB5\xCD\xB9\xE0\xC2\xE7"
       "\xB9",
       u"สวัสดีครับ คุณสบายดีไหม วันนี้ผมไปตลาดและซื้อขนมปัง\nเขาบอกว่าจะมาพรุ่งนี้ตอนเย็น"},
      {"Chinese, GB18030",
       "\xC4\xE3\xBA\xC3\xA3\xAC\xC4\xE3\xBD\xF1\xCC\xEC\xD4\xF5\xC3\xB4\xD1\xF9\xA3\xBF\xCE\xD2\xBD\xF1\xCC\xEC\xC8"
       "\xA5\xCA\xD0\xB3\xA1\xC2\xF2\xC1\xCB\xC3\xE6\xB0\xFC\xA1\xA3\n\xCB\xFB\xCB\xB5\xCB\xFB\xC3\xF7\xCC\xEC\xCD\xED"
       "\xC9\xCF\xBB\xE1\xC0\xB4\xA1\xA3\xCE\xD2\xC3\xC7\xD2\xBB\xC6\xF0\xB3\xD4\xB7\xB9\xB0\xC9\xA1\xA3",
       u"你好，你今天怎么样？我今天去市场买了面包。\n他说他明天晚上会来。我们一起吃饭吧。"},
      {"Chinese, Big5",
       "\xA7"
       "A\xA6n\xA1"
       "A\xA7"
       "A\xA4\xB5\xA4\xD1\xAB\xE7\xBB\xF2\xBC\xCB\xA1H\xA7\xDA\xA4\xB5\xA4\xD1\xA5h\xA5\xAB\xB3\xF5\xB6R\xA4"
       "F\xC4\xD1\xA5]\xA1"
       "C\n\xA5L\xBB\xA1\xA5L\xA9\xFA\xA4\xD1\xB1\xDF\xA4W\xB7|\xA8\xD3\xA1"
       "C\xA7\xDA\xAD\xCC\xA4@\xB0_\xA6Y\xB6\xBA\xA7"
       "a\xA1"
       "C",
       u"你好，你今天怎麼樣？我今天去市場買了麵包。\n他說他明天晚上會來。我們一起吃飯吧。"},
      {"Japanese, Shift_JIS",
       "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81"
       "A\x82\xA8\x8C\xB3\x8B"
       "C\x82\xC5\x82\xB7\x82\xA9\x81H\x8D\xA1\x93\xFA\x82\xCD\x8Es\x8F\xEA\x82\xC9\x8Ds\x82\xC1\x82\xC4\x83p\x83\x93"
       "\x82\xF0\x94\x83\x82\xA2\x82\xDC\x82\xB5\x82\xBD\x81"
       "B\n\x94\xDE\x82\xCD\x96\xBE\x93\xFA\x82\xCC\x96\xE9\x82\xC9\x97\x88\x82\xE9\x82\xC6\x8C\xBE\x82\xA2\x82\xDC\x82"
       "\xB5\x82\xBD\x81"
       "B",
       u"こんにちは、お元気ですか？今日は市場に行ってパンを買いました。\n彼は明日の夜に来ると言いました。"},
      {"Japanese, EUC-JP",
       "\xA4\xB3\xA4\xF3\xA4\xCB\xA4\xC1\xA4\xCF\xA1\xA2\xA4\xAA\xB8\xB5\xB5\xA4\xA4\xC7\xA4\xB9\xA4\xAB\xA1\xA9\xBA"
       "\xA3\xC6\xFC\xA4\xCF\xBB\xD4\xBE\xEC\xA4\xCB\xB9\xD4\xA4\xC3\xA4\xC6\xA5\xD1\xA5\xF3\xA4\xF2\xC7\xE3\xA4\xA4"
       "\xA4\xDE\xA4\xB7\xA4\xBF\xA1\xA3\n\xC8\xE0\xA4\xCF\xCC\xC0\xC6\xFC\xA4\xCE\xCC\xEB\xA4\xCB\xCD\xE8\xA4\xEB\xA4"
       "\xC8\xB8\xC0\xA4\xA4\xA4\xDE\xA4\xB7\xA4\xBF\xA1\xA3",
       u"こんにちは、お元気ですか？今日は市場に行ってパンを買いました。\n彼は明日の夜に来ると言いました。"},
      {"Czech, Windows-1250",
       "Dobr\xFD den, jak se m\xE1\x9A? Dnes jsem \x9A"
       "el na trh a koupil jsem chl\xE9"
       "b.\n\xD8"
       "ekl, \x9E"
       "e p\xF8ijde z\xEDtra ve\xE8"
       "er. N\xECjak se to zvrtlo.\nP\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1"
       "belsk\xE9 \xF3"
       "dy. \xC8"
       "ekali jsme na n\xECj cel\xFD den.",
       u"Dobrý den, jak se máš? Dnes jsem šel na trh a koupil jsem chléb.\nŘekl, že přijde zítra večer. Nějak se to "
       u"zvrtlo.\nPříliš žluťoučký kůň úpěl ďábelské ódy. Čekali jsme na něj celý den."},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeText(c.in), c.out) << c.name;
}

TEST(Decode, KoreanAndWesternStayAsTheyWere) {
  // 안녕하세요. 오늘 날씨가 좋네요. 내일 만나요! (code page 949)
  const std::string korean =
      "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4. \xBF\xC0\xB4\xC3 \xB3\xAF\xBE\xBE\xB0\xA1 "
      "\xC1\xC1\xB3\xD7\xBF\xE4. \xB3\xBB\xC0\xCF \xB8\xB8\xB3\xAA\xBF\xE4!";
  EXPECT_EQ(decodeText(korean), u"안녕하세요. 오늘 날씨가 좋네요. 내일 만나요!");
  EXPECT_EQ(decodeText(bytes({0xB0, 0xA1})), u"\uAC00");
  EXPECT_EQ(decodeText("Na\xEFve caf\xE9"
                       " cr\xE8me br\xFBl\xE9"
                       "e, s'il vous pla\xEEt."),
            u"Na\u00EFve caf\u00E9 cr\u00E8me br\u00FBl\u00E9e, s'il vous pla\u00EEt.");
}

// Bytes that are no text in any charset fail instead of turning into replacement characters.
TEST(Decode, BytesThatAreNoTextFail) {
  std::string binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  for (int i = 0; i < 400; ++i) binary.push_back(char(0x80 + (i * 37) % 128));
  std::string padded;
  for (int i = 0; i < 100; ++i) padded += std::string("\xB0\xA1\0\0\x03\xC7\x81", 7);
  const std::string inputs[] = {binary, padded, std::string("\x01\x02\x03\x04\xC0\xC1\xC2\xC3", 8)};
  for (const std::string& in : inputs) EXPECT_EQ(decodeText(in), u"") << in.size();
}

// Bytes that pass for UTF-8 are decoded in the same pass as they are checked: the text must be
// what the plain UTF-8 decoder makes of them, replacements included.
TEST(Decode, TextThatPassesForUtf8DecodesAsUtf8) {
  const std::string ascii = "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,";
  const std::string inputs[] = {
      ascii,
      ascii + "\xED\x95\x9C\xEA\xB8\x80" + ascii,  // Hangul between ASCII runs
      "\xF0\x9F\x98\x80 and \xC3\xA9",             // a pair, two bytes
      "a\xC0\x80"
      "b\xC1\xBF",                         // leads that lead nothing
      "\xF5\x80\x80\x80\xF7\xBF\xBF\xBF",  // past the last lead
      "\xE0\x80\xAF\xF0\x80\x80\x80",      // overlong forms
      "\xED\xA0\x80\xED\xBF\xBF",          // surrogates
      "\xF4\x90\x80\x80",                  // past U+10FFFF
  };
  for (const std::string& in : inputs) {
    ASSERT_TRUE(utf8ToUtf16IfShaped(in)) << in;
    EXPECT_EQ(decodeText(in), decodeWithCodePage(in, 65001)) << in;
  }
}

// What a file decodes to and how many of its characters had to become U+FFFD.
TEST(Decode, TextAndReplacementCount) {
  const struct {
    const char* name;
    std::string in;
    std::u16string text;
    size_t replaced;
  } cases[] = {
      {"UTF-8",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       u"Größe", 0},
      {"UTF-8 that spells U+FFFD itself",
       "a\xEF\xBF\xBD"
       "b",
       u"a\uFFFDb", 0},
      {"UTF-8 after a mark, cut short", "\xEF\xBB\xBF\xC3\xB6\xED\x95", u"ö\uFFFD", 1},
      {"stray Latin-1 bytes in UTF-8",
       "Gr\xC3\xB6\xC3\x9F"
       "e, Stra\xC3\x9F"
       "e, \xC3\x9C"
       "berm\xC3\xA4\xC3\x9Fig. Schwanzst\xFC"
       "cke!",
       u"Größe, Straße, Übermäßig. Schwanzstücke!", 0},
      {"a stray Windows-1252 quote and a cut sequence in UTF-8",
       "\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xB9 \xC3\xA9\xC3\xA8\xC3\xA0\xC3\xB9 \xC3\xA9\xC3\xA8\xC3\xA0\xC3\xB9 \x93"
       "x\x94 \xE2\x82",
       u"éèàù éèàù éèàù \u201Cx\u201D \uFFFD", 1},
      {"stray Latin-1 bytes after a UTF-8 mark", "\xEF\xBB\xBF\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F K\xE4se", u"äöüß Käse",
       0},
      {"Cyrillic, Windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEA\xE0\xEA \xE4\xE5\xEB\xE0?", u"Привет, как дела?", 0},
      {"Cyrillic, KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4, \xCB\xC1\xCB \xC4\xC5\xCC\xC1?", u"Привет, как дела?", 0},
      {"Greek, Windows-1253", "\xC4\xE5\xED \xEE\xDD\xF1\xF9 \xF4\xDF\xF0\xEF\xF4\xE1.", u"Δεν ξέρω τίποτα.", 0},
      {"Hebrew, Windows-1255", "\xF9\xEC\xE5\xED, \xEE\xE4 \xF9\xEC\xE5\xEE\xEA?", u"שלום, מה שלומך?", 0},
      {"Thai, TIS-620", "\xBC\xC1\xE4\xC1\xE8\xC3\xD9\xE9\xA4\xC3\xD1\xBA", u"ผมไม่รู้ครับ", 0},
      {"Central European, Windows-1250", "\xAF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1.", u"Żółć gęślą jaźń.", 0},
      {"Korean, code page 949", "\xB0\xED\xB8\xB6\xBF\xF6\xBF\xE4. \xC0\xDF \xB0\xA1!", u"고마워요. 잘 가!", 0},
      {"Korean with a broken byte",
       "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4 \xBF\xC0\xB4\xC3 \xB3\xAF\xBE\xBE\xB0\xA1 "
       "\xC1\xC1\xB3\xD7\xBF\xE4\xFF",
       u"안녕하세요 오늘 날씨가 좋네요\uFFFD", 1},
      {"a UTF-8 mark before code page 949", "\xEF\xBB\xBF\xB0\xED\xB8\xB6\xBF\xF6\xBF\xE4. \xC0\xDF \xB0\xA1!",
       u"고마워요. 잘 가!", 0},
      {"NUL in UTF-8", std::string("Hi\0there\0", 9), u"Hi\uFFFDthere\uFFFD", 2},
      {"NUL in UTF-16", bytes({0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00, 0x42, 0x00}), u"A\uFFFDB", 1},
      {"NUL in UTF-16, in a run of four", bytes({0xFE, 0xFF, 0, 0x41, 0, 0x42, 0, 0, 0, 0x43, 0, 0x44, 0, 0x45}),
       u"AB\uFFFDCDE", 1},
      {"an overlong form in UTF-8", "abcdefgh\xC0\x80ijkl\xEF\xBF\xBD", u"abcdefgh\uFFFD\uFFFDijkl\uFFFD", 2},
      {"UTF-32 past the last code point", bytes({0xFF, 0xFE, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00}), u"\uFFFD", 1},
  };
  for (const auto& c : cases) {
    const Result<DecodedText> decoded = decodeFileText(c.in);
    ASSERT_TRUE(decoded) << c.name;
    EXPECT_EQ(decoded->text, c.text) << c.name;
    EXPECT_EQ(decoded->replaced, c.replaced) << c.name;
  }
}

// Bytes with no text in them fail as an empty file; bytes that are no text, as an encoding.
TEST(Decode, EmptyFilesAndBytesThatAreNoText) {
  std::string binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  for (int i = 0; i < 400; ++i) binary.push_back(char(0x80 + (i * 37) % 128));
  const struct {
    const char* name;
    std::string in;
    ErrorKind kind;
  } cases[] = {
      {"zero bytes", "", ErrorKind::EmptyFile},
      {"a UTF-8 mark", "\xEF\xBB\xBF", ErrorKind::EmptyFile},
      {"a UTF-16 mark", "\xFF\xFE", ErrorKind::EmptyFile},
      {"a UTF-16 mark and an odd byte", "\xFE\xFF\x20", ErrorKind::EmptyFile},
      {"a UTF-32 mark", bytes({0x00, 0x00, 0xFE, 0xFF}), ErrorKind::EmptyFile},
      {"a mark, spaces and line breaks", "\xEF\xBB\xBF  \r\n\t\n\n", ErrorKind::EmptyFile},
      {"a UTF-16 mark and white space", bytes({0xFF, 0xFE, 0x20, 0x00, 0x0A, 0x00, 0x00, 0x30}),
       ErrorKind::EmptyFile},  // U+3000, the wide space
      {"white space alone", "\r\n \n", ErrorKind::EmptyFile},
      {"binary data", binary, ErrorKind::Encoding},
  };
  for (const auto& c : cases) {
    const Result<DecodedText> decoded = decodeFileText(c.in);
    ASSERT_FALSE(decoded) << c.name;
    EXPECT_EQ(decoded.error().kind, c.kind) << c.name;
  }
  for (const std::string in : {"x", "\xEF\xBB\xBF.", " \xC2\xA0-"}) EXPECT_TRUE(decodeFileText(in)) << in;
}

// An empty file once failed with the message for bytes that cannot be decoded.
TEST(Decode, EmptyFileIsNotAnUndecodableOne) {
  const Result<DecodedText> decoded = decodeFileText("");
  ASSERT_FALSE(decoded);
  EXPECT_EQ(decoded.error(), (Error{ErrorKind::EmptyFile, 0}));
}

// A UTF-8 file with a few Latin-1 bytes in it was once read whole in another charset, its
// UTF-8 letters turned into pairs of box-drawing characters ("Schwanzst├╝cke!").
TEST(Decode, MostlyUtf8TextWithStrayBytesStaysUtf8) {
  std::string film;
  for (int i = 0; i < 40; ++i)
    film +=
        "1\n00:00:01,000 --> 00:00:02,000\nSchwanzst\xC3\xBC"
        "cke!\n\n";
  film += "2\n00:00:03,000 --> 00:00:04,000\nK\xE4se und Br\xF6tchen\n";
  const std::u16string text = decodeText(film);
  EXPECT_NE(text.find(u"Schwanzstücke!"), std::u16string::npos);
  EXPECT_NE(text.find(u"Käse und Brötchen"), std::u16string::npos);
}

// Short Cyrillic, Greek, Hebrew, Thai and Central European texts were once read as code page
// 949 and came out as Hangul, Hanja and U+FFFD: code page 949 needs text that reads as Korean.
TEST(Decode, ShortLegacyTextIsNotReadAsKorean) {
  const std::string inputs[] = {
      "1\n00:00:01,000 --> 00:00:02,000\n\xCF\xF0\xE8\xE2\xE5\xF2!\n",         // Привет!, Windows-1251
      "1\n00:00:01,000 --> 00:00:02,000\n\xF9\xEC\xE5\xED\n",                  // שלום, Windows-1255
      "1\n00:00:01,000 --> 00:00:02,000\n\xBC\xC1\xE4\xC1\xE8\xC3\xD9\xE9\n",  // ผมไม่รู้, TIS-620
  };
  for (const std::string& in : inputs) {
    const std::u16string text = decodeText(in);
    EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos) << in;
    for (char16_t c : text) EXPECT_FALSE(c >= 0xAC00 && c <= 0xD7A3) << in;
  }
}

// A UTF-8 mark before code page 949 text once gave U+FFFD for every Korean byte.
TEST(Decode, Utf8MarkBeforeCodePage949TextIsKorean) {
  // 안녕하세요. 오늘 날씨가 좋네요. 내일 만나요! (code page 949)
  const std::string korean =
      "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4. \xBF\xC0\xB4\xC3 \xB3\xAF\xBE\xBE\xB0\xA1 "
      "\xC1\xC1\xB3\xD7\xBF\xE4. \xB3\xBB\xC0\xCF \xB8\xB8\xB3\xAA\xBF\xE4!";
  EXPECT_EQ(decodeText("\xEF\xBB\xBF" + korean), u"안녕하세요. 오늘 날씨가 좋네요. 내일 만나요!");
}

// NUL characters in a cue were once copied into every output, where players reading C
// strings stop at them.
TEST(Decode, NulCharactersBecomeReplacementCharacters) {
  const Result<DecodedText> decoded = decodeFileText(std::string("1\n00:00:01,000 --> 00:00:02,000\nA\0B\n", 36));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->text.find(u'\0'), std::u16string::npos);
  EXPECT_NE(decoded->text.find(u"A\uFFFDB"), std::u16string::npos);
  EXPECT_EQ(decoded->replaced, 1u);
}

}  // namespace
}  // namespace tav
