#include "text/language.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(Language, DetectCountsScriptsWithTies) {
  const struct {
    const char16_t* sample;
    const char* code;
  } cases[] = {
      {u"가나abcde", "en"},  {u"가나다라마abcde", "ko"}, {u"abcあいう", "en"},
      {u"あいうab", "jp"},   {u"ㄱㄴㄷ", "und"},        {u"123 !? 漢字", "und"},
      {u"", "und"},          {u"ｱｲｳ", "und"},           {u"\u31F0\u31F1a", "jp"},
  };
  for (const auto& c : cases) EXPECT_EQ(detectLanguage(c.sample), c.code) << c.code;
}

}  // namespace
}  // namespace tav
