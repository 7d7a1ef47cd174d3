/*
 * Tests the code page 949 heuristics of legacy_encoding.h through their public functions only. The
 * cases cover looksLikeWestern on short Western and Korean samples, its tolerance of broken bytes
 * spread through a long Korean text, and koreanText on bytes that should and should not come back
 * as Korean. Each table case carries a name so that a failure reports which sample broke.
 */
#include "encoding/legacy_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

// looksLikeWestern is true only when pairs against Korean outnumber twice the pairs for it. For
// example, "one broken byte against two syllables" gives one against and two for, and 1 > 4 fails.
// "stray byte at the end" gives one against and none for, so 1 > 0 holds.
TEST(LegacyEncoding, WesternAgainstKorean) {
  const struct {
    const char* name;
    std::string bytes;
    bool western;
  } cases[] = {
      {"ASCII only", "Hello, world", false},
      {"degrees before a letter",
       "It is 84\xB0"
       "F",
       true},
      {"accented letter before a space", "caf\xE9 au lait", true},
      {"smart quotes and ellipsis", "\x93Hi,\x94 she said\x85", true},
      {"apostrophe between letters", "don\x92t", true},
      {"Portuguese pair between letters", "informa\xE7\xE3o", true},
      {"Korean syllables", "\xB0\xA1\xB3\xAA\xB4\xD9 \xBE\xC8\xB3\xE7", false},
      {"Korean with a broken lead byte", "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4 \xB0\x20\xC4\xA3\xB1\xB8", false},
      {"Korean symbols", "\xA1\xDA \xA2\xDC", false},
      {"one broken byte against two syllables", "\xB0\xA1\xB3\xAA\xFF", false},
      {"stray byte at the end", "abc\xB0", true},
      {"mostly Western with one Korean pair", "caf\xE9, na\xEFve, \x93quote\x94 \xB0\xA1", true},
  };
  for (const auto& c : cases) EXPECT_EQ(looksLikeWestern(c.bytes), c.western) << c.name;
}

// A Korean file where every tenth syllable pair is broken still reads as Korean.
TEST(LegacyEncoding, KoreanWithBrokenBytesNeverReadsAsWestern) {
  std::string text;
  for (int i = 0; i < 200; ++i) {
    text += "\xC7\xD1\xB1\xB9\xBE\xEE ";  // 한국어
    // Lead C7 before a space has no trail, and 0xFF starts nothing, so each inserted run adds two
    // pairs against Korean. Twenty runs give 40 against, beside 600 syllables for Korean.
    if (i % 10 == 0) text += "\xC7 x\xFF";
  }
  EXPECT_FALSE(looksLikeWestern(text));
}

// Code page 949 for a detector that is not sure: only bytes that decode without a flaw and
// are mostly Hangul.
TEST(LegacyEncoding, KoreanText) {
  EXPECT_EQ(koreanText("\xB0\xED\xB8\xB6\xBF\xF6\xBF\xE4. \xC0\xDF \xB0\xA1!"), u"고마워요. 잘 가!");
  // The symbol decodes cleanly, and the two Hangul syllables still outnumber it, so the whole is
  // accepted.
  EXPECT_EQ(koreanText("\xA2\xDC \xB3\xEB\xB7\xA1"), u"♪ 노래");  // a symbol beside Hangul
  const struct {
    const char* name;
    std::string bytes;
  } notKorean[] = {
      {"ASCII", "Hello"},
      {"a broken byte", "\xB0\xED\xB8\xB6\xBF\xF6\xBF\xE4\xFF"},
      {"a lone lead byte", "\xB0\xED\xB8"},
      {"Hanja", "\xF9\xD3\xED\xAE\xE5\xDE"},
      {"Russian, Windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2!"},
      {"Russian, KOI8-R (its small letters pair as Hangul)", "\xC7\xC4\xC5 \xD7\xD3\xC5"},
      {"Hebrew, Windows-1255", "\xF9\xEC\xE5\xED"},
  };
  // Each sample either needs a replacement somewhere or decodes with too few Hangul, so none of
  // them may yield text.
  for (const auto& c : notKorean) EXPECT_FALSE(koreanText(c.bytes)) << c.name;
}

}  // namespace
}  // namespace tav
