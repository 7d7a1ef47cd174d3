/*
 * Checks implausibleCharacters against a table of UTF-16 strings. Well-formed text in several
 * scripts should count zero, while mis-decoded text, symbols inside words and marks with no base
 * letter should count as shown.
 */
#include "encoding/plausible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

TEST(PlausibleText, CountsWhatNoWriterPutsThere) {
  const struct {
    const char* name;
    std::u16string text;
    // The exact count expected, not just whether any character is implausible; "Thai read as
    // Greek" expects 3.
    size_t implausible;
  } cases[] = {
      {"Russian", u"Привет, как дела?", 0},
      {"Greek with accents", u"Δεν ξέρω τίποτα.", 0},
      {"Hebrew with points", u"שָׁלוֹם", 0},
      {"Thai with vowels and tone marks", u"ผมไม่รู้ครับ", 0},
      {"Czech", u"Příliš žluťoučký kůň", 0},
      {"French with an apostrophe", u"l\u2019été, c\u2019est ça", 0},
      {"capitals after small letters (Windows-1251 read as KOI8-R)", u"пРИВЕТ", 1},
      {"Thai read as Greek", u"ΌΑδΑθΓΩι€ΓΡΊ", 3},
      {"a symbol inside a word", u"ab\u00A7cd", 1},
      {"a symbol between words", u"ab \u00A7 cd", 0},
      {"two scripts in one word", u"abгд", 1},
      {"Arabic vowel marks on no letter", u"\u0623\u0644\u0645 \u064D\u064E", 1},
      {"a Thai tone mark after a space", u"\u0E01 \u0E48", 1},
      {"ASCII and digits", u"Hello, 84 F", 0},
      {"Hangul and Han after Latin", u"TV\uBCF4\uB2E4 \u6F22\u5B57\u2026", 1},
  };
  // Streaming the case name means a failure names its row and the remaining rows still run.
  for (const auto& c : cases) EXPECT_EQ(implausibleCharacters(c.text), c.implausible) << c.name;
}

}  // namespace
}  // namespace tav
