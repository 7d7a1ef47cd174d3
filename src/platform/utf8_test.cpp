#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(Utf8, Utf8RoundTripAndReplacement) {
  EXPECT_EQ(utf8ToUtf16("a\xEA\xB0\x80\xF0\x9F\x98\x80"), u"a\uAC00\U0001F600");
  EXPECT_EQ(utf16ToUtf8(u"a\uAC00\U0001F600"), "a\xEA\xB0\x80\xF0\x9F\x98\x80");
  // Truncated, overlong, surrogate and stray bytes each become one U+FFFD.
  EXPECT_EQ(utf8ToUtf16("\xE2\x82"), u"\uFFFD");
  EXPECT_EQ(utf8ToUtf16("\xC0\x80x"), u"\uFFFD\uFFFDx");
  EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");
  EXPECT_EQ(utf8ToUtf16("\x80y"), u"\uFFFDy");
  std::u16string lone = u"a";
  lone.push_back(char16_t(0xD800));
  EXPECT_EQ(utf16ToUtf8(lone), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tav
