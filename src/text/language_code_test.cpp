/*
 * Checks that Language stays a small inline value and that fromCode accepts only two or three
 * lower-case ASCII letters. Everything else collapses to the default "und".
 */
#include "text/language_code.h"

#include <gtest/gtest.h>

#include <iterator>
#include <type_traits>

namespace tav {
namespace {

static_assert(std::is_trivially_copyable_v<Language>);
// Four chars: three code letters and a zero pad.
static_assert(sizeof(Language) <= 4);

TEST(LanguageCode, CodesAndSegments) {
  struct Case {
    std::string_view code;
    std::string_view held;
    std::u16string segment;
  };
  // "jp" and "fil" pass because fromCode checks only the shape of a code, not whether it is a real
  // language.
  const Case cases[] = {
      {"ko", "ko", u"ko"},    {"en", "en", u"en"}, {"jp", "jp", u"jp"},
      {"fil", "fil", u"fil"}, {"und", "und", u""}, {"", "und", u""},
  };
  for (const Case& c : cases) {
    const Language language = Language::fromCode(c.code);
    EXPECT_EQ(language.code(), c.held) << c.code;
    EXPECT_EQ(language.segment(), c.segment) << c.code;
    EXPECT_EQ(language.determined(), !c.segment.empty()) << c.code;
  }
}

TEST(LanguageCode, CodesThatAreNotLanguagesAreUndetermined) {
  // The last case is two bytes with a NUL, which is outside a to z.
  for (std::string_view bad :
       {std::string_view("k"), std::string_view("kore"), std::string_view("KO"), std::string_view("k1"),
        std::string_view("en-us"), std::string_view("?krcc"), std::string_view("?"), std::string_view("k\0", 2)})
    EXPECT_EQ(Language::fromCode(bad), Language()) << bad;
}

TEST(LanguageCode, OrdersAsTheBytesOfItsCode) {
  // "ko" sorts before "kok" because its zero pad byte is below 'k'. Undetermined ("und") sorts
  // after "ru" because 'u' is above 'r'.
  const Language ordered[] = {Language::fromCode("en"),  Language::fromCode("ja"), Language::fromCode("ko"),
                              Language::fromCode("kok"), Language::fromCode("ru"), Language()};
  for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
    EXPECT_LT(ordered[i], ordered[i + 1]) << ordered[i].code();
    EXPECT_NE(ordered[i], ordered[i + 1]);
  }
  EXPECT_EQ(Language::fromCode("und"), Language());
}

}  // namespace
}  // namespace tav
