/*
 * Checks utf8WithStrayBytes both ways. Mostly-UTF-8 text with a few strays comes back decoded, and
 * plain UTF-8, ASCII, whole legacy-charset texts and texts past the four-to-one limit come back
 * empty.
 */
#include "encoding/utf8_strays.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tav {
namespace {

// Twelve well-formed two-byte sequences: room for three strays.
const std::string kUmlauts =
    "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F ";

// Each case has at most two strays against kUmlauts' twelve characters. The four-byte case sits
// exactly at four characters per stray and passes, because only fewer than four is rejected.
TEST(Utf8Strays, AFewStraysAmongUtf8) {
  const struct {
    const char* name;
    std::string in;
    std::u16string out;
  } cases[] = {
      {"a Latin-1 letter", kUmlauts + "Br\xF6tchen", u"äöüß äöüß äöüß Brötchen"},
      {"Windows-1252 quotes",
       kUmlauts + "\x93"
                  "a\x94",
       u"äöüß äöüß äöüß \u201Ca\u201D"},
      {"a lone continuation byte",
       kUmlauts + "\xBF"
                  "Qu\xE9?",
       u"äöüß äöüß äöüß ¿Qué?"},
      {"a cut sequence is one U+FFFD", kUmlauts + "\xED\x95!", u"äöüß äöüß äöüß \uFFFD!"},
      {"a surrogate is one U+FFFD", kUmlauts + "\xED\xA0\x80", u"äöüß äöüß äöüß \uFFFD"},
      {"an unassigned Windows-1252 byte", kUmlauts + "\x81", u"äöüß äöüß äöüß \uFFFD"},
      {"four-byte characters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xE9",
       u"\U0001F600\U0001F600\U0001F600\U0001F600é"},
  };
  for (const auto& c : cases) {
    const std::optional<std::u16string> text = utf8WithStrayBytes(c.in);
    // ASSERT, not EXPECT, since the next line dereferences the optional.
    ASSERT_TRUE(text) << c.name;
    EXPECT_EQ(*text, c.out) << c.name;
  }
}

// kUmlauts.substr(2) drops one sequence, so eleven characters fall one short of the twelve that
// three strays need.
TEST(Utf8Strays, OtherCharsetsAndPlainUtf8AreNotStrays) {
  std::string manyStraysFirst;
  // Each 0xE9 before a space is a lone lead byte, so a stray. The seventeenth stray arrives with
  // no characters yet, and the early check rejects before the 480 characters after it.
  for (int i = 0; i < 17; ++i) manyStraysFirst += "caf\xE9 ";
  for (int i = 0; i < 40; ++i) manyStraysFirst += kUmlauts;
  const struct {
    const char* name;
    std::string in;
  } cases[] = {
      {"plain UTF-8", kUmlauts},
      {"ASCII", "Hello"},
      {"Korean, code page 949",
       "\xB1\xD7\xB7\xA1\xBC\xAD \xBF\xEC\xB8\xAE\xB4\xC2 \xB3\xBB\xC0\xCF \xB6\xB0\xB3\xAA\xB1\xE2\xB7\xCE "
       "\xC7\xDF\xBE\xEE\xBF\xE4. \xB1\xA6\xC2\xFA\xC1\xD2?"},
      {"Thai, TIS-620",
       "\xCA\xC7\xD1\xCA\xB4\xD5\xA4\xC3\xD1\xBA \xA4\xD8\xB3\xCA\xBA\xD2\xC2\xB4\xD5\xE4\xCB\xC1 "
       "\xC7\xD1\xB9\xB9\xD5\xE9\xBC\xC1\xE4\xBB\xB5\xC5\xD2\xB4"},
      {"Latin-1",
       "Schwanzst\xFC"
       "cke, Gr\xF6\xDF"
       "e und \xDC"
       "berma\xDF."},
      {"three strays, eleven characters", kUmlauts.substr(2) + "\xE9\xE9\xE9"},
      {"seventeen strays before the UTF-8 that would outweigh them", manyStraysFirst},
  };
  for (const auto& c : cases) EXPECT_FALSE(utf8WithStrayBytes(c.in)) << c.name;
}

}  // namespace
}  // namespace tav
