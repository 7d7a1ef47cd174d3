#include "cleanup/credit.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(Credit, NormalizeCreditText) {
  EXPECT_EQ(normalizeCreditText(u"[Sync] by: Kim!"), u"sync by kim");
  EXPECT_EQ(normalizeCreditText(u"♪♪ é ..."), u"");
  EXPECT_EQ(normalizeCreditText(u"  자막 제작\n— 홍길동 "), u"자막 제작 홍길동");
}

TEST(Credit, CreditTexts) {
  const char16_t* credits[] = {
      u"Sync by Kim", u"Downloaded from example site", u"cosmi by x", u"Timing by Kim", u"Edit by Kim",
      u"Subtitle", u"SMI 변환", u"자막: 홍길동", u"Sub：Kim", u"  sub : kim", u"Mail ME@Example.COM now",
      u"번역 by 홍길동", u"한글자막 홍길동", u"translated: x", u"ripped from dvd",
  };
  for (const char16_t* t : credits) EXPECT_TRUE(isCreditText(t)) << std::u16string(t).size();
  const char16_t* ordinary[] = {
      u"♪♪", u"SMI", u"Corrected by Kim", u"Hello\nsub: x", u"", u"   ",
      u"I want to subtitle this film and many other things today",  // keywords in a long text
      u"안녕하세요", u"The ass kicked the door",
  };
  for (const char16_t* t : ordinary) EXPECT_FALSE(isCreditText(t)) << std::u16string(t).size();
}

CueList cues(std::initializer_list<const char16_t*> texts) {
  CueList list;
  int32_t t = 0;
  for (const char16_t* text : texts) list.push_back({t, t + 500, text, u"<m>", "?x", u"x"}), t += 1000;
  return list;
}

TEST(Credit, RemoveCreditCuesTakesOnlyTheEnds) {
  CueList list = cues({u"Sync by Kim", u"Hello", u"Sync by Lee", u"World", u"Downloaded from example site"});
  removeCreditCues(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].text, u"Hello");
  EXPECT_EQ(list[0].startMs, 1000);
  EXPECT_EQ(list[0].markup, u"<m>");
  EXPECT_EQ(list[1].text, u"Sync by Lee");
  EXPECT_EQ(list[2].text, u"World");

  CueList all = cues({u"Sync by Kim", u"Subtitle"});
  removeCreditCues(all);
  EXPECT_TRUE(all.empty());

  CueList none;
  removeCreditCues(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace tav
